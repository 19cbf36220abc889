// The cost of a frame of the real game scene on the software renderer (the
// path of every screenshot and photo, and of a phone without a fast GPU): the
// salon with the eyelashes open and 24 of their colours painted.
//
//   BM_DrawnFrame/<width>            the frame drawn as the game draws it
//   BM_DrawnFrameWholeUpright/<width>
//                                    every sprite drawn whole, rows upright,
//                                    the same uploads: what drawing only the
//                                    shown part of each picture saves
//   BM_DrawnFrameEveryLayer/<width>  every sprite drawn whole, rows flipped
//                                    at every draw (the way it was drawn)
//   BM_StartScreenFrame/<width>      a frame of the start screen while its
//                                    flare tumbles and its title sparkles:
//                                    the game's frame, then drawn
//   BM_IdleSalonFrame/1080           a frame of the salon at rest: the
//                                    game's frame and its draw list, which
//                                    shows what the window shows already,
//                                    so nothing is drawn
//   BM_PaintedFrame/24               the 24 colours (each painted before)
//                                    painted by a moving brush (radius 24,
//                                    30 px a frame, the lashes' soft rim)
//                                    and uploaded, nothing drawn
//   BM_PaintedFrameHardEdge/24       the same with a hard-edged brush (no
//                                    rim), as strokes were painted before
//   BM_PaintedFrameWholeArray/24     the same with the plain form of the
//                                    layer: whole arrays written and uploaded
//
// Run it on one core, e.g. taskset -c 2 bench_frame_bench.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../tests/content/GameSceneTest.h"
#include "../tests/painting/ReferencePaintLayer.h"
#include "painting/MovingBrush.h"
#include "painting/PaintLayer.h"
#include "platform/sdlrender/SdlCanvas.h"
#include "platform/ui/DrawList.h"
#include "platform/world/BoxCollider2D.h"
#include "salon/ColourEntry.h"
#include "salon/MakeupSalonManager.h"

namespace {

constexpr int kColours = 24;
constexpr int kRadius = 24;
constexpr float kStep = 0.3f;  // world units a frame: 30 canvas pixels

std::string Numbered(const char* what, int n, const char* suffix) {
    return what + std::to_string(n) + suffix;
}

// The salon at a screen size, eyelashes picked, the brush held.
struct Salon {
    content_test::GameSceneRun run;
    game::MakeupSalonManager* salon = nullptr;
    game::MovingBrush* brush = nullptr;
    engine::Bounds2D region;
    std::vector<game::ColourEntry*> entries;
    std::vector<engine::GameObject*> layers;

    Salon(int width, int height) : run({}, width, height) {
        run.EnterSalon();
        run.Tap("EyelashesButton");
        salon = &run.Get<game::MakeupSalonManager>("MakeupSalonManager");
        brush = &run.Get<game::MovingBrush>("MovingBrush");
        region = run.Get<engine::BoxCollider2D>("EyelashesCollider").bounds();
        for (int n = 1; n <= kColours; ++n) {
            entries.push_back(&run.Get<game::ColourEntry>(Numbered("Eyelashes", n, "Button")));
            layers.push_back(&run.Find(Numbered("Eyelashes", n, "Layer")));
            layers.back()->GetComponent<game::PaintLayer>()->_brushSize = kRadius;
        }
    }
    // Colour n (from 1) is the one being painted; those before it are used.
    void Pick(int n) {
        for (int k = 1; k <= kColours; ++k) {
            entries[static_cast<std::size_t>(k - 1)]->SetIsChangingThis(k == n);
            entries[static_cast<std::size_t>(k - 1)]->SetUsedThis(k <= n);
        }
    }
    // A point of the lash line, `along` 0..1 from its left end.
    engine::Vec3 Lashes(float along, float up) const {
        const engine::Vec2 s = region.size();
        return {region.min.x + s.x * along, region.min.y + s.y * up,
                brush->transform().position().z};
    }
    // Each colour brushed in one short stroke of its own along the lashes.
    void PaintEveryColour() {
        for (int n = 1; n <= kColours; ++n) {
            Pick(n);
            brush->SetIsUsingBrush(true);
            const float along = (n - 0.5f) / kColours;
            for (float up : {0.3f, 0.5f, 0.7f}) {
                brush->transform().SetPosition(Lashes(along, up));
                run.stepper.Step();
            }
            brush->SetIsUsingBrush(false);
            run.stepper.Step();
        }
    }
};

// One salon per screen width, built once for all the cases that draw it.
Salon& PaintedSalon(int width) {
    static std::map<int, std::unique_ptr<Salon>> salons;
    std::unique_ptr<Salon>& s = salons[width];
    if (!s) {
        s = std::make_unique<Salon>(width, width * 16 / 9);
        s->PaintEveryColour();
    }
    return *s;
}

// A software renderer on a surface of its own, as the headless backend has.
struct Target {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    engine::Log log;
    std::unique_ptr<engine::sdlrender::SdlCanvas> canvas;

    Target(int width, int height, bool flipEachDraw) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        engine::sdlrender::SdlCanvas::Options options;
        options.flipEachDraw = flipEachDraw;
        canvas = std::make_unique<engine::sdlrender::SdlCanvas>(renderer, log, options);
    }
    ~Target() {
        canvas.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

// How a case draws: only the shown part of each sprite or all of it, and
// the rows upright (turned once at upload) or flipped at every draw.
struct Drawing {
    bool shownPartOnly = true;
    bool flipEachDraw = false;
};

void DrawFrames(benchmark::State& state, Drawing drawing) {
    const int width = static_cast<int>(state.range(0));
    Salon& s = PaintedSalon(width);
    const engine::Screen screen = s.run.engine.screen();
    Target target(screen.width, screen.height, drawing.flipEachDraw);
    engine::DrawListBuilder builder(engine::DrawListBuilder::Options{drawing.shownPartOnly});
    engine::DrawList list;
    builder.Build(s.run.scene(), screen, list);
    target.canvas->Draw(list);  // every texture uploaded once
    for (auto _ : state) {
        builder.Build(s.run.scene(), screen, list);
        target.canvas->Draw(list);
        benchmark::ClobberMemory();
    }
    state.counters["draw_items"] = static_cast<double>(list.items.size());
}

void BM_DrawnFrame(benchmark::State& state) {
    DrawFrames(state, {});
}
BENCHMARK(BM_DrawnFrame)->Arg(1080)->Arg(540)->Unit(benchmark::kMillisecond);

void BM_DrawnFrameWholeUpright(benchmark::State& state) {
    DrawFrames(state, {false, false});
}
BENCHMARK(BM_DrawnFrameWholeUpright)->Arg(1080)->Arg(540)->Unit(benchmark::kMillisecond);

void BM_DrawnFrameEveryLayer(benchmark::State& state) {
    DrawFrames(state, {false, true});
}
BENCHMARK(BM_DrawnFrameEveryLayer)->Arg(1080)->Arg(540)->Unit(benchmark::kMillisecond);

// The start screen once its loading bar is gone and the privacy card
// accepted, its decorations awake.
void BM_StartScreenFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    content_test::GameSceneRun run({}, width, width * 16 / 9);
    run.engine.time().SetRestAfter(1e9);
    run.stepper.RunUntil([&run] { return !run.Find("LoadingPanel").activeSelf(); }, 200);
    if (run.Find("PrivacyPolicyPanel").activeSelf()) {
        run.Tap("PrivacyAcceptButton");
    }
    if (run.Find("LoadingPanel").activeSelf() || run.Find("PrivacyPolicyPanel").activeSelf() ||
        !run.Find("StartPanel").activeInHierarchy()) {
        state.SkipWithError("the start screen did not come");
        return;
    }
    const engine::Screen screen = run.engine.screen();
    Target target(screen.width, screen.height, false);
    engine::DrawListBuilder builder;
    engine::DrawList list;
    // A turn of the flare's degrees first, as a player sees before the
    // measured frames.
    for (int i = 0; i < 120; ++i) {
        run.stepper.Step();
        builder.Build(run.scene(), screen, list);
        target.canvas->Draw(list);
    }
    for (auto _ : state) {
        run.stepper.Step();
        builder.Build(run.scene(), screen, list);
        target.canvas->Draw(list);
        benchmark::ClobberMemory();
    }
    state.counters["draw_items"] = static_cast<double>(list.items.size());
    state.counters["turned_copies"] = static_cast<double>(target.canvas->turnedCopiesMade());
}
BENCHMARK(BM_StartScreenFrame)->Arg(1080)->Arg(540)->Unit(benchmark::kMillisecond);

// The painted salon after the rest: each frame the game runs and its list
// is built and found to be the picture shown, as the window does.
void BM_IdleSalonFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    Salon& s = PaintedSalon(width);
    s.brush->SetIsUsingBrush(false);
    const engine::Screen screen = s.run.engine.screen();
    Target target(screen.width, screen.height, false);
    engine::DrawListBuilder builder;
    engine::DrawList shown, next;
    s.run.engine.time().SetRestAfter(1.0);
    s.run.stepper.Step(120);  // at rest, every decoration settled
    builder.Build(s.run.scene(), screen, shown);
    target.canvas->Draw(shown);
    std::int64_t drawn = 0;
    for (auto _ : state) {
        s.run.stepper.Step();
        builder.Build(s.run.scene(), screen, next);
        if (!engine::SamePicture(shown, next)) {
            std::swap(shown, next);
            target.canvas->Draw(shown);
            ++drawn;
        }
        benchmark::ClobberMemory();
    }
    s.run.engine.time().SetRestAfter(engine::GameTime::kDefaultRestAfter);
    state.counters["frames_drawn"] = static_cast<double>(drawn);
}
BENCHMARK(BM_IdleSalonFrame)->Arg(1080)->Unit(benchmark::kMillisecond);

// The brush goes to and fro along the lashes, 30 px a frame, while every
// colour's layer runs (the last one reveals, the others hide under it); each
// frame's textures go to the renderer.
std::shared_ptr<engine::Texture> ShownTexture(const engine::Component& layer) {
    return layer.gameObject().GetComponent<engine::SpriteRenderer>()->sprite()->texture();
}

template <class Layer>
void PaintFrames(benchmark::State& state, Salon& s, const std::vector<Layer*>& layers) {
    Target target(s.run.engine.screen().width, s.run.engine.screen().height, false);
    s.Pick(kColours);
    s.brush->SetIsUsingBrush(true);
    const float span = s.region.size().x;
    float along = 0.1f, step = kStep / span;
    const auto frame = [&] {
        along += step;
        if (along > 0.9f || along < 0.1f) {
            step = -step;
        }
        s.brush->transform().SetPosition(s.Lashes(along, 0.5f));
        for (Layer* layer : layers) {
            layer->Update();
        }
        for (const Layer* layer : layers) {
            target.canvas->Upload(ShownTexture(*layer));
        }
    };
    frame();
    const std::uint64_t before = target.canvas->uploads().pixels;
    for (auto _ : state) {
        frame();
        benchmark::ClobberMemory();
    }
    state.counters["upload_bytes_per_frame"] =
        benchmark::Counter(4.0 * static_cast<double>(target.canvas->uploads().pixels - before),
                           benchmark::Counter::kAvgIterations);
}

// The game's layers, with the rim the scene gives them or a hard edge.
void PaintGameLayers(benchmark::State& state, bool hardEdge) {
    Salon s(1080, 1920);
    std::vector<game::PaintLayer*> layers;
    for (engine::GameObject* o : s.layers) {
        layers.push_back(o->GetComponent<game::PaintLayer>());
        if (hardEdge) {
            layers.back()->_fadeWidth = 0;
        }
    }
    s.PaintEveryColour();
    state.counters["fade_texels"] = layers.front()->_fadeWidth;
    PaintFrames(state, s, layers);
}

void BM_PaintedFrame(benchmark::State& state) {
    PaintGameLayers(state, false);
}
BENCHMARK(BM_PaintedFrame)->Arg(kColours)->Unit(benchmark::kMillisecond);

void BM_PaintedFrameHardEdge(benchmark::State& state) {
    PaintGameLayers(state, true);
}
BENCHMARK(BM_PaintedFrameHardEdge)->Arg(kColours)->Unit(benchmark::kMillisecond);

void BM_PaintedFrameWholeArray(benchmark::State& state) {
    Salon s(1080, 1920);
    s.PaintEveryColour();
    std::vector<painting_test::ReferencePaintLayer*> layers;
    for (std::size_t i = 0; i < s.layers.size(); ++i) {
        engine::GameObject& o = *s.layers[i];
        // The game's layer steps aside for the plain one over the same
        // region, colour entry and brush.
        o.GetComponent<game::PaintLayer>()->SetEnabled(false);
        game::ColourEntry* entry = s.entries[i];
        game::MakeupSalonManager* salon = s.salon;
        layers.push_back(&o.AddComponent<painting_test::ReferencePaintLayer>(
            painting_test::ReferencePaintLayer::Setup{
                s.brush, kRadius, "Eyelashes", "Eyelashes", true, false,
                [salon, entry] {
                    return salon->IsChanging(game::Category::Eyelashes) &&
                           (entry->IsChangingThis() || entry->UsedThis());
                },
                false, [entry] { return entry->IsChangingThis(); }}));
    }
    s.run.stepper.Step();  // the plain layers start
    PaintFrames(state, s, layers);
}
BENCHMARK(BM_PaintedFrameWholeArray)->Arg(kColours)->Unit(benchmark::kMillisecond);

}  // namespace
