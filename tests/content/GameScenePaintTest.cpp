// Painting in the real game scene: a colour picked, the brush dragged over
// the face, the colour's layer revealed where the brush went.
#include "GameSceneTest.h"
#include "painting/MovingBrush.h"
#include "platform/Camera.h"
#include "platform/SpriteRenderer.h"
#include "platform/Texture.h"
#include "platform/UI.h"
#include "salon/ColourEntry.h"
#include "salon/MakeupSalonManager.h"

namespace content_test {
namespace {

int VisibleTexels(engine::GameObject& layer) {
    const auto* renderer = layer.GetComponent<engine::SpriteRenderer>();
    int n = 0;
    for (const engine::Color32& c : renderer->sprite()->texture()->pixels32()) {
        n += c.a > 0;
    }
    return n;
}

engine::Vec2 ScreenOf(GameSceneRun& run, engine::Vec3 world) {
    return engine::Camera::main(run.scene())->WorldToScreenPoint(world).xy();
}

TEST(GameScenePaintTest, BlushColourFiveBrushedOverTheCheekShowsOnItsLayer) {
    GameSceneRun run;
    run.EnterSalon();
    run.Tap("BlushButton");
    ASSERT_TRUE(
        run.Get<game::MakeupSalonManager>("MakeupSalonManager").IsChanging(game::Category::Blush));
    // Colour 5 is on the first page of the blush list.
    run.Tap("Blush5Button");
    ASSERT_TRUE(run.Get<game::ColourEntry>("Blush5Button").IsChangingThis());

    engine::GameObject& region = run.Find("BlushCollider");
    const engine::Vec3 centre = region.transform().position();
    // The left cheek lies a quarter of the region's width left of its centre.
    const engine::Vec2 cheek = ScreenOf(run, centre + engine::Vec3{-0.9f, 0, 0});
    const engine::Vec2 across = ScreenOf(run, centre + engine::Vec3{-1.3f, 0.1f, 0});
    ASSERT_TRUE(run.input.Drag(run.Find("MovingBrush"), cheek, 20));
    run.stepper.Step(23);
    run.input.Drag(cheek, across, 10);
    run.stepper.Step(13);

    run.Keep("painted.png");
    EXPECT_GT(VisibleTexels(run.Find("Blush5Layer")), 2000);
    for (int n : {1, 4, 6, 13}) {
        EXPECT_EQ(VisibleTexels(run.Find("Blush" + std::to_string(n) + "Layer")), 0) << n;
    }
    // The brush went back to its rest place.
    EXPECT_FALSE(run.Get<game::MovingBrush>("MovingBrush").IsUsingBrush());
}

}  // namespace
}  // namespace content_test
