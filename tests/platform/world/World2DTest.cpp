// Textures, colliders and the point query, the camera, clips.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/headless/FrameStepper.h"
#include "platform/ui/Animation.h"
#include "platform/world/BoxCollider2D.h"
#include "platform/world/Camera.h"
#include "platform/world/Physics2D.h"
#include "platform/world/PointerArea.h"
#include "platform/world/SpriteRenderer.h"
#include "platform/world/Texture.h"

using namespace engine;

namespace {

// Exercises the world layer in two ways: the texture tests use bare Texture and PixelBuffer
// objects, while the rest run inside a fixture that loads an empty scene and lets each test fill
// it. No test steps a frame itself, so collider queries are asked directly and clips move on
// through Advance. Pixel writes pass through two stages: they first grow a changed rectangle, then
// Apply makes it due for upload, and taking the upload empties it.
TEST(TextureTest, TracksTheRectangleChangedSinceTheLastApply) {
    Texture tex(64, 32);
    EXPECT_EQ(tex.TakePendingUpload(), (RectInt{0, 0, 64, 32})) << "first upload is whole";
    for (int y = 5; y < 15; ++y) {
        for (int x = 20; x < 30; ++x) {
            tex.SetPixel(x, y, {1, 0, 0, 1});
        }
    }
    // The loops write x 20 to 29 and y 5 to 14, so the size is 29 - 20 + 1 = 10 by 14 - 5 + 1 =
    // 10.
    EXPECT_EQ(tex.changedSinceApply(), (RectInt{20, 5, 10, 10}));
    EXPECT_TRUE(tex.pendingUpload().empty()) << "nothing is due before Apply";
    tex.Apply();
    EXPECT_EQ(tex.TakePendingUpload(), (RectInt{20, 5, 10, 10}));
    EXPECT_TRUE(tex.TakePendingUpload().empty());
    tex.SetPixel(-1, 3, {1, 1, 1, 1});  // outside: ignored
    // Column 64 is the first past the width; neither this write nor the one at -1 may widen the
    // rectangle.
    tex.SetPixel(64, 3, {1, 1, 1, 1});
    tex.Apply();
    EXPECT_TRUE(tex.TakePendingUpload().empty());
}

TEST(TextureTest, EightBitChannelsRoundTripThroughFloatsExactly) {
    Texture tex(256, 1);
    for (int v = 0; v < 256; ++v) {
        const auto c = static_cast<std::uint8_t>(v);
        tex.SetPixel32(v, 0, {c, c, c, c});
    }
    std::vector<Color> floats = tex.GetPixels();
    // Going back to bytes must not lose a step: truncating a value just under v would give v - 1.
    tex.SetPixels(floats);
    for (int v = 0; v < 256; ++v) {
        EXPECT_EQ(tex.GetPixel32(v, 0).a, v);
    }
}

TEST(TextureTest, ImagesAreFlippedIntoBottomUpLayout) {
    PixelBuffer img(2, 2);
    img.At(0, 0)[0] = 255;  // top-left red
    img.At(0, 0)[3] = 255;
    auto tex = Texture::FromPixels(img);
    // Image row 0 is the top and texture row 0 the bottom, so with height 2 the red pixel lands at
    // y = 2 - 1 - 0 = 1.
    EXPECT_EQ(tex->GetPixel32(0, 1), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(tex->GetPixel32(0, 0), (Color32{0, 0, 0, 0}));
    EXPECT_EQ(tex->ToPixelBuffer().rgba, img.rgba);
}

struct WorldFixture : ::testing::Test {
    Engine engine;
    // Declared after the engine because its initialiser takes a reference to it.
    headless::FrameStepper stepper{engine};
    Scene* scene = nullptr;
    void SetUp() override {
        engine.RegisterScene(0, "World", [](Scene&) {});
        engine.LoadScene(0);
        scene = engine.scene();
    }
    // The tag doubles as the object's name, so a hit can be told by its collider's tag.
    BoxCollider2D& Box(const std::string& tag, Vec3 pos, Vec2 size) {
        GameObject& o = scene->CreateObject(tag);
        o.SetTag(tag);
        o.transform().SetLocalPosition(pos);
        auto& box = o.AddComponent<BoxCollider2D>();
        box.SetSize(size);
        return box;
    }
};

TEST_F(WorldFixture, PointQueryFindsTheFirstEnabledBoxContainingThePointEdgesIncluded) {
    BoxCollider2D& blush = Box("Blush", {0, 0, 0}, {2, 2});
    BoxCollider2D& lips = Box("Lipstick", {0, 0, 0}, {4, 4});
    // Blush spans -1 to 1 and Lipstick -2 to 2 on both axes. Where they overlap, the box created
    // first wins; a null tag means a miss.
    struct Case {
        Vec2 point;
        const char* tag;
    } cases[] = {{{0, 0}, "Blush"},       {{1, 1}, "Blush"},    {{-1, -1}, "Blush"},
                 {{1.5f, 0}, "Lipstick"}, {{2, 2}, "Lipstick"}, {{2.01f, 0}, nullptr}};
    for (const Case& c : cases) {
        RaycastHit2D hit = Physics2D::Raycast(*scene, c.point);
        if (c.tag == nullptr) {
            EXPECT_FALSE(hit) << c.point.x;
        } else {
            // Must stop the test on a miss, since the next line dereferences the collider.
            ASSERT_TRUE(hit) << c.point.x;
            EXPECT_EQ(hit.collider->tag(), c.tag);
            EXPECT_EQ(hit.point, c.point);
        }
    }
    blush.SetEnabled(false);
    EXPECT_EQ(Physics2D::Raycast(*scene, {0, 0}).collider, &lips);
    lips.gameObject().SetActive(false);
    EXPECT_FALSE(Physics2D::Raycast(*scene, {0, 0}));
}

TEST_F(WorldFixture, PointerAreasAreNeverHitByThePointQuery) {
    GameObject& brush = scene->CreateObject("Brush");
    // The area covers the origin, so the miss comes from the component's type, not its position.
    brush.AddComponent<PointerArea>().SetSize({5, 5});
    EXPECT_FALSE(Physics2D::Raycast(*scene, {0, 0}));
}

TEST_F(WorldFixture, ColliderBoundsFollowTheTransform) {
    BoxCollider2D& box = Box("Fard", {3, 1, 0}, {2, 1});
    box.gameObject().transform().SetLocalScale({2, 2, 1});
    box.SetOffset({0.5f, 0});
    const Bounds2D b = box.bounds();
    // Scale applies to offset and size alike: the centre is 3 + 0.5 * 2 = 4 and the half width 2 *
    // 2 / 2 = 2, giving 2 to 6.
    EXPECT_FLOAT_EQ(b.min.x, 3 + 1 - 2);
    EXPECT_FLOAT_EQ(b.max.x, 3 + 1 + 2);
    EXPECT_FLOAT_EQ(b.min.y, 0);
    EXPECT_FLOAT_EQ(b.max.y, 2);
}

TEST_F(WorldFixture, ScreenToWorldAtADistanceInFrontOfTheCamera) {
    GameObject& camObj = scene->CreateObject("Main Camera");
    camObj.SetTag("MainCamera");
    camObj.transform().SetLocalPosition({0, 0, -10});
    Camera& cam = camObj.AddComponent<Camera>();
    ASSERT_EQ(Camera::main(*scene), &cam);
    // The third component is the distance from the camera: -10 + 11 = 1.
    const Vec3 centre = cam.ScreenToWorldPoint({540, 960, 11});
    EXPECT_NEAR(centre.x, 0, 1e-5);
    EXPECT_NEAR(centre.y, 0, 1e-5);
    EXPECT_NEAR(centre.z, 1, 1e-5);
    const Vec3 corner = cam.ScreenToWorldPoint({1080, 1920, 11});
    // The corner is 540 by 960 pixels from the centre, at 100 pixels a unit.
    EXPECT_NEAR(corner.x, 5.4, 1e-4);
    EXPECT_NEAR(corner.y, 9.6, 1e-4);
    const Vec3 back = cam.WorldToScreenPoint(corner);
    EXPECT_NEAR(back.x, 1080, 1e-2);
    EXPECT_NEAR(back.y, 1920, 1e-2);
}

TEST_F(WorldFixture, ClipsSampleAtFractionalTimesReplaceAndRecordHistory) {
    GameObject& girl = scene->CreateObject("Girl");
    GameObject& eyes = scene->CreateObject("Eyes", &girl);
    auto& anim = girl.AddComponent<Animation>();
    auto slide = std::make_shared<AnimationClip>();
    slide->name = "Slide";
    slide->length = 1;
    slide->tracks.push_back({"Eyes", AnimatedProperty::PositionX, {{0, 0}, {1, 10}}});
    int events = 0;
    slide->events.push_back({0.5f, [&](GameObject&) { ++events; }});
    auto blink = std::make_shared<AnimationClip>();
    blink->name = "Blink";
    blink->length = 0.5f;
    blink->tracks.push_back({"Eyes", AnimatedProperty::Active, {{0, 0}, {0.25f, 1}}});
    anim.AddClip(slide);
    anim.AddClip(blink);
    anim.SetDefaultClip("Slide");

    ASSERT_TRUE(anim.Play());
    anim.Advance(0.25f);
    EXPECT_FLOAT_EQ(eyes.transform().localPosition().x, 2.5f);
    EXPECT_EQ(events, 0);
    // Time goes from 0.25 to 0.75, so the event at 0.5 fires once though no sample lands on it.
    anim.Advance(0.5f);
    EXPECT_FLOAT_EQ(eyes.transform().localPosition().x, 7.5f);
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(anim.Play("Blink"));
    // Play samples the clip at time 0 at once, so Eyes is hidden before any Advance.
    EXPECT_FALSE(eyes.activeSelf());
    EXPECT_TRUE(anim.IsPlaying("Blink"));
    // Steps past the 0.5 length; the last key's value must still be applied before the clip stops.
    anim.Advance(1.0f);
    EXPECT_TRUE(eyes.activeSelf());
    EXPECT_FALSE(anim.isPlaying()) << "a clip that is not looped stops at its end";
    EXPECT_FLOAT_EQ(eyes.transform().localPosition().x, 7.5f)
        << "the replaced clip no longer moves it";
    EXPECT_FALSE(anim.Play("Missing"));
    anim.Play("Slide");
    anim.Stop();
    // Play records the name when it starts a clip, so the failed "Missing" leaves no entry.
    EXPECT_EQ(anim.history(), (std::vector<std::string>{"Slide", "Blink", "Slide"}));
    EXPECT_TRUE(engine.log().Contains("Animation on Girl has no clip \"Missing\""));
}

}  // namespace
