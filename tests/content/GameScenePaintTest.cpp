// Painting in the real game scene: a colour picked, the brush dragged over
// the face, the colour's layer revealed where the brush went.
#include "GameSceneTest.h"
#include "painting/MovingBrush.h"
#include "platform/ui/UI.h"
#include "platform/world/Camera.h"
#include "platform/world/SpriteRenderer.h"
#include "platform/world/Texture.h"
#include "salon/ColourEntry.h"
#include "salon/MakeupSalonManager.h"

namespace content_test {
namespace {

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

// One stroke of the picked colour from the brush's rest place over the left
// cheek and back along it.
void StrokeOverTheCheek(GameSceneRun& run) {
    const engine::Vec3 centre = run.Find("BlushCollider").transform().position();
    const engine::Vec2 cheek = ScreenOf(run, centre + engine::Vec3{-0.9f, 0, 0});
    const engine::Vec2 across = ScreenOf(run, centre + engine::Vec3{-1.3f, 0.1f, 0});
    run.input.PointerDown(*engine::InputSystem::ScreenPointOf(run.Find("MovingBrush")));
    for (const engine::Vec2 to : {cheek, across, cheek}) {
        for (int i = 0; i < 10; ++i) {
            run.input.FrameBreak();
            run.input.PointerMove(to);
        }
    }
    run.input.FrameBreak();
    run.input.PointerUp(cheek);
    run.stepper.Step(40);
}

// A colour that paints counts as used: painted again after the removal
// cleared its used flag while it stayed picked, it is still covered by the
// next colour brushed over it, after the player has left the category and
// come back.
TEST(GameScenePaintTest, AColourRepaintedAfterTheRemovalIsCoveredByTheNextColour) {
    GameSceneRun run;
    run.EnterSalon();
    run.Tap("BlushButton");
    run.Tap("Blush5Button");
    StrokeOverTheCheek(run);
    run.Tap("RemoveButton");
    ASSERT_EQ(VisibleTexels(run.Find("Blush5Layer")), 0);
    StrokeOverTheCheek(run);  // colour 5 still picked
    ASSERT_GT(VisibleTexels(run.Find("Blush5Layer")), 2000);
    auto& blush5 = run.Get<game::ColourEntry>("Blush5Button");
    EXPECT_TRUE(blush5.UsedThis());

    run.Tap("FardButton");
    run.Tap("BlushButton");
    ASSERT_FALSE(blush5.IsChangingThis());
    run.Tap("Blush3Button");
    StrokeOverTheCheek(run);
    EXPECT_GT(VisibleTexels(run.Find("Blush3Layer")), 2000);
    // Only the stroke's soft rim keeps a share of colour 5, and nowhere more
    // of it than of colour 3.
    const auto* five = run.Find("Blush5Layer").GetComponent<engine::SpriteRenderer>();
    const auto* three = run.Find("Blush3Layer").GetComponent<engine::SpriteRenderer>();
    const auto fivePixels = five->sprite()->texture()->pixels32();
    const auto threePixels = three->sprite()->texture()->pixels32();
    int stronger = 0;
    for (std::size_t i = 0; i < fivePixels.size(); ++i) {
        stronger += fivePixels[i].a > threePixels[i].a;
    }
    EXPECT_EQ(stronger, 0) << "colour 5 shows through colour 3";
    EXPECT_LT(VisibleTexels(run.Find("Blush5Layer")), VisibleTexels(run.Find("Blush3Layer")) / 2);
}

}  // namespace
}  // namespace content_test
