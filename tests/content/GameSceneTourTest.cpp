// A tour of the real game scene: every category's pick list, items put on,
// colours painted. (Kept while the art is worked on.)
#include "GameSceneTest.h"
#include "platform/Camera.h"
#include "platform/SpriteRenderer.h"

namespace content_test {
namespace {

// The input helpers take screen points while the regions are placed in world units, so each brush
// target goes through the scene's main camera. The depth is dropped.
engine::Vec2 ScreenOf(GameSceneRun& run, engine::Vec3 world) {
    return engine::Camera::main(run.scene())->WorldToScreenPoint(world).xy();
}

// One drag of the tool through the points (offsets from the region's centre).
void Brush(GameSceneRun& run, const char* tool, const char* region,
           std::vector<engine::Vec2> offsets) {
    // Offsets are in world units from the region's centre and keep its depth, so {-0.9, 0.05} is a
    // point left of the centre and slightly above it.
    const engine::Vec3 c = run.Find(region).transform().position();
    auto at = [&](engine::Vec2 o) { return ScreenOf(run, c + engine::Vec3{o.x, o.y, 0}); };
    engine::Vec2 from = *engine::InputSystem::ScreenPointOf(run.Find(tool));
    run.input.PointerDown(from);
    for (engine::Vec2 o : offsets) {
        const engine::Vec2 to = at(o);
        // Each leg is eight moves, one to an input frame. Counting from 1 to 8 makes the last move
        // land on the point itself: a leg 80 pixels long moves 10, 20 and so on up to 80.
        for (int i = 1; i <= 8; ++i) {
            run.input.FrameBreak();
            run.input.PointerMove(from + (to - from) * (i / 8.0f));
        }
        // The next leg starts where this one ended, so the stroke has no jumps, and the release
        // after the loop falls on the last point.
        from = to;
    }
    run.input.FrameBreak();
    run.input.PointerUp(from);
    // The events above are only queued; stepping plays them. Four offsets queue 32 moves and get
    // 36 frames, which leaves room for the press and the release.
    run.stepper.Step(static_cast<int>(offsets.size()) * 8 + 4);
}

TEST(GameSceneTourTest, DressedUp) {
    GameSceneRun run;
    run.EnterSalon();
    run.Tap("HairButton");
    run.Tap("Hair3Button");
    run.Tap("CrownsButton");
    run.Tap("Crowns1Button");
    run.Tap("EarringsButton");
    run.Tap("Earrings4Button");
    run.Tap("StikersButton");
    run.Tap("Stickers2Button");
    run.Tap("IrisButton");
    run.Tap("Iris2Button");
    run.Tap("EyebrowsButton");
    run.Tap("Eyebrows2Button");
    run.Keep("items.png");
    run.Tap("FardButton");
    run.Tap("Fards3Button");
    Brush(run, "MovingBrush", "FardsCollider",
          {{-0.9f, 0.05f}, {-0.5f, 0.05f}, {0.5f, 0.05f}, {0.9f, 0.05f}});
    run.Tap("EyelinerButton");
    run.Tap("Eyeliner1Button");
    Brush(run, "MovingBrush", "EyelinerCollider",
          {{-1.3f, 0.05f}, {-0.3f, 0.05f}, {0.3f, 0.05f}, {1.3f, 0.05f}});
    run.Tap("EyelashesButton");
    run.Tap("Eyelashes1Button");
    Brush(run, "MovingBrush", "EyelashesCollider", {{-1.3f, 0}, {-0.3f, 0}, {0.3f, 0}, {1.3f, 0}});
    run.Tap("LipstickButton");
    run.Tap("Lipstick2Button");
    Brush(run, "MovingLipstick", "LipstickCollider",
          {{-0.5f, 0}, {0.5f, 0}, {0.5f, 0.2f}, {-0.5f, -0.2f}});
    run.Tap("GlossButton");
    // Gloss has no colour to pick, so its category button is followed by the stroke at once. The
    // tool is named by its path because the plain name MovingBrush is what the other strokes use.
    Brush(run, "GlossController/MovingBrush", "GlossCollider",
          {{-0.5f, 0}, {0.5f, 0}, {0.5f, 0.2f}, {-0.5f, -0.2f}});
    run.Tap("BlushButton");
    run.Tap("Blush2Button");
    Brush(run, "MovingBrush", "BlushCollider", {{-1.1f, 0}, {-0.7f, 0}, {0.7f, 0}, {1.1f, 0}});
    run.Tap("StonesButton");
    run.Tap("Stones1Button");
    run.stepper.Step(60);
    run.Keep("dressed.png");
    run.Tap("SkintoneButton");
    run.Tap("Skintone3Button");
    Brush(run, "MovingBrush", "SkintoneCollider",
          {{-1, 1}, {1, 1}, {1, 0}, {-1, 0}, {-1, -1}, {1, -1}});
    run.Keep("tone.png");
}

}  // namespace
}  // namespace content_test
