// One painted frame of a blush layer on a realistic region (512 x 512 image,
// brush radius 30, the brush moving about 7.5 pixels a frame along a circle):
// the game's layer against the plain whole-image form of the same algorithm.
// Counters: bytes handed to the renderer per frame, and the bytes a layer keeps
// for its pixels.
#include <benchmark/benchmark.h>

#include <cmath>

#include "../tests/painting/PaintScene.h"
#include "../tests/painting/ReferencePaintLayer.h"

namespace {

constexpr int kSize = 512;
constexpr int kRadius = 30;

struct BlushRegion {
    painting_test::PaintScene s;
    std::shared_ptr<engine::Texture> image = painting_test::RegionImage(kSize, kSize, 1);
    game::ColourEntry* entry = nullptr;
    float angle = 0;

    BlushRegion() {
        s.Region("Blush", {0, 0}, {kSize / 100.0f, kSize / 100.0f});
        entry = &s.AddEntry(game::Category::Blush, "Blush1");
        entry->SetIsChangingThis(true);
        entry->SetUsedThis(true);
        s.salon->SetIsChanging(game::Category::Blush, true);
    }
    // The brush's next point on a circle of 1.5 world units (150 pixels).
    void MoveBrush() {
        angle += 0.05f;
        s.Hold({1.5f * std::cos(angle), 1.5f * std::sin(angle)});
    }
};

template <class Layer>
void PaintFrames(benchmark::State& state, Layer& layer, BlushRegion& region, double bytesPerTexel) {
    engine::Texture& shown = const_cast<engine::Texture&>(painting_test::Shown(layer));
    region.MoveBrush();
    layer.UpdateCurrentTexture();  // the stroke is under way
    shown.TakePendingUpload();
    double uploaded = 0;
    for (auto _ : state) {
        region.MoveBrush();
        layer.UpdateCurrentTexture();
        // What the renderer takes from the texture this frame.
        uploaded += 4.0 * shown.TakePendingUpload().area();
        benchmark::ClobberMemory();
    }
    state.counters["upload_bytes_per_frame"] =
        benchmark::Counter(uploaded, benchmark::Counter::kAvgIterations);
    state.counters["layer_pixel_bytes"] = bytesPerTexel * kSize * kSize;
}

void BM_BlushFrame_Game(benchmark::State& state) {
    BlushRegion region;
    auto& layer = region.s.AddLayer(game::Category::Blush, "Blush", region.image, kRadius);
    layer._colourEntry = region.entry;
    region.s.Step();  // start: copy and hide
    // Working texture (4 bytes a pixel) and the image's alpha (1).
    PaintFrames(state, layer, region, 4 + 1);
}
BENCHMARK(BM_BlushFrame_Game)->Unit(benchmark::kMicrosecond);

void BM_BlushFrame_PlainReference(benchmark::State& state) {
    BlushRegion region;
    engine::GameObject& o = region.s.scene->CreateObject("BlushReference");
    o.AddComponent<engine::SpriteRenderer>().SetSprite(engine::Sprite::Whole(region.image));
    game::ColourEntry* entry = region.entry;
    game::MakeupSalonManager* salon = region.s.salon;
    auto& layer = o.AddComponent<painting_test::ReferencePaintLayer>(
        painting_test::ReferencePaintLayer::Setup{
            region.s.brush, kRadius, "Blush", "Blush", false, false,
            [salon, entry] {
                return salon->IsChanging(game::Category::Blush) &&
                       (entry->IsChangingThis() || entry->UsedThis());
            },
            false, [entry] { return entry->IsChangingThis(); }});
    region.s.Step();
    // Working texture (4) and two arrays of four floats (16 + 16).
    PaintFrames(state, layer, region, 4 + 16 + 16);
}
BENCHMARK(BM_BlushFrame_PlainReference)->Unit(benchmark::kMicrosecond);

}  // namespace
