// A whole makeover in the real game scene: every painted category painted
// with its own tool over its own region, items put on, sparkles placed, a
// skin tone brushed on; then the replay button takes it all off again.
#include "GameSceneTest.h"
#include "painting/MovingStones.h"
#include "platform/world/Camera.h"
#include "platform/world/SpriteRenderer.h"

namespace content_test {
namespace {

// Any alpha above zero counts, so a texel at alpha 1 weighs as much as an opaque one. The layer
// must exist and carry a renderer with a sprite and texture, since each pointer is followed
// unchecked.
int VisibleTexels(GameSceneRun& run, const char* layer) {
    int n = 0;
    for (engine::Color32 c :
         run.Find(layer).GetComponent<engine::SpriteRenderer>()->sprite()->texture()->pixels32()) {
        n += c.a > 0;
    }
    return n;
}

const std::vector<engine::Vec2> kAcrossTheEyes{
    {-1.3f, 0.05f}, {-0.4f, 0.05f}, {0.4f, 0.05f}, {1.3f, 0.05f}};
// The last leg falls from 0.15 above the centre to 0.15 below it, so the stroke slants across the
// lips instead of retracing its first line.
const std::vector<engine::Vec2> kAcrossTheLips{
    {-0.5f, 0}, {0.5f, 0}, {0.5f, 0.15f}, {-0.5f, -0.15f}};

TEST(GameSceneMakeoverTest, EveryCategoryPaintsAndTheReplayTakesItAllOff) {
    GameSceneRun run;
    run.EnterSalon();
    struct Paint {
        const char* category;
        const char* colour;  // "" for the gloss, which has none
        const char* tool;
        const char* region;
        std::vector<engine::Vec2> stroke;
        const char* layer;
    };
    // Both the eyeliner and the glitter row pick a button called Eyeliner with a number, so the
    // parent in the path says which one is meant.
    const Paint paints[] = {
        {"FardButton", "Fards3Button", "MovingBrush", "FardsCollider", kAcrossTheEyes,
         "Fards3Layer"},
        {"EyelinerButton", "EyelinerPage1/Eyeliner7Button", "MovingBrush", "EyelinerCollider",
         kAcrossTheEyes, "Eyeliner7Layer"},
        {"GlitterButton", "EyelinersGlitterController/Eyeliner2Button", "MovingBrush",
         "EyelinerCollider", kAcrossTheEyes, "Glitter2Layer"},
        {"EyelashesButton", "Eyelashes1Button", "MovingBrush", "EyelashesCollider", kAcrossTheEyes,
         "Eyelashes1Layer"},
        {"LipstickButton", "Lipstick2Button", "MovingLipstick", "LipstickCollider", kAcrossTheLips,
         "Lipstick2Layer"},
        {"GlossButton", "", "MovingBrush", "GlossCollider", kAcrossTheLips, "Gloss"},
        {"BlushButton",
         "Blush2Button",
         "MovingBrush",
         "BlushCollider",
         {{-1.1f, 0}, {-0.7f, 0}, {0.7f, 0}, {1.1f, 0}},
         "Blush2Layer"},
        {"SkintoneButton",
         "Skintone3Button",
         "MovingBrush",
         "SkintoneCollider",
         {{-1, 1}, {1, 1}, {1, 0}, {-1, 0}},
         "Skintone3Layer"},
    };
    for (const Paint& p : paints) {
        // A failed assertion inside Tap leaves only Tap and the loop goes on; the trace ties such
        // a failure to its row.
        SCOPED_TRACE(p.layer);
        run.Tap(p.category);
        if (*p.colour != '\0') {
            run.Tap(p.colour);
        }
        // The drag is queued as eight moves per point, then played out: four points give 4 * 8 + 4
        // = 36 frames, so the paint is down before it is counted.
        Brush(run, p.tool, p.region, p.stroke);
        EXPECT_GT(VisibleTexels(run, p.layer), 150);
    }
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
    run.Tap("StonesButton");
    run.Tap("Stones1Button");
    run.Tap("Stones3Button");
    // Each Tap steps only three frames after landing, so the last items get more time here.
    run.stepper.Step(60);
    EXPECT_EQ(run.scene().FindObjectsOfType<game::MovingStones>().size(), 2u);
    run.Keep("made-up.png");

    // Replay: the face is clean again, but for the painted skin tone.
    run.Tap("ReplayButton");
    run.stepper.Step(60);
    for (const Paint& p : paints) {
        // The view compares characters; a bare != on two const char* would compare addresses.
        if (std::string_view(p.layer) != "Skintone3Layer") {
            EXPECT_EQ(VisibleTexels(run, p.layer), 0) << p.layer;
        }
    }
    EXPECT_GT(VisibleTexels(run, "Skintone3Layer"), 0);
    EXPECT_TRUE(run.scene().FindObjectsOfType<game::MovingStones>().empty());
    // Find dereferences its result, so the Crowns object itself must outlive the replay and only
    // its sprite be gone.
    EXPECT_EQ(run.Find("Crowns").GetComponent<engine::SpriteRenderer>()->sprite(), nullptr);
}

}  // namespace
}  // namespace content_test
