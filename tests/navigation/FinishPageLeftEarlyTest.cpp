// The finish page left within 1.2 s of its coming in, in the real game scene:
// with the menu group folded, the finish page brings the menu back and hides
// the remove, replay and photo buttons 1.2 s later. The back button, or the
// home button, pressed before then brings them back, and the late hiding
// must not take them away again.
#include <functional>

#include "content/GameSceneTest.h"
#include "navigation/SwipeTableElements.h"
#include "platform/ui/Animation.h"

namespace nav_test {
namespace {

using content_test::GameSceneRun;

struct LeaveCase {
    const char* name;
    const char* button;
};

class FinishPageLeftEarlyTest : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(FinishPageLeftEarlyTest, TheButtonsComeBackAndStay) {
    GameSceneRun run;
    run.EnterSalon();
    run.Tap("MenuButton");  // folds the menu group
    run.stepper.Step(70);   // its one-second lock is over
    auto& navigator = run.Get<game::SwipeTableElements>("SwipeAnimator");
    engine::Animation& buttons = *navigator._backMenuButtonsAnimation;
    buttons.ClearHistory();

    run.Tap("FotoButton");
    run.stepper.RunUntil([&] { return navigator.OnFinishPage(); }, 60);
    ASSERT_TRUE(navigator.OnFinishPage());
    const double finishAt = run.engine.time().time();
    run.Tap(GetParam().button);
    ASSERT_LT(run.engine.time().time() - finishAt, 1.2) << "left after the hiding was due";
    ASSERT_FALSE(buttons.history().empty());
    EXPECT_EQ(buttons.history().back(), "VisibleButtons");

    run.stepper.Step(120);  // well past the hiding's 1.2 s
    EXPECT_EQ(buttons.history(), (std::vector<std::string>{"VisibleButtons"}));
    // The column is in its place on the left edge, not slid away.
    EXPECT_EQ(run.Find("BackMenuButtonsAnimation").transform().localPosition().x, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(BackOrHome, FinishPageLeftEarlyTest,
                         ::testing::Values(LeaveCase{"Back", "BackButton"},
                                           LeaveCase{"Home", "HomeButton"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nav_test
