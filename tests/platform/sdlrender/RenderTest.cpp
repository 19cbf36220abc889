// Drawing off-screen through SDL's software renderer: what shows where, in
// what order, what is uploaded, and reading the picture back.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/device/ScreenCapture.h"
#include "platform/headless/FrameStepper.h"
#include "platform/headless/HeadlessInput.h"
#include "platform/headless/HeadlessRenderer.h"
#include "platform/sdlrender/SdlCanvas.h"
#include "platform/ui/AnimationSystem.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/UI.h"
#include "platform/world/Camera.h"
#include "platform/world/ParticleSystem.h"
#include "platform/world/SpriteRenderer.h"

using namespace engine;

namespace {

constexpr Color32 kBackground{0, 0, 128, 255};

std::shared_ptr<Texture> Solid(int w, int h, Color32 c) {
    auto tex = Texture::Create(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            tex->SetPixel32(x, y, c);
        }
    }
    tex->SetFilterMode(FilterMode::Point);
    tex->Apply();
    return tex;
}

// A software renderer drawing into a surface of its own, for the canvas's
// own tests.
struct SoftwareTarget {
    SoftwareTarget(int width, int height)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr) {}
    ~SoftwareTarget() {
        if (renderer != nullptr) {
            SDL_DestroyRenderer(renderer);
        }
        if (surface != nullptr) {
            SDL_FreeSurface(surface);
        }
    }
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;

    SDL_Surface* surface;
    SDL_Renderer* renderer;
};

// A draw list of one picture on a plain background, the canvas filling the
// screen.
DrawList OneItemList(int width, int height, Color32 background, const DrawItem& item) {
    DrawList list;
    list.screen.width = width;
    list.screen.height = height;
    list.screen.canvas = {0, 0, static_cast<float>(width), static_cast<float>(height)};
    list.background = Color::From(background);
    list.items.push_back(item);
    return list;
}

// Channels within `tolerance` of each other (blends may round either way).
::testing::AssertionResult Near(Color32 got, Color32 want, int tolerance = 1) {
    const auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(got.r, want.r) || off(got.g, want.g) || off(got.b, want.b) || off(got.a, want.a)) {
        return ::testing::AssertionFailure()
               << "got (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b) << ", "
               << int(got.a) << ") want (" << int(want.r) << ", " << int(want.g) << ", "
               << int(want.b) << ", " << int(want.a) << ")";
    }
    return ::testing::AssertionSuccess();
}

// How many pixels of two pictures of one size differ at all.
int DifferingPixels(const Texture& got, const Texture& want) {
    const PixelBuffer a = got.ToPixelBuffer(), b = want.ToPixelBuffer();
    int off = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
        off += std::equal(&a.rgba[i], &a.rgba[i] + 4, &b.rgba[i]) ? 0 : 1;
    }
    return off;
}

// A 108 x 192 screen: the canvas at a tenth, 10 screen pixels per world unit,
// world (0, 0) at screen (54, 96).
struct RenderFixture : ::testing::Test {
    Engine engine;
    headless::HeadlessRenderer renderer{engine, 108, 192};
    AnimationSystem animation{engine};
    headless::FrameStepper stepper{engine};
    Scene* scene = nullptr;

    static void AddCamera(Scene& s) {
        GameObject& cam = s.CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.transform().SetLocalPosition({0, 0, -10});
        cam.AddComponent<Camera>().SetBackgroundColor(Color::From(kBackground));
    }
    void SetUp() override {
        engine.RegisterScene(0, "Render", AddCamera);
        engine.LoadScene(0);
        scene = engine.scene();
    }
    SpriteRenderer& Put(const std::string& name, std::shared_ptr<Texture> tex, Vec3 at,
                        float pixelsPerUnit = 1) {
        GameObject& o = scene->CreateObject(name);
        o.transform().SetLocalPosition(at);
        auto& r = o.AddComponent<SpriteRenderer>();
        r.SetSprite(Sprite::Whole(std::move(tex), pixelsPerUnit));
        return r;
    }
    GameObject& Element(const std::string& name, Vec2 at, Vec2 size) {
        GameObject& o = scene->CreateObject(name);
        o.transform().SetLocalPosition({at.x, at.y, 0});
        o.AddComponent<UIRect>().SetSize(size);
        return o;
    }
    // Two sprites and a third over them, alpha, sort order, depth, one UI
    // image over a world sprite of a high order.
    void SmallScene() {
        Put("Red", Solid(4, 4, {255, 0, 0, 255}), {0, 0, 0});      // x 34..74
        Put("Green", Solid(4, 4, {0, 255, 0, 255}), {-3, 0, -1});  // x 4..44, nearer
        SpriteRenderer& blue = Put("Blue", Solid(4, 4, {0, 0, 255, 255}), {3, 0, 5});  // x 64..104
        blue.SetColor({1, 1, 1, 0.5f});
        blue.SetSortingOrder(1);  // over the red, though farther
        Put("High", Solid(4, 4, {255, 0, 0, 255}), {0, 5.4f, 0}).SetSortingOrder(1000);
        GameObject& ui = Element("Badge", {540, 1500}, {200, 200});  // x 44..64, y 140..160
        ui.AddComponent<Image>().SetColor({1, 1, 0, 1});
    }
};

TEST_F(RenderFixture, ASmallSceneDrawsTheExpectedPixels) {
    SmallScene();
    stepper.Step();
    struct Probe {
        const char* what;
        int x, y;
        Color32 want;
    } probes[] = {
        {"background", 5, 5, kBackground},
        {"red alone", 54, 96, {255, 0, 0, 255}},
        {"green: same order, nearer, drawn over red", 39, 96, {0, 255, 0, 255}},
        {"half blue over red: higher order", 69, 96, {128, 0, 128, 255}},
        {"half blue over the background", 90, 96, {0, 0, 192, 255}},
        {"the UI image over a world sprite of order 1000", 54, 150, {255, 255, 0, 255}},
        {"that sprite beside the image", 40, 150, {255, 0, 0, 255}},
        {"sprite edges are exact: the last column of blue", 103, 96, {0, 0, 192, 255}},
        {"right of blue", 104, 96, kBackground},
        {"top of red", 54, 116, kBackground},
    };
    for (const Probe& p : probes) {
        EXPECT_TRUE(Near(renderer.PixelAt(p.x, p.y), p.want)) << p.what;
    }
    // The picture read back is the same, in the same orientation.
    const auto shot = renderer.CaptureFrame();
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width(), 108);
    ASSERT_EQ(shot->height(), 192);
    EXPECT_EQ(shot->GetPixel32(54, 150), renderer.PixelAt(54, 150));
    EXPECT_EQ(shot->GetPixel32(39, 96), renderer.PixelAt(39, 96));
}

TEST_F(RenderFixture, DrawingIsBitForBitRepeatable) {
    SmallScene();
    stepper.Step();
    const auto first = renderer.CaptureScreen();

    // The same scene built anew in another engine.
    Engine other;
    headless::HeadlessRenderer otherRenderer{other, 108, 192};
    other.RegisterScene(0, "Again", AddCamera);
    other.LoadScene(0);
    scene = other.scene();
    SmallScene();
    headless::FrameStepper(other).Step();
    const auto second = otherRenderer.CaptureScreen();
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(std::equal(first->pixels32().begin(), first->pixels32().end(),
                           second->pixels32().begin(), second->pixels32().end()));
}

TEST_F(RenderFixture, OnlyTheRectangleChangedSinceTheLastUploadIsUploaded) {
    auto face = Solid(64, 64, {200, 150, 120, 255});
    SpriteRenderer& layer = Put("Face", face, {0, 0, 0}, 10);  // 1 texel = 1 pixel, x 22..86
    stepper.Step();
    const auto before = renderer.uploads();
    EXPECT_EQ(before.texturesCreated, 1u);
    EXPECT_EQ(before.pixels, 64u * 64u) << "the first upload is whole";

    // Paint a 10 x 10 box and apply it.
    for (int y = 5; y < 15; ++y) {
        for (int x = 20; x < 30; ++x) {
            face->SetPixel32(x, y, {0, 255, 0, 255});
        }
    }
    stepper.Step();
    EXPECT_EQ(renderer.uploads().pixels, before.pixels) << "nothing until Apply()";
    face->Apply();
    stepper.Step();
    EXPECT_EQ(renderer.uploads().pixels - before.pixels, 100u);
    EXPECT_EQ(renderer.uploads().uploads - before.uploads, 1u);
    EXPECT_TRUE(Near(renderer.PixelAt(47, 74), {0, 255, 0, 255})) << "the box shows, upright";
    EXPECT_TRUE(Near(renderer.PixelAt(47, 120), {200, 150, 120, 255}));
    EXPECT_TRUE(Near(renderer.PixelAt(27, 74), {200, 150, 120, 255}));
    stepper.Step(3);
    EXPECT_EQ(renderer.uploads().pixels - before.pixels, 100u) << "unchanged: nothing more";

    // Changed while hidden: uploaded when it shows again.
    layer.gameObject().SetActive(false);
    face->SetPixel32(63, 63, {0, 0, 0, 255});
    face->Apply();
    stepper.Step();
    EXPECT_EQ(renderer.uploads().pixels - before.pixels, 100u);
    layer.gameObject().SetActive(true);
    stepper.Step();
    EXPECT_EQ(renderer.uploads().pixels - before.pixels, 101u);

    // A texture that is gone leaves the cache; a new one is created whole.
    layer.SetSprite(Sprite::Whole(Solid(8, 8, {1, 2, 3, 255})));
    face.reset();
    stepper.Step();
    EXPECT_EQ(renderer.canvas().cachedTextures(), 1u);
    EXPECT_EQ(renderer.uploads().texturesCreated, 2u);
}

TEST_F(RenderFixture, SpritesMirrorTurnAndFilterAsTheirTransformAndTextureSay) {
    // Quadrants: bottom-left red, bottom-right green, top-left blue, top-right white.
    auto tex = Texture::Create(2, 2);
    tex->SetPixel32(0, 0, {255, 0, 0, 255});
    tex->SetPixel32(1, 0, {0, 255, 0, 255});
    tex->SetPixel32(0, 1, {0, 0, 255, 255});
    tex->SetPixel32(1, 1, {255, 255, 255, 255});
    tex->SetFilterMode(FilterMode::Point);
    tex->Apply();
    SpriteRenderer& r = Put("Quad", tex, {0, 0, 0}, 0.5f);  // 40 px: x 34..74, y 76..116
    const Color32 red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255},
        white{255, 255, 255, 255};
    struct Case {
        float rotation, sx, sy;
        Color32 bl, br, tl, tr;
    } cases[] = {
        {0, 1, 1, red, green, blue, white},   {0, -1, 1, green, red, white, blue},
        {0, 1, -1, blue, white, red, green},  {90, 1, 1, blue, red, white, green},
        {180, 1, 1, white, blue, green, red},
    };
    for (const Case& c : cases) {
        r.transform().SetLocalRotation(c.rotation);
        r.transform().SetLocalScale({c.sx, c.sy, 1});
        stepper.Step();
        const std::string what =
            std::to_string(c.rotation) + " " + std::to_string(c.sx) + " " + std::to_string(c.sy);
        EXPECT_TRUE(Near(renderer.PixelAt(44, 86), c.bl)) << what;
        EXPECT_TRUE(Near(renderer.PixelAt(64, 86), c.br)) << what;
        EXPECT_TRUE(Near(renderer.PixelAt(44, 106), c.tl)) << what;
        EXPECT_TRUE(Near(renderer.PixelAt(64, 106), c.tr)) << what;
    }
    // Point keeps texels hard; bilinear blends them across the middle.
    r.transform().SetLocalRotation(0);
    r.transform().SetLocalScale({1, 1, 1});
    stepper.Step();
    EXPECT_EQ(renderer.PixelAt(52, 86), red);
    tex->SetFilterMode(FilterMode::Bilinear);
    stepper.Step();
    const Color32 mid = renderer.PixelAt(52, 86);
    EXPECT_GT(mid.r, 100);
    EXPECT_GT(mid.g, 20);
}

TEST_F(RenderFixture, ASpriteDrawsOnlyTheShownPartOfItsTextureAndNothingWhenThatIsEmpty) {
    // A 4 x 4 texture (10 px a texel: x 34..74, y 76..116) whose painted
    // texels are the four in the middle, in four colours.
    auto tex = Texture::Create(4, 4);
    tex->SetShownRect({});
    tex->SetPixel32(0, 3, {9, 9, 9, 0});  // transparent: not shown
    tex->SetPixel32(1, 1, {255, 0, 0, 255});
    tex->SetPixel32(2, 1, {0, 255, 0, 255});
    tex->SetPixel32(1, 2, {0, 0, 255, 255});
    tex->SetPixel32(2, 2, {255, 255, 255, 255});
    tex->SetFilterMode(FilterMode::Point);
    tex->Apply();
    EXPECT_EQ(tex->shownRect(), (RectInt{1, 1, 2, 2})) << "writes grow the shown part";
    SpriteRenderer& r = Put("Painted", tex, {0, 0, 0});
    const auto picture = [&] {
        std::vector<Color32> out;
        for (int y = 71; y < 122; y += 5) {
            for (int x = 29; x < 80; x += 5) {
                out.push_back(renderer.PixelAt(x, y));
            }
        }
        return out;
    };
    struct Case {
        float rotation, sx, sy;
    } cases[] = {{0, 1, 1}, {0, -1, 1}, {0, 1, -1}, {90, 1, 1}, {0, -1, -1}};
    for (const Case& c : cases) {
        const std::string what =
            std::to_string(c.rotation) + " " + std::to_string(c.sx) + " " + std::to_string(c.sy);
        r.transform().SetLocalRotation(c.rotation);
        r.transform().SetLocalScale({c.sx, c.sy, 1});
        tex->SetShownRect({0, 0, 4, 4});
        stepper.Step();
        const std::vector<Color32> whole = picture();
        tex->SetShownRect({1, 1, 2, 2});
        stepper.Step();
        ASSERT_EQ(renderer.lastDrawList().items.size(), 1u);
        EXPECT_EQ(renderer.lastDrawList().items[0].source, (RectInt{1, 1, 2, 2})) << what;
        EXPECT_EQ(picture(), whole) << what;
    }
    tex->SetShownRect({});
    stepper.Step();
    EXPECT_TRUE(renderer.lastDrawList().items.empty()) << "nothing shown, nothing drawn";
    EXPECT_EQ(renderer.PixelAt(54, 96), kBackground);
}

// A UI image at its picture's own size is drawn from its shown part alone,
// one scaled (a swatch a little larger than its art, at a fractional place)
// from its whole picture: stretched from its shown part, SDL would sample
// the texels elsewhere. Either way the pixels are those of the whole. One
// that shows nothing is left out at any size.
TEST_F(RenderFixture, AScaledUIImageIsDrawnFromItsWholePicture) {
    auto tex = Texture::Create(8, 8);
    for (int y = 2; y < 6; ++y) {
        for (int x = 2; x < 6; ++x) {
            tex->SetPixel32(x, y,
                            {static_cast<std::uint8_t>(60 * (x - 1)), 200,
                             static_cast<std::uint8_t>(60 * (y - 1)), 255});
        }
    }
    tex->SetFilterMode(FilterMode::Bilinear);
    tex->Apply();
    GameObject& o = Element("Swatch", {533.7f, 961.3f}, {80, 80});
    Image& img = o.AddComponent<Image>();
    img.material().mainTexture = tex;
    img.SetColor({0.9f, 0.5f, 0.7f, 1});
    const auto picture = [&] {
        std::vector<Color32> out;
        for (int y = 84; y < 110; ++y) {
            for (int x = 40; x < 68; ++x) {
                out.push_back(renderer.PixelAt(x, y));
            }
        }
        return out;
    };
    for (const auto& [side, shownSource] :
         std::vector<std::pair<float, RectInt>>{{80, {2, 2, 4, 4}}, {213.7f, {0, 0, 8, 8}}}) {
        o.GetComponent<UIRect>()->SetSize({side, side});
        tex->SetShownRect({0, 0, 8, 8});
        stepper.Step();
        const std::vector<Color32> whole = picture();
        tex->SetShownRect({2, 2, 4, 4});
        for (int frame = 0; frame < 3; ++frame) {
            stepper.Step();
            ASSERT_EQ(renderer.lastDrawList().items.size(), 1u);
            EXPECT_EQ(renderer.lastDrawList().items[0].source, shownSource) << side;
            EXPECT_EQ(picture(), whole) << side << " frame " << frame;
        }
    }
    tex->SetShownRect({});
    stepper.Step();
    EXPECT_TRUE(renderer.lastDrawList().items.empty()) << "scaled, showing nothing, no item";
}

TEST_F(RenderFixture, APictureIsTheSameOnlyWhileNothingDrawnInItChanges) {
    SmallScene();
    stepper.Step();  // drawn: nothing is due for upload
    DrawListBuilder builder;
    DrawList shown, next;
    builder.Build(*scene, engine.screen(), shown);
    builder.Build(*scene, engine.screen(), next);
    EXPECT_TRUE(SamePicture(shown, next));
    SpriteRenderer& red = *scene->FindObject("Red")->GetComponent<SpriteRenderer>();
    const std::function<void()> changes[] = {
        [&] {
            red.transform().SetLocalPosition({0.1f, 0, 0});
        },
        [&] { red.transform().SetLocalRotation(5); },
        [&] {
            red.SetColor({1, 1, 1, 0.9f});
        },
        [&] {
            red.SetSprite(Sprite::Whole(Solid(4, 4, {255, 0, 0, 255}), 1));
        },
        [&] {
            red.sprite()->texture()->SetPixel32(0, 0, {1, 2, 3, 255});
            red.sprite()->texture()->Apply();  // due for upload
        },
        [&] { scene->FindObject("Badge")->SetActive(false); },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        builder.Build(*scene, engine.screen(), shown);
        changes[i]();
        builder.Build(*scene, engine.screen(), next);
        EXPECT_FALSE(SamePicture(shown, next)) << "change " << i;
        stepper.Step();
    }
    builder.Build(*scene, engine.screen(), shown);
    renderer.Resize(216, 384);
    builder.Build(*scene, engine.screen(), next);
    EXPECT_FALSE(SamePicture(shown, next)) << "another screen";
}

// A rectangle that works out a hair off whole pixels (1079.9999 wide for
// 1080) still copies the picture texel for texel, its last column and row
// included, rather than squeezing it a pixel smaller.
TEST(SdlCanvasTest, APictureAtItsOwnSizeIsCopiedWholeThoughItsRectangleIsAHairOff) {
    constexpr int kW = 40, kH = 24;
    SoftwareTarget target(kW, kH);
    ASSERT_NE(target.renderer, nullptr);
    SDL_Renderer* sdl = target.renderer;
    {
        Log log;
        sdlrender::SdlCanvas canvas(sdl, log);
        // Every texel its own colour; opaque (copied) and see-through
        // (blended) pictures alike.
        for (const std::uint8_t alpha : {std::uint8_t{255}, std::uint8_t{200}}) {
            auto tex = Texture::Create(8, 4);
            for (int y = 0; y < 4; ++y) {
                for (int x = 0; x < 8; ++x) {
                    tex->SetPixel32(x, y,
                                    {static_cast<std::uint8_t>(30 * x),
                                     static_cast<std::uint8_t>(60 * y), 90, alpha});
                }
            }
            tex->Apply();
            DrawItem item;
            item.texture = tex;
            item.source = {0, 0, 8, 4};
            item.dest = {10.00003f, 5.99998f, 7.99996f, 3.99997f};
            item.pivot = {10, 6};
            DrawList list = OneItemList(kW, kH, {0, 0, 0, 255}, item);
            canvas.Draw(list);
            const auto shot = canvas.Read({0, 0, kW, kH});
            ASSERT_TRUE(shot);
            for (int y = 0; y < 4; ++y) {
                for (int x = 0; x < 8; ++x) {
                    const Color32 c = tex->GetPixel32(x, y);
                    const auto over = [&](std::uint8_t v) {
                        return static_cast<std::uint8_t>(v * alpha / 255);
                    };
                    EXPECT_TRUE(Near(shot->GetPixel32(10 + x, 6 + y),
                                     {over(c.r), over(c.g), over(c.b), 255}))
                        << "texel " << x << ", " << y << " alpha " << int(alpha);
                }
            }
            EXPECT_EQ(shot->GetPixel32(18, 6), (Color32{0, 0, 0, 255})) << "right of it";
            EXPECT_EQ(shot->GetPixel32(10, 10), (Color32{0, 0, 0, 255})) << "above it";
        }
    }
}

// A picture cut into its blocks draws what it draws whole, pixel for pixel:
// the opaque blocks copied first, the see-through ones blended, the empty
// ones left out, at a place a hair and half a pixel off whole ones, with a
// source that cuts blocks and a tint. Turned, mirrored or scaled it stays
// whole.
TEST(SdlCanvasTest, APictureCutIntoItsBlocksDrawsAsItDoesWhole) {
    constexpr int B = Texture::kBlock;
    constexpr int kW = 4 * B + 20, kH = 3 * B + 20;
    // Blocks from the bottom row up: O opaque, M see-through, . empty; the
    // right column and top row cut short (the picture is 3.5 x 2.5 blocks).
    const char* rows[] = {"OOM.", "OOM.", ".MO."};
    auto tex = Texture::Create(B * 7 / 2, B * 5 / 2);
    for (int y = 0; y < tex->height(); ++y) {
        for (int x = 0; x < tex->width(); ++x) {
            const char kind = rows[y / B][x / B];
            const auto v = static_cast<std::uint8_t>((x * 7 + y * 13) % 251);
            tex->SetPixel32(x, y,
                            {v, static_cast<std::uint8_t>(255 - v), 90,
                             kind == 'O'   ? std::uint8_t{255}
                             : kind == 'M' ? static_cast<std::uint8_t>(60 + (x + y) % 190)
                                           : std::uint8_t{0}});
        }
    }
    tex->ShowOnlyDrawnTexels();
    tex->Apply();
    ASSERT_EQ(tex->blocks().size(), 12u);
    EXPECT_TRUE(tex->OpaqueIn({0, 0, 2 * B, 2 * B}));
    EXPECT_FALSE(tex->OpaqueIn({0, 0, 2 * B + 1, 2 * B}));

    DrawItem whole;
    whole.texture = tex;
    whole.source = {3, 2, tex->width() - 3, tex->height() - 2};
    whole.dest = {6.50003f, 4.5f, static_cast<float>(whole.source.w) - 0.00004f,
                  static_cast<float>(whole.source.h)};
    whole.pivot = {6, 4};
    whole.color = {1, 0.8f, 1, 1};
    std::vector<DrawItem> pieces;
    AppendCutIntoBlocks(DrawItem(whole), pieces);
    // The opaque 2 x 2 blocks, the one on top, then the see-through column
    // of two and the one on top.
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_EQ(pieces[0].source, (RectInt{3, 2, 2 * B - 3, 2 * B - 2}));
    EXPECT_EQ(pieces[1].source, (RectInt{2 * B, 2 * B, B, B / 2}));
    EXPECT_EQ(pieces[2].source, (RectInt{2 * B, 2, B, 2 * B - 2}));
    EXPECT_EQ(pieces[3].source, (RectInt{B, 2 * B, B, B / 2}));
    EXPECT_FLOAT_EQ(pieces[2].dest.x, whole.dest.x + 2 * B - 3);

    const auto draw = [&](std::vector<DrawItem> items) {
        SoftwareTarget target(kW, kH);
        Log log;
        sdlrender::SdlCanvas canvas(target.renderer, log);
        DrawList list = OneItemList(kW, kH, {40, 20, 10, 255}, whole);
        list.items = std::move(items);
        canvas.Draw(list);
        return canvas.Read({0, 0, kW, kH});
    };
    const auto a = draw({whole}), b = draw(pieces);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->ToPixelBuffer().rgba, b->ToPixelBuffer().rgba);

    for (const auto change :
         {+[](DrawItem& i) { i.rotation = 10; }, +[](DrawItem& i) { i.flipX = true; },
          +[](DrawItem& i) { i.dest.width *= 2; }}) {
        DrawItem other = whole;
        change(other);
        std::vector<DrawItem> kept;
        AppendCutIntoBlocks(DrawItem(other), kept);
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(kept[0], other);
    }
    // Written to, the picture's map is gone: it is drawn whole.
    tex->SetPixel32(0, 0, {1, 2, 3, 4});
    EXPECT_TRUE(tex->blocks().empty());
    std::vector<DrawItem> written;
    AppendCutIntoBlocks(DrawItem(whole), written);
    EXPECT_EQ(written.size(), 1u);
}

// A frame drawn again and again, once the canvas has made its copies of what
// stays the same (pictures stretched to their drawn size, see-through flat
// rectangles), and from the list cut into blocks, has the very pixels of the
// whole list drawn once, straight through SDL: the pick list's tinted
// swatches at fractional places and sizes, one see-through, one across the
// canvas's edge, an opaque picture scaled, and see-through rectangles.
TEST(SdlCanvasTest, AFrameDrawnFromTheCopiesHasThePixelsOfTheFrameDrawnStraight) {
    constexpr int kW = 160, kH = 120;
    // A round swatch with a soft rim and clear corners, white to be tinted.
    auto swatch = Texture::Create(40, 40);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            const float d = std::hypot(x - 19.5f, y - 19.5f);
            swatch->SetPixel32(x, y, {255, 255, 255, Color::Channel(std::clamp(18 - d, 0.f, 1.f))});
        }
    }
    swatch->SetFilterMode(FilterMode::Bilinear);
    swatch->ShowOnlyDrawnTexels();
    swatch->Apply();
    auto tile = Texture::Create(Texture::kBlock * 2, Texture::kBlock * 2);
    for (int y = 0; y < Texture::kBlock * 2; ++y) {
        for (int x = 0; x < Texture::kBlock * 2; ++x) {
            tile->SetPixel32(x, y,
                             {static_cast<std::uint8_t>(3 * x), static_cast<std::uint8_t>(5 * y),
                              static_cast<std::uint8_t>(7 * (x + y)),
                              static_cast<std::uint8_t>(x > 44 && y > 44 ? 128 : 255)});  // a pane
        }
    }
    tile->SetFilterMode(FilterMode::Bilinear);
    tile->ShowOnlyDrawnTexels();
    tile->Apply();
    const auto sprite = [](const std::shared_ptr<Texture>& tex, Rect dest, Color color) {
        DrawItem item;
        item.texture = tex;
        item.source = {0, 0, tex->width(), tex->height()};
        item.dest = dest;
        item.pivot = {dest.x, dest.y};
        item.color = color;
        return item;
    };
    DrawList list = OneItemList(
        kW, kH, {30, 40, 50, 255},
        sprite(tile, {-0.00006f, 0.00006f, kW + 0.0001f, kH - 0.0001f}, {0.9f, 1, 0.8f, 1}));
    list.items.push_back(sprite(tile, {3.4f, 60.7f, 70.6f, 47.3f}, {1, 0.7f, 0.5f, 1}));
    list.items.push_back(
        sprite(tile, {90, 70, Texture::kBlock * 2, Texture::kBlock * 2}, Color::White()));  // cut
    for (const auto& [x, y, side, color] : std::vector<std::tuple<float, float, float, Color>>{
             {5.3f, 6.6f, 42.4f, {0.9f, 0.2f, 0.4f, 1}},
             {49.7f, 6.6f, 42.4f, {0.1f, 0.6f, 0.9f, 1}},
             {94.13f, 7.17f, 43.9f, Color::White()},
             {20.5f, 30.25f, 26.75f, {1, 0.9f, 0.2f, 0.8f}},
             {138.6f, 48.4f, 45.2f, {0.3f, 0.9f, 0.3f, 1}},  // across the right edge
         }) {
        list.items.push_back(sprite(swatch, {x, y, side, side}, color));
    }
    DrawItem dim;
    dim.dest = {0.4f, 0.2f, kW - 0.3f, 40.6f};
    dim.color = {0, 0, 0, 0.35f};
    list.items.push_back(dim);
    DrawItem shade = dim;
    shade.dest = {60.5f, 50.25f, 33.3f, 20.6f};
    shade.color = {0.8f, 0.3f, 0.6f, 0.6f};
    list.items.push_back(shade);
    DrawList cut = list;
    cut.items.clear();
    for (const DrawItem& item : list.items) {
        AppendCutIntoBlocks(DrawItem(item), cut.items);
    }
    ASSERT_GT(cut.items.size(), list.items.size());

    const auto straight = [&] {
        SoftwareTarget target(kW, kH);
        Log log;
        sdlrender::SdlCanvas canvas(target.renderer, log);
        canvas.Draw(list);
        return canvas.Read({0, 0, kW, kH});
    }();
    SoftwareTarget target(kW, kH);
    Log log;
    sdlrender::SdlCanvas canvas(target.renderer, log);
    for (int frame = 0; frame < 4; ++frame) {
        canvas.Draw(cut);
        const auto shot = canvas.Read({0, 0, kW, kH});
        ASSERT_TRUE(shot && straight);
        EXPECT_EQ(DifferingPixels(*shot, *straight), 0) << "frame " << frame;
    }
    // One per picture and size inside the canvas: two swatches of one size
    // and other tints share theirs.
    EXPECT_EQ(canvas.scaledCopiesMade(), 5u);
}

// A picture cut into its blocks fading in, then steady (a panel at 0.92),
// draws as the whole picture does in every frame: the pieces go the way the
// whole goes, its faded copy made when the whole's is.
TEST(SdlCanvasTest, APictureCutIntoItsBlocksFadesInAsTheWholeDoes) {
    constexpr int kW = 110, kH = 90;
    auto panel = Texture::Create(100, 80);
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 100; ++x) {
            // Opaque but for soft corners.
            const float d = std::hypot(std::max(0.f, std::abs(x - 49.5f) - 42),
                                       std::max(0.f, std::abs(y - 39.5f) - 32));
            panel->SetPixel32(
                x, y,
                {static_cast<std::uint8_t>(200 + x / 2), 180, static_cast<std::uint8_t>(4 * y),
                 Color::Channel(std::clamp(8 - d, 0.f, 1.f))});
        }
    }
    panel->ShowOnlyDrawnTexels();
    panel->Apply();
    DrawItem item;
    item.texture = panel;
    item.source = {0, 0, 100, 80};
    item.dest = {5, 5, 100, 80};
    item.pivot = {5, 5};
    const DrawList whole = OneItemList(kW, kH, {10, 120, 200, 255}, item);
    DrawList cut = whole;
    cut.items.clear();
    AppendCutIntoBlocks(DrawItem(item), cut.items);
    ASSERT_GT(cut.items.size(), 2u);
    SoftwareTarget wholeTarget(kW, kH), cutTarget(kW, kH);
    Log log;
    sdlrender::SdlCanvas wholeCanvas(wholeTarget.renderer, log), cutCanvas(cutTarget.renderer, log);
    for (const float alpha : {0.3f, 0.6f, 0.92f, 0.92f, 0.92f, 0.5f, 0.92f}) {
        DrawList a = whole, b = cut;
        for (DrawList* l : {&a, &b}) {
            for (DrawItem& i : l->items) {
                i.color.a = alpha;
            }
        }
        wholeCanvas.Draw(a);
        cutCanvas.Draw(b);
        const auto want = wholeCanvas.Read({0, 0, kW, kH}), got = cutCanvas.Read({0, 0, kW, kH});
        ASSERT_TRUE(want && got);
        EXPECT_EQ(DifferingPixels(*got, *want), 0) << "alpha " << alpha;
    }
}

// Under an opaque part as wide as the canvas the background is not drawn,
// and the picture is the same: what is drawn between them and beyond the
// part shows as when the background is drawn whole.
TEST(SdlCanvasTest, TheBackgroundUnderAnOpaqueBandIsLeftOutAndThePictureIsTheSame) {
    constexpr int kW = 24, kH = 40;
    auto back = Texture::Create(kW, kH);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            back->SetPixel32(
                x, y,
                {static_cast<std::uint8_t>(9 * x), static_cast<std::uint8_t>(6 * y), 70, 255});
        }
    }
    back->Apply();
    const auto sprite = [](std::shared_ptr<Texture> tex, Rect dest, Color color) {
        DrawItem item;
        item.texture = std::move(tex);
        item.source = {0, 0, item.texture->width(), item.texture->height()};
        item.dest = dest;
        item.pivot = {dest.x, dest.y};
        item.color = color;
        return item;
    };
    const auto band = Solid(kW, 10, {250, 250, 0, 255});
    const auto glass = Solid(8, 20, {0, 200, 250, 255});
    DrawList list =
        OneItemList(kW, kH, {0, 0, 0, 255},
                    sprite(back, {0.00006f, 0.00006f, kW - 0.0001f, kH - 0.0001f}, Color::White()));
    // A see-through pane across the band's edge, then the band over the
    // rows 12 to 21, then a pane over the band.
    list.items.push_back(sprite(glass, {4, 6, 8, 20}, {1, 1, 1, 0.5f}));
    list.items.push_back(sprite(band, {0, 12, kW, 10}, Color::White()));
    list.items.push_back(sprite(glass, {14, 16, 8, 20}, {1, 1, 1, 0.5f}));
    const auto draw = [&](const DrawList& what) {
        SoftwareTarget target(kW, kH);
        Log log;
        sdlrender::SdlCanvas canvas(target.renderer, log);
        // Whatever the target held before shows where nothing is drawn.
        SDL_SetRenderDrawColor(target.renderer, 255, 0, 255, 255);
        SDL_RenderClear(target.renderer);
        canvas.Draw(what);
        return canvas.Read({0, 0, kW, kH});
    };
    // The same list with a clear rectangle first: then nothing is left out.
    DrawList whole = list;
    DrawItem clear;
    clear.dest = {0, 0, 1, 1};
    clear.color = {0, 0, 0, 0};
    whole.items.insert(whole.items.begin(), clear);
    const auto got = draw(list), want = draw(whole);
    ASSERT_TRUE(got && want);
    EXPECT_EQ(got->ToPixelBuffer().rgba, want->ToPixelBuffer().rgba);
}

// Scaled, a picture whose rectangle is a hair off whole pixels still fills
// them all: SDL would cut it to whole ones and leave its last column and
// row as they were (under a picture that covers the canvas, nothing clears
// them).
TEST(SdlCanvasTest, AScaledPictureAHairShortFillsItsLastColumnAndRow) {
    constexpr int kSide = 32;
    SoftwareTarget target(kSide, kSide);
    ASSERT_NE(target.renderer, nullptr);
    Log log;
    sdlrender::SdlCanvas canvas(target.renderer, log);
    DrawItem item;
    item.texture = Solid(8, 4, {200, 40, 90, 255});
    item.source = {0, 0, 8, 4};
    item.dest = {4.00003f, 5.99998f, 15.99994f, 7.99996f};  // 2x: x 4..20, y 6..14
    canvas.Draw(OneItemList(kSide, kSide, {0, 0, 0, 255}, item));
    const auto shot = canvas.Read({0, 0, kSide, kSide});
    ASSERT_TRUE(shot);
    for (const auto& [x, y] :
         {std::pair{4, 6}, std::pair{19, 6}, std::pair{4, 13}, std::pair{19, 13}}) {
        EXPECT_EQ(shot->GetPixel32(x, y), (Color32{200, 40, 90, 255})) << x << ", " << y;
    }
    EXPECT_EQ(shot->GetPixel32(20, 13), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(shot->GetPixel32(19, 14), (Color32{0, 0, 0, 255}));
}

// A texture painted in its own texels and drawn at half size (a paint
// layer on a phone's screen) is drawn from a copy at that size: the same
// picture as scaled by SDL, and a change to the texels shows in the next
// frame without a new copy.
TEST(SdlCanvasTest, APictureDrawnAtHalfSizeFromItsDisplayCopyMatchesTheScaledOneAndFollowsChanges) {
    constexpr int kSide = 48;
    const auto picture = [](bool displayCopy) {
        auto tex = Texture::Create(40, 24);
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 40; ++x) {
                tex->SetPixel32(x, y,
                                {static_cast<std::uint8_t>(6 * x),
                                 static_cast<std::uint8_t>(10 * y), 120, 255});
            }
        }
        tex->SetFilterMode(FilterMode::Bilinear);
        tex->SetDisplayCopy(displayCopy);
        tex->Apply();
        return tex;
    };
    const auto drawn = [&](sdlrender::SdlCanvas& canvas, const std::shared_ptr<Texture>& tex) {
        DrawItem item;
        item.texture = tex;
        item.source = {8, 4, 24, 16};  // the painted part: x 8..32, y 4..20
        item.dest = {14, 12, 12, 8};   // at half size, its grid origin at (10, 10)
        canvas.Draw(OneItemList(kSide, kSide, {0, 0, 0, 255}, item));
        return canvas.Read({0, 0, kSide, kSide});
    };
    SoftwareTarget plainTarget(kSide, kSide), copyTarget(kSide, kSide);
    Log log;
    sdlrender::SdlCanvas plain(plainTarget.renderer, log), copied(copyTarget.renderer, log);
    const auto layer = picture(true);
    const auto want = drawn(plain, picture(false));
    const auto got = drawn(copied, layer);
    ASSERT_TRUE(want && got);
    EXPECT_EQ(copied.displayCopiesMade(), 1u);
    for (int y = 13; y < 19; ++y) {
        for (int x = 15; x < 25; ++x) {
            EXPECT_TRUE(Near(got->GetPixel32(x, y), want->GetPixel32(x, y), 12)) << x << ", " << y;
        }
    }
    EXPECT_EQ(got->GetPixel32(13, 15), (Color32{0, 0, 0, 255})) << "left of the part";
    EXPECT_EQ(got->GetPixel32(26, 15), (Color32{0, 0, 0, 255})) << "right of it";

    // Four texels painted white: the display pixels over them follow.
    for (int y = 10; y < 12; ++y) {
        for (int x = 20; x < 22; ++x) {
            layer->SetPixel32(x, y, {255, 255, 255, 255});
        }
    }
    layer->Apply();
    const auto after = drawn(copied, layer);
    EXPECT_EQ(copied.displayCopiesMade(), 1u) << "the copy was mended, not made again";
    EXPECT_TRUE(Near(after->GetPixel32(20, 15), {255, 255, 255, 255}, 2));
    EXPECT_TRUE(Near(after->GetPixel32(16, 14), got->GetPixel32(16, 14), 0)) << "away from it";
}

// The software renderer turns a sprite from a copy turned once per whole
// degree: the picture is SDL's own turn of it, a turn within the same
// degree or back to one drawn before makes no copy, a mirror or a new
// degree makes one, and a change to the picture shows at once.
TEST(SdlCanvasTest, ATurnedPictureIsTurnedOncePerDegreeAndDrawsAsSdlTurnsIt) {
    constexpr int kSide = 64;
    SoftwareTarget target(kSide, kSide), reference(kSide, kSide);
    ASSERT_NE(target.renderer, nullptr);
    ASSERT_NE(reference.renderer, nullptr);
    auto tex = Texture::Create(20, 12);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 20; ++x) {
            tex->SetPixel32(
                x, y,
                {static_cast<std::uint8_t>(12 * x), static_cast<std::uint8_t>(20 * y), 200, 255});
        }
    }
    tex->SetFilterMode(FilterMode::Bilinear);
    tex->Apply();
    DrawItem item;
    item.texture = tex;
    item.source = {0, 0, 20, 12};
    item.dest = {22, 26, 20, 12};
    item.pivot = {32, 32};  // the centre
    Log log;
    sdlrender::SdlCanvas canvas(target.renderer, log);
    const auto draw = [&](float rotation, bool mirrored = false) {
        item.rotation = rotation;
        item.flipX = mirrored;
        canvas.Draw(OneItemList(kSide, kSide, {0, 0, 0, 255}, item));
        return canvas.Read({0, 0, kSide, kSide});
    };
    const auto shot = draw(30);
    ASSERT_TRUE(shot);
    // What SDL draws turning the picture itself (rows upright, as uploaded).
    {
        SDL_Texture* plain = SDL_CreateTexture(reference.renderer, SDL_PIXELFORMAT_ARGB8888,
                                               SDL_TEXTUREACCESS_STATIC, 20, 12);
        std::vector<std::uint32_t> rows(20 * 12);
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 20; ++x) {
                const Color32 c = tex->GetPixel32(x, 11 - y);
                rows[static_cast<std::size_t>(y * 20 + x)] =
                    0xff000000u | static_cast<std::uint32_t>(c.r) << 16 | c.g << 8 | c.b;
            }
        }
        SDL_UpdateTexture(plain, nullptr, rows.data(), 20 * 4);
        SDL_SetTextureScaleMode(plain, SDL_ScaleModeLinear);
        SDL_SetRenderDrawColor(reference.renderer, 0, 0, 0, 255);
        SDL_RenderClear(reference.renderer);
        const SDL_FRect at{22, 26, 20, 12};
        SDL_RenderCopyExF(reference.renderer, plain, nullptr, &at, -30, nullptr, SDL_FLIP_NONE);
        SDL_DestroyTexture(plain);
    }
    int agree = 0, lit = 0;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const auto* px = static_cast<const std::uint32_t*>(reference.surface->pixels) +
                             (kSide - 1 - y) * (reference.surface->pitch / 4) + x;
            const Color32 want{static_cast<std::uint8_t>(*px >> 16),
                               static_cast<std::uint8_t>(*px >> 8), static_cast<std::uint8_t>(*px),
                               255};
            if (want.r + want.g + want.b > 0) {
                ++lit;
                agree += Near(shot->GetPixel32(x, y), want, 24) ? 1 : 0;
            }
        }
    }
    EXPECT_GT(lit, 200);
    EXPECT_GE(agree, lit * 9 / 10) << agree << " of " << lit;
    // A corner of the upright box is off the turned picture.
    EXPECT_EQ(shot->GetPixel32(23, 27), (Color32{0, 0, 0, 255}));

    EXPECT_EQ(canvas.turnedCopiesMade(), 1u);
    draw(30.3f);
    draw(29.8f);
    EXPECT_EQ(canvas.turnedCopiesMade(), 1u) << "the same degree";
    draw(31);
    draw(30);
    EXPECT_EQ(canvas.turnedCopiesMade(), 2u) << "a new degree, then one drawn before";
    draw(30, true);
    EXPECT_EQ(canvas.turnedCopiesMade(), 3u) << "mirrored";
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 20; ++x) {
            tex->SetPixel32(x, y, {255, 255, 0, 255});
        }
    }
    tex->Apply();
    const auto changed = draw(30, true);
    EXPECT_EQ(canvas.turnedCopiesMade(), 4u);
    EXPECT_TRUE(Near(changed->GetPixel32(32, 32), {255, 255, 0, 255}));
}

// A see-through picture drawn at the same tint frame after frame is drawn
// from a faded copy: the same pixels as tinted, and a change to the picture
// shows at once, not the copy made before it.
TEST(SdlCanvasTest, ASteadySeeThroughPictureDrawsTheSameAndShowsItsChanges) {
    constexpr int kW = 16, kH = 8;
    SoftwareTarget target(kW, kH);
    ASSERT_NE(target.renderer, nullptr);
    SDL_Renderer* sdl = target.renderer;
    {
        Log log;
        sdlrender::SdlCanvas canvas(sdl, log);
        auto tex = Solid(4, 4, {200, 100, 0, 255});
        tex->SetPixel32(1, 1, {0, 0, 0, 0});  // a hole: straight alpha stays straight
        tex->Apply();
        DrawItem item;
        item.texture = tex;
        item.source = {0, 0, 4, 4};
        item.dest = {2, 2, 4, 4};
        item.pivot = {2, 2};
        item.color = {1, 1, 1, 0.6f};
        DrawList list = OneItemList(kW, kH, {0, 0, 255, 255}, item);
        // 0.6 of (200, 100, 0) over blue.
        const Color32 over{120, 60, 102, 255}, hole{0, 0, 255, 255};
        for (int frame = 0; frame < 4; ++frame) {
            canvas.Draw(list);
            const auto shot = canvas.Read({0, 0, kW, kH});
            ASSERT_TRUE(shot);
            EXPECT_TRUE(Near(shot->GetPixel32(2, 2), over)) << "frame " << frame;
            EXPECT_TRUE(Near(shot->GetPixel32(5, 5), over)) << "frame " << frame;
            EXPECT_EQ(shot->GetPixel32(3, 3), hole) << "frame " << frame;
        }
        tex->SetPixel32(0, 0, {0, 250, 0, 255});
        tex->Apply();
        canvas.Draw(list);
        auto shot = canvas.Read({0, 0, kW, kH});
        ASSERT_TRUE(shot);
        EXPECT_TRUE(Near(shot->GetPixel32(2, 2), {0, 150, 102, 255})) << "the changed texel";
        // Another tint is drawn as it is, and back to the steady one.
        for (const float alpha : {0.2f, 0.6f, 0.6f}) {
            list.items[0].color.a = alpha;
            canvas.Draw(list);
            shot = canvas.Read({0, 0, kW, kH});
            ASSERT_TRUE(shot);
            const auto mix = [&](int c, int bg) {
                return static_cast<std::uint8_t>(std::lround(c * alpha + bg * (1 - alpha)));
            };
            EXPECT_TRUE(
                Near(shot->GetPixel32(5, 5), {mix(200, 0), mix(100, 0), mix(0, 255), 255}, 2))
                << "alpha " << alpha;
        }
    }
}

// A tinted picture drawn scaled frame after frame is drawn from a copy at
// its size (made once it is steady) and has the pixels SDL draws scaling
// it; a change of its texels, tint or size shows at once.
TEST(SdlCanvasTest, ASteadyScaledPictureDrawsAsSdlScalesItAndShowsItsChanges) {
    constexpr int kW = 48, kH = 40;
    // Soft edges: see-through texels blend into the background.
    auto tex = Texture::Create(10, 10);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            const int rim = std::min({x, y, 9 - x, 9 - y});
            tex->SetPixel32(x, y,
                            {static_cast<std::uint8_t>(20 * x), static_cast<std::uint8_t>(25 * y),
                             200, static_cast<std::uint8_t>(rim == 0 ? 90 : 255)});
        }
    }
    tex->Apply();
    DrawItem item;
    item.texture = tex;
    item.source = {0, 0, 10, 10};
    item.dest = {4.3f, 5.6f, 17.25f, 17.25f};
    item.pivot = {4, 5};
    item.color = {0.5f, 1, 0.8f, 1};
    const auto drawn = [&](sdlrender::SdlCanvas& canvas, const DrawItem& what, int frames) {
        const DrawList list = OneItemList(kW, kH, {10, 60, 30, 255}, what);
        for (int i = 0; i < frames; ++i) {
            canvas.Draw(list);
        }
        return canvas.Read({0, 0, kW, kH});
    };
    const auto expectSame = [](const std::shared_ptr<Texture>& got,
                               const std::shared_ptr<Texture>& want, const char* what) {
        ASSERT_TRUE(got && want);
        int off = 0;
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                off += got->GetPixel32(x, y) == want->GetPixel32(x, y) ? 0 : 1;
            }
        }
        EXPECT_EQ(off, 0) << what;
    };
    // What SDL draws: a canvas that draws it once only, from a texture of
    // its own (an upload takes what is due from the texture it sends).
    const auto once = [&](DrawItem what) {
        what.texture = Texture::FromPixels(what.texture->ToPixelBuffer());
        SoftwareTarget target(kW, kH);
        Log log;
        sdlrender::SdlCanvas canvas(target.renderer, log);
        return drawn(canvas, what, 1);
    };
    SoftwareTarget target(kW, kH);
    Log log;
    sdlrender::SdlCanvas canvas(target.renderer, log);
    expectSame(drawn(canvas, item, 3), once(item), "steady");
    EXPECT_EQ(canvas.scaledCopiesMade(), 1u);
    tex->SetPixel32(5, 5, {255, 0, 0, 255});
    tex->Apply();
    expectSame(drawn(canvas, item, 1), once(item), "a texel changed");
    item.color = {1, 0.3f, 0.3f, 1};
    expectSame(drawn(canvas, item, 1), once(item), "another tint");
    EXPECT_EQ(canvas.scaledCopiesMade(), 2u) << "the texels' new copy, tinted as drawn";
    item.color.a = 0.6f;
    expectSame(drawn(canvas, item, 1), once(item), "see-through");
    item.dest.width = 30;
    expectSame(drawn(canvas, item, 1), once(item), "another size");
    expectSame(drawn(canvas, item, 3), once(item), "steady again");
    EXPECT_EQ(canvas.scaledCopiesMade(), 3u);
}

// An opaque picture drawn see-through, frame after frame and at changing
// tints, blends as the tint says and shows a change of its texels at once.
TEST(SdlCanvasTest, AnOpaquePictureDrawnSeeThroughBlendsAtEachTintAndShowsItsChanges) {
    constexpr int kW = 12, kH = 8;
    SoftwareTarget target(kW, kH);
    Log log;
    sdlrender::SdlCanvas canvas(target.renderer, log);
    auto tex = Solid(4, 4, {200, 100, 0, 255});
    DrawItem item;
    item.texture = tex;
    item.source = {0, 0, 4, 4};
    item.dest = {2, 2, 4, 4};
    item.pivot = {2, 2};
    DrawList list = OneItemList(kW, kH, {0, 0, 255, 255}, item);
    const auto mix = [](int c, int bg, float alpha) {
        return static_cast<std::uint8_t>(std::lround(c * alpha + bg * (1 - alpha)));
    };
    for (const float alpha : {0.6f, 0.6f, 0.3f, 0.92f, 0.92f}) {
        list.items[0].color.a = alpha;
        canvas.Draw(list);
        const auto shot = canvas.Read({0, 0, kW, kH});
        ASSERT_TRUE(shot);
        EXPECT_TRUE(Near(shot->GetPixel32(3, 3),
                         {mix(200, 0, alpha), mix(100, 0, alpha), mix(0, 255, alpha), 255}, 2))
            << "alpha " << alpha;
        EXPECT_EQ(shot->GetPixel32(7, 3), (Color32{0, 0, 255, 255})) << "beside it";
    }
    tex->SetPixel32(1, 1, {0, 250, 0, 255});
    tex->Apply();
    canvas.Draw(list);
    const auto shot = canvas.Read({0, 0, kW, kH});
    ASSERT_TRUE(shot);
    EXPECT_TRUE(Near(shot->GetPixel32(3, 3), {0, mix(250, 0, 0.92f), mix(0, 255, 0.92f), 255}, 2))
        << "the changed texel";
}

// A see-through flat rectangle drawn frame after frame covers the pixels
// SDL fills and blends as the fill does; a new colour or size shows at once.
TEST(SdlCanvasTest, ASteadySeeThroughRectangleLooksAsItsFill) {
    constexpr int kW = 16, kH = 12;
    DrawItem item;
    item.dest = {2.5f, 1.25f, 9.6f, 6.5f};
    item.pivot = {2, 1};
    item.color = {1, 1, 1, 0.35f};
    const auto drawn = [&](sdlrender::SdlCanvas& canvas, int frames) {
        const DrawList list = OneItemList(kW, kH, {200, 40, 90, 255}, item);
        for (int i = 0; i < frames; ++i) {
            canvas.Draw(list);
        }
        return canvas.Read({0, 0, kW, kH});
    };
    const auto once = [&] {
        SoftwareTarget target(kW, kH);
        Log log;
        sdlrender::SdlCanvas canvas(target.renderer, log);
        return drawn(canvas, 1);
    };
    SoftwareTarget target(kW, kH);
    Log log;
    sdlrender::SdlCanvas canvas(target.renderer, log);
    for (const auto& [color, frames] :
         std::vector<std::pair<Color, int>>{{{1, 1, 1, 0.35f}, 3},
                                            {{0.2f, 0.9f, 0.4f, 0.35f}, 1},
                                            {{0.2f, 0.9f, 0.4f, 0.7f}, 2}}) {
        item.color = color;
        const auto got = drawn(canvas, frames), want = once();
        ASSERT_TRUE(got && want);
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                ASSERT_EQ(got->GetPixel32(x, y), want->GetPixel32(x, y))
                    << x << ", " << y << " alpha " << color.a;
            }
        }
    }
}

// Without faded copies (a renderer that tints as it draws) a steady
// see-through picture is tinted as it is drawn: a picture whose pixels were
// let go after its upload is never made again for a copy, nothing more is
// uploaded, and it shows as tinted.
TEST(SdlCanvasTest, WithoutFadedCopiesASteadySeeThroughPictureIsNotMadeAgain) {
    constexpr int kW = 8, kH = 8;
    SoftwareTarget target(kW, kH);
    ASSERT_NE(target.renderer, nullptr);
    SDL_Renderer* sdl = target.renderer;
    {
        Log log;
        sdlrender::SdlCanvas::Options options;
        options.fadedCopies = false;
        sdlrender::SdlCanvas canvas(sdl, log, options);
        int made = 0;
        auto tex = Solid(4, 4, {200, 100, 0, 255});
        tex->SetMaker([&made](Texture& t) {
            ++made;
            std::fill(t.mutablePixels32(), t.mutablePixels32() + 16, Color32{200, 100, 0, 255});
        });
        DrawItem item;
        item.texture = tex;
        item.source = {0, 0, 4, 4};
        item.dest = {2, 2, 4, 4};
        item.pivot = {2, 2};
        item.color = {1, 1, 1, 0.6f};
        DrawList list = OneItemList(kW, kH, {0, 0, 255, 255}, item);
        for (int frame = 0; frame < 4; ++frame) {
            canvas.Draw(list);
            const auto shot = canvas.Read({0, 0, kW, kH});
            ASSERT_TRUE(shot);
            EXPECT_TRUE(Near(shot->GetPixel32(3, 3), {120, 60, 102, 255})) << "frame " << frame;
        }
        EXPECT_EQ(made, 0) << "its pixels were not made again";
        EXPECT_EQ(canvas.uploads().uploads, 1u) << "only its own upload";
    }
}

TEST_F(RenderFixture, ParticlesUIImagesAndTextsDraw) {
    // A particle with no sprite of its own is a soft dot: full in its
    // middle, fading to its rim.
    GameObject& fx = scene->CreateObject("Sparkle");
    fx.transform().SetLocalPosition({-3, -5, 0});  // screen (24, 46)
    auto& ps = fx.AddComponent<ParticleSystem>();
    ps.settings().burst = 1;
    ps.settings().speed = 0;
    ps.settings().lifetime = 10;
    ps.settings().startSize = ps.settings().endSize = 2;  // 20 px across
    ps.settings().fade = false;
    ps.settings().color = {1, 1, 0, 1};
    ps.Play();

    // An image with a material: the material's texture and both colours.
    GameObject& framed = Element("Frame", {200, 200}, {200, 200});  // x 10..30, y 10..30
    Image& img = framed.AddComponent<Image>();
    img.material().mainTexture = Solid(2, 2, {255, 255, 255, 255});
    img.material().color = {1, 0, 1, 1};
    img.SetColor({1, 1, 1, 0.5f});
    // A slider's fill shows its value from the left.
    GameObject& bar = Element("Bar", {540, 1000}, {800, 100});  // x 14..94, y 95..105
    Image& fill = bar.AddComponent<Image>();
    fill.SetColor({1, 1, 1, 1});
    auto& slider = bar.AddComponent<Slider>();
    slider.SetMaxValue(4);
    slider.SetFillImage(&fill);
    slider.SetValue(1);  // a quarter: x 14..34
    // A text in its rectangle.
    GameObject& label = Element("Label", {540, 1700}, {1000, 300});  // y 155..185
    Text& text = label.AddComponent<Text>();
    text.SetText("Salon");
    text.SetFontSize(200);
    text.SetColor({1, 1, 1, 1});
    stepper.Step();

    EXPECT_TRUE(Near(renderer.PixelAt(24, 46), {255, 255, 0, 255}, 6)) << "the dot's middle";
    const Color32 rim = renderer.PixelAt(24, 55);
    EXPECT_LT(rim.r, 128) << "the dot fades toward its rim";
    EXPECT_TRUE(Near(renderer.PixelAt(24, 60), kBackground)) << "and ends there";
    EXPECT_TRUE(Near(renderer.PixelAt(20, 20), {128, 0, 191, 255})) << "half magenta";
    EXPECT_TRUE(Near(renderer.PixelAt(30, 100), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(renderer.PixelAt(40, 100), kBackground)) << "past the value";
    int lit = 0, litOutside = 0;
    for (int y = 150; y < 192; ++y) {
        for (int x = 0; x < 108; ++x) {
            const bool bright = renderer.PixelAt(x, y).r > 128;
            (y >= 155 && y < 185 ? lit : litOutside) += bright ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 40) << "glyphs drawn";
    EXPECT_EQ(litOutside, 0) << "inside the text's rectangle";
    text.SetEnabled(false);
    stepper.Step();
    EXPECT_TRUE(Near(renderer.PixelAt(54, 170), kBackground));

    // Scaled with its object, the text shrinks with its box: still one line
    // inside the half-size rectangle (y 162..178), not wrapped onto two.
    text.SetEnabled(true);
    label.transform().SetLocalScale({0.5f, 0.5f, 1});
    stepper.Step();
    int top = 1000, bottom = -1;
    litOutside = 0;
    for (int y = 140; y < 200; ++y) {
        for (int x = 0; x < 108; ++x) {
            if (renderer.PixelAt(x, y).r > 128) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                litOutside += (y < 162 || y > 178 || x < 27 || x > 81) ? 1 : 0;
            }
        }
    }
    EXPECT_GE(bottom, top) << "glyphs drawn";
    EXPECT_LE(bottom - top, 16) << "one line of half-size glyphs";
    EXPECT_EQ(litOutside, 0);
}

// Takes a picture at the end of the frame in which it turned the sprite green.
class Photographer : public Behaviour {
  public:
    explicit Photographer(SpriteRenderer* subject) : subject_(subject) {}
    void Start() override { StartRoutine(Shoot()); }
    std::shared_ptr<Texture> photo;

  private:
    Routine Shoot() {
        co_await WaitForSeconds{0.1};
        subject_->SetColor({0, 1, 0, 1});
        co_await EndOfFrame{};
        photo = engine().services().Get<ScreenCapture>()->CaptureFrame();
    }
    SpriteRenderer* subject_;
};

TEST_F(RenderFixture, ACaptureAtTheEndOfTheFrameHoldsThatFrameWithoutTheBars) {
    renderer.Resize(200, 192);  // canvas 108 wide at x 46
    EXPECT_EQ(engine.screen().canvas, (Rect{46, 0, 108, 192}));
    SpriteRenderer& subject = Put("Subject", Solid(4, 4, {255, 255, 255, 255}), {0, 0, 0});
    auto& cameraman = scene->CreateObject("Camera man").AddComponent<Photographer>(&subject);
    stepper.Step(8);
    ASSERT_TRUE(cameraman.photo);
    EXPECT_EQ(cameraman.photo->width(), 108);
    EXPECT_TRUE(Near(cameraman.photo->GetPixel32(54, 96), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(cameraman.photo->GetPixel32(0, 0), kBackground));
    EXPECT_TRUE(Near(renderer.PixelAt(10, 96), {0, 0, 0, 255})) << "the bars are black";
    EXPECT_TRUE(Near(renderer.PixelAt(100, 96), {0, 255, 0, 255}));
    EXPECT_FALSE(renderer.CaptureRect({500, 500, 10, 10}));
    EXPECT_TRUE(
        engine.log().Contains("Screen capture: the rectangle holds no pixel of the screen"));
}

TEST(HeadlessRendererTest, ACopyNotDrawnForItsFramesIsDroppedAndComesBackWhole) {
    Engine engine;
    headless::HeadlessRenderer::Options options;
    options.width = 108;
    options.height = 192;
    options.canvas.keepUnusedFor = 3;
    headless::HeadlessRenderer renderer(engine, options);
    headless::FrameStepper stepper(engine);
    engine.RegisterScene(0, "Render", RenderFixture::AddCamera);
    engine.LoadScene(0);
    stepper.Step();
    GameObject& o = engine.scene()->CreateObject("Picture");
    auto& r = o.AddComponent<SpriteRenderer>();
    // A picture that can be made again, as rasterised art: its CPU copy
    // goes once the renderer has its own, and comes back when needed.
    auto picture = Solid(4, 4, {255, 0, 0, 255});
    int made = 0;
    picture->SetMaker([&made](Texture& t) {
        ++made;
        std::fill_n(t.mutablePixels32(), 16, Color32{255, 0, 0, 255});
    });
    r.SetSprite(Sprite::Whole(picture, 1));  // x 34..74
    stepper.Step();
    ASSERT_EQ(renderer.canvas().cachedTextures(), 1u);
    EXPECT_TRUE(Near(renderer.PixelAt(54, 96), {255, 0, 0, 255}));
    EXPECT_FALSE(picture->resident()) << "not kept twice";
    EXPECT_EQ(made, 0);

    o.SetActive(false);
    stepper.Step(2);
    EXPECT_EQ(renderer.canvas().cachedTextures(), 1u) << "kept while it may come back soon";
    stepper.Step();
    EXPECT_EQ(renderer.canvas().cachedTextures(), 0u) << "three frames undrawn: dropped";

    o.SetActive(true);
    stepper.Step();
    EXPECT_EQ(renderer.canvas().cachedTextures(), 1u);
    EXPECT_EQ(renderer.uploads().texturesCreated, 2u);
    EXPECT_EQ(renderer.uploads().pixels, 32u) << "uploaded whole again";
    EXPECT_TRUE(Near(renderer.PixelAt(54, 96), {255, 0, 0, 255}));
    EXPECT_EQ(made, 1) << "made again for its upload";

    // Read, it is made again as it was, with nothing new to upload; written,
    // it keeps its pixels from then on.
    ASSERT_FALSE(picture->resident()) << "let go again after its upload";
    EXPECT_EQ(picture->GetPixel32(1, 1), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(made, 2);
    EXPECT_TRUE(picture->pendingUpload().empty());
    picture->SetPixel32(0, 0, {0, 255, 0, 255});
    picture->Apply();
    EXPECT_FALSE(picture->remakeable());
    EXPECT_FALSE(picture->ReleasePixels());
    stepper.Step();
    EXPECT_TRUE(picture->resident());
    EXPECT_EQ(picture->GetPixel32(0, 0), (Color32{0, 255, 0, 255}));
}

// Pixels a backend would send to the GPU itself: the software renderer
// cannot bind a texture for them, so the texture's own pixels (made only
// then, with Texture::Made) go instead, in the colours they are; a write
// makes the texture its pixels alone.
TEST(HeadlessRendererTest, DirectPixelsARendererCannotTakeGoAsTheTexturesOwn) {
    struct Counted final : DirectPixels {
        int asked = 0;
        Outcome SendToBoundTexture(int, int) override {
            ++asked;
            return Outcome::Sent;
        }
    };
    Engine engine;
    headless::HeadlessRenderer renderer(engine, 108, 192);
    headless::FrameStepper stepper(engine);
    engine.RegisterScene(0, "Render", RenderFixture::AddCamera);
    engine.LoadScene(0);
    int made = 0;
    auto picture = Texture::Made(4, 4, [&made](Texture& t) {
        ++made;
        std::fill_n(t.mutablePixels32(), 16, Color32{255, 128, 0, 255});
    });
    const auto direct = std::make_shared<Counted>();
    picture->SetDirectPixels(direct);
    EXPECT_FALSE(picture->resident()) << "nothing held until it is needed";
    EXPECT_EQ(picture->pendingUpload(), (RectInt{0, 0, 4, 4}));
    engine.scene()->CreateObject("Picture").AddComponent<SpriteRenderer>().SetSprite(
        Sprite::Whole(picture, 1));  // x 34..74
    stepper.Step();
    EXPECT_TRUE(Near(renderer.PixelAt(54, 96), {255, 128, 0, 255}));
    EXPECT_EQ(made, 1);
    EXPECT_EQ(direct->asked, 0) << "a software renderer binds no texture";

    picture->SetPixel32(0, 0, {0, 0, 255, 255});
    EXPECT_EQ(picture->directPixels(), nullptr);
}

TEST(HeadlessRendererTest, DrawsOnlyWhenAPictureIsAskedForIfToldSo) {
    Engine engine;
    headless::HeadlessRenderer renderer{engine, 54, 96, /*renderEveryFrame=*/false};
    engine.RegisterScene(0, "Lazy", [](Scene& s) {
        s.CreateObject("Main Camera").AddComponent<Camera>().SetBackgroundColor({1, 0, 0, 1});
    });
    engine.LoadScene(0);
    EXPECT_FALSE(renderer.CaptureFrame()) << "nothing drawn yet";
    headless::FrameStepper(engine).Step(10);
    EXPECT_EQ(renderer.framesDrawn(), 0);
    EXPECT_EQ(renderer.PixelAt(5, 5), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(renderer.framesDrawn(), 1);
}

TEST(HeadlessRendererTest, AMissingFontIsALogLineAndTheRestStillDraws) {
    Engine engine;
    headless::HeadlessRenderer::Options options;
    options.width = 54;
    options.height = 96;
    options.canvas.fontDir = "/nonexistent/fonts";
    headless::HeadlessRenderer renderer{engine, options};
    engine.RegisterScene(0, "NoFont", [](Scene& s) {
        s.CreateObject("Main Camera").AddComponent<Camera>().SetBackgroundColor({1, 0, 0, 1});
        GameObject& label = s.CreateObject("Label");
        label.transform().SetLocalPosition({540, 960, 0});
        label.AddComponent<UIRect>().SetSize({1000, 400});
        label.AddComponent<Text>().SetText("Hello");
    });
    engine.LoadScene(0);
    headless::FrameStepper(engine).Step(3);
    std::size_t said = 0;
    for (const std::string& line : engine.log().Lines()) {
        said += line.starts_with("Text: cannot open the font /nonexistent/fonts/DejaVuSans.ttf");
    }
    EXPECT_EQ(said, 1u) << "said once, not every frame";
    EXPECT_EQ(renderer.PixelAt(27, 48), (Color32{255, 0, 0, 255}));
}

// A text drawn through several sizes looks at each as if drawn at that size
// alone, and the canvas keeps one font open per face, not one per size (a
// title that grows in would otherwise open dozens).
TEST(HeadlessRendererTest, ATextThroughManySizesDrawsAsAtEachAloneWithOneFontPerFace) {
    struct Drawn {
        std::vector<Color32> pixels;
        std::size_t openFonts = 0;
    };
    const auto draw = [](const std::vector<int>& sizes) {
        Engine engine;
        headless::HeadlessRenderer renderer{engine, 108, 192};
        engine.RegisterScene(0, "Sizes", RenderFixture::AddCamera);
        engine.LoadScene(0);
        Text* texts[2] = {};
        for (int i = 0; i < 2; ++i) {
            GameObject& label = engine.scene()->CreateObject("Label");
            label.transform().SetLocalPosition({540, i == 0 ? 1300.0f : 600.0f, 0});
            label.AddComponent<UIRect>().SetSize({1000, 600});
            texts[i] = &label.AddComponent<Text>();
            texts[i]->SetText("Salon");
            texts[i]->SetBold(i == 1);
            texts[i]->SetColor({1, 1, 1, 1});
        }
        for (const int size : sizes) {
            for (Text* text : texts) {
                text->SetFontSize(size);
            }
            headless::FrameStepper(engine).Step();
        }
        const auto shot = renderer.CaptureScreen();
        return Drawn{{shot->pixels32().begin(), shot->pixels32().end()},
                     renderer.canvas().openFonts()};
    };
    const Drawn alone = draw({120});
    const Drawn through = draw({200, 330, 170, 120});
    EXPECT_EQ(through.pixels, alone.pixels);
    EXPECT_NE(draw({200}).pixels, alone.pixels) << "the sizes draw apart";
    EXPECT_EQ(through.openFonts, 2u) << "one regular, one bold";
}

}  // namespace

namespace {

// Every button answers the finger: while held down it and its label draw a
// little smaller and darker about its centre; let go, it is as it was.
TEST_F(RenderFixture, APressedButtonDrawsSmallerAndDarkerUntilItIsLetGo) {
    headless::HeadlessInput input{engine};
    GameObject& b = Element("Play", {540, 960}, {800, 800});  // x 14..94, y 56..136
    b.AddComponent<Image>().SetColor({1, 1, 0, 1});
    Button& button = b.AddComponent<Button>();
    GameObject& label = scene->CreateObject("Label", &b);
    label.AddComponent<UIRect>().SetSize({800, 300});
    Text& text = label.AddComponent<Text>();
    text.SetText("MM");
    text.SetFontSize(260);
    text.SetColor({1, 1, 1, 1});
    stepper.Step();
    const auto picture = [&] {
        std::vector<Color32> p;
        for (int y = 0; y < 192; ++y) {
            for (int x = 0; x < 108; ++x) {
                p.push_back(renderer.PixelAt(x, y));
            }
        }
        return p;
    };
    const std::vector<Color32> released = picture();
    EXPECT_TRUE(Near(renderer.PixelAt(15, 96), {255, 255, 0, 255}));

    input.PointerDown({54, 96});
    stepper.Step();
    EXPECT_TRUE(button.pressed());
    const std::vector<Color32> pressed = picture();
    EXPECT_NE(pressed, released);
    // 0.92 about the centre: x 17..91 now; the edge shows the background.
    EXPECT_TRUE(Near(renderer.PixelAt(15, 96), kBackground));
    EXPECT_TRUE(Near(renderer.PixelAt(20, 96), {199, 199, 0, 255}, 2)) << "shaded by 0.78";
    int whiteBefore = 0, whiteNow = 0;
    for (std::size_t i = 0; i < released.size(); ++i) {
        whiteBefore += released[i].b > 200;
        whiteNow += pressed[i].b > 150;
    }
    EXPECT_GT(whiteBefore, 0) << "the label drew";
    EXPECT_LT(whiteNow, whiteBefore) << "the label shrank with its button";

    input.PointerUp({54, 96});
    stepper.Step();
    EXPECT_FALSE(button.pressed());
    EXPECT_EQ(button.clickCount(), 1);
    EXPECT_EQ(picture(), released) << "let go, the button is as it was";

    // Slid off and let go elsewhere: no click, and the look comes back too.
    input.PointerDown({54, 96});
    stepper.Step();
    input.PointerMove({5, 5});
    stepper.Step();
    input.PointerUp({5, 5});
    stepper.Step();
    EXPECT_EQ(button.clickCount(), 1);
    EXPECT_EQ(picture(), released);
}

}  // namespace
