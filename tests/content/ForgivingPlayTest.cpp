// What a child meets in the first minutes, in the real game scene: the tool
// that cannot paint yet answers, the pick list shown is always the page's,
// and a gem let go off the face flies back to its slot.
#include <string>

#include "GameSceneTest.h"
#include "navigation/SwipeTableElements.h"
#include "navigation/TableButtonsManager.h"
#include "painting/MovingBrush.h"
#include "painting/MovingStones.h"
#include "platform/ui/Animation.h"
#include "platform/ui/UI.h"
#include "platform/world/Camera.h"
#include "platform/world/SpriteRenderer.h"
#include "salon/MakeupSalonManager.h"

namespace content_test {
namespace {

// A drag of an object to a screen point over `frames` frames, let go there.
void DragTo(GameSceneRun& run, const char* object, engine::Vec2 to, int frames = 12) {
    const engine::Vec2 from = *engine::InputSystem::ScreenPointOf(run.Find(object));
    run.input.PointerDown(from);
    for (int i = 1; i <= frames; ++i) {
        run.input.FrameBreak();
        run.input.PointerMove(from + (to - from) * (static_cast<float>(i) / frames));
    }
    run.input.FrameBreak();
    run.input.PointerUp(to);
    run.stepper.Step(frames + 3);
}

bool Played(engine::Animation& animation, std::string_view clip) {
    for (const std::string& c : animation.history()) {
        if (c == clip) {
            return true;
        }
    }
    return false;
}

TEST(ForgivingPlayTest, ABrushWithNoColourWigglesSoundsAndPulsesThePalette) {
    GameSceneRun run;
    run.EnterSalon();
    run.Tap("BlushButton");
    auto& brush = run.Get<game::MovingBrush>("MovingBrush");
    auto& animation = *brush.gameObject().GetComponent<engine::Animation>();
    engine::GameObject& list = run.Find("BlushPickButtons");
    const engine::Vec3 scale = list.transform().localScale();
    const engine::Vec2 cheek = ScreenOf(run, run.Find("BlushCollider").transform().position());
    animation.ClearHistory();
    run.mixer.TakePlayedClips();

    const engine::Vec2 from = *engine::InputSystem::ScreenPointOf(brush.gameObject());
    run.input.PointerDown(from);
    run.input.FrameBreak();
    run.input.PointerMove(cheek);
    run.stepper.Step(10);
    EXPECT_TRUE(Played(animation, game::BrushTool::kCannotPaintClip));
    EXPECT_EQ(run.mixer.TakePlayedClips(), std::vector<std::string>{"side"}) << "once a drag";
    EXPECT_GT(list.transform().localScale().x, scale.x) << "the palette pulses";
    run.input.PointerUp(cheek);
    run.stepper.Step(40);
    EXPECT_EQ(list.transform().localScale(), scale) << "and settles";
    EXPECT_FALSE(brush.IsUsingBrush());

    // A colour chosen, the tip shows it.
    engine::GameObject& tip = run.Find("MovingBrush/TipColour");
    EXPECT_FALSE(tip.activeSelf());
    run.Tap("Blush4Button");
    ASSERT_TRUE(tip.activeSelf());
    EXPECT_EQ(tip.GetComponent<engine::SpriteRenderer>()->color(),
              run.Get<engine::Image>("Blush4Button").color());
    animation.ClearHistory();
    DragTo(run, "MovingBrush", cheek);
    EXPECT_FALSE(Played(animation, game::BrushTool::kCannotPaintClip)) << "armed, it paints";

    // Another category disarms the brush: no colour on its tip.
    run.Tap("IrisButton");
    EXPECT_FALSE(tip.activeSelf());
}

// Every pick list opened, then the table turns, the replay or home then
// play: a list still shown belongs to the page the table shows, and the
// eraser then takes nothing off.
TEST(ForgivingPlayTest, ThePickListShownIsAlwaysThePages) {
    struct Leave {
        const char* name;
        void (*leave)(GameSceneRun&);
    };
    const Leave leaves[] = {
        {"page turn",
         [](GameSceneRun& r) {
             const auto page = r.Get<game::SwipeTableElements>("SwipeAnimator").Page();
             r.Swipe(page < 7);
         }},
        {"replay",
         [](GameSceneRun& r) {
             r.Tap("ReplayButton");
             r.stepper.Step(60);
         }},
        {"home then play",
         [](GameSceneRun& r) {
             r.Tap("HomeButton");
             r.stepper.Step(90);
             r.Tap("StartButton");
             r.stepper.Step(60);
         }},
    };
    for (const Leave& leave : leaves) {
        GameSceneRun run;
        run.EnterSalon();
        auto& salon = run.Get<game::MakeupSalonManager>("MakeupSalonManager");
        auto& navigator = run.Get<game::SwipeTableElements>("SwipeAnimator");
        for (const game::CategoryRow& row : game::kCategories) {
            engine::GameObject* list = salon._pickButtons[row.category];
            if (list == nullptr) {
                continue;  // the gloss has none
            }
            SCOPED_TRACE(std::string(leave.name) + ", " + std::string(row.buttonField));
            run.Tap(game::ObjectNameOf(row.buttonField));
            run.stepper.Step(30);
            ASSERT_TRUE(list->activeInHierarchy());
            leave.leave(run);
            for (const game::CategoryRow& other : game::kCategories) {
                engine::GameObject* shown = salon._pickButtons[other.category];
                if (shown != nullptr && shown->activeInHierarchy()) {
                    EXPECT_EQ(game::TableButtonsManager::PageOf(other.category), navigator.Page())
                        << other.panelField << " is open beside another page";
                }
            }
            run.mixer.TakePlayedClips();
            run.Tap("RemoveButton");
            const auto sounds = run.mixer.TakePlayedClips();
            EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "remove"), 0)
                << "the eraser sounded with nothing to take off";
        }
    }
}

TEST(ForgivingPlayTest, AGemLetGoOffTheFaceFliesBackToItsSlot) {
    GameSceneRun run;
    run.EnterSalon();
    run.Tap("StonesButton");
    run.Tap("Stones1Button");
    run.stepper.Step(30);
    auto gems = run.scene().FindObjectsOfType<game::MovingStones>();
    ASSERT_EQ(gems.size(), 1u);
    game::MovingStones& gem = *gems[0];
    const engine::Vec3 slot = gem.transform().position();

    // Off the face, down on the dress: back to its slot.
    DragTo(run, "SpawnSparkle", run.engine.screen().CanvasToScreen({540, 500}));
    EXPECT_TRUE(gem.flyingBack());
    run.stepper.Step(static_cast<int>(game::MovingStones::kFlyBackSeconds * 60) + 2);
    EXPECT_FALSE(gem.flyingBack());
    EXPECT_NEAR(gem.transform().position().x, slot.x, 1e-4);
    EXPECT_NEAR(gem.transform().position().y, slot.y, 1e-4);

    // On the cheek it stays where it is let go.
    const engine::Vec3 cheek = run.Find("BlushCollider").transform().position();
    DragTo(run, "SpawnSparkle", ScreenOf(run, cheek));
    run.stepper.Step(30);
    EXPECT_FALSE(gem.flyingBack());
    EXPECT_NEAR(gem.transform().position().x, cheek.x, 0.05);
    EXPECT_NEAR(gem.transform().position().y, cheek.y, 0.05);
}

}  // namespace
}  // namespace content_test
