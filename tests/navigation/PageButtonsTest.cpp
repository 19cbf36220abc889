// The table's page buttons and the window's page keys (arrow keys, mouse
// wheel) turn the table exactly as a swipe does: the same pages, sounds and
// clips, through every row of the page table, with the same timing.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "content/GameSceneTest.h"
#include "content/StateDump.h"
#include "navigation/SwipeTableElements.h"

namespace nav_test {
namespace {

using nlohmann::json;

enum class Way { Swipe, Button, Key };

struct Turned {
    int page;
    bool finishPage;
    json sounds;
    json clips;
    friend bool operator==(const Turned&, const Turned&) = default;
};

std::ostream& operator<<(std::ostream& out, const Turned& t) {
    return out << "page " << t.page << (t.finishPage ? " (finish page)" : "") << ", sounds "
               << t.sounds.dump() << ", clips " << t.clips.dump();
}

// Forward through the pages, back to the first, once more back there (the
// first page's own row), forward again and on to the finish page: each of
// the sixteen rows of the page table at least once.
std::vector<bool> Journey() {
    std::vector<bool> forward;
    forward.insert(forward.end(), 7, true);
    forward.insert(forward.end(), 8, false);
    forward.insert(forward.end(), 8, true);
    return forward;
}

std::vector<Turned> Play(Way way) {
    content_test::GameSceneRun run;
    run.EnterSalon();
    auto& navigator = run.Get<game::SwipeTableElements>("SwipeAnimator");
    content::StateDump dump(run.engine);
    dump.Take();
    // Each turn acts in the 17th frame of 76, as GameSceneRun::Swipe does.
    const auto press = [&](engine::Vec2 from, engine::Vec2 to) {
        run.input.PointerDown(from);
        for (int i = 1; i <= 15; ++i) {
            run.input.FrameBreak();
            run.input.PointerMove(from + (to - from) * (i / 15.0f));
        }
        run.input.FrameBreak();
        run.input.PointerUp(to);
        run.stepper.Step(16 + 60);
    };
    std::vector<Turned> seen;
    for (const bool forward : Journey()) {
        switch (way) {
            case Way::Swipe:
                run.Swipe(forward);
                break;
            case Way::Button: {
                const auto at = engine::InputSystem::ScreenPointOf(
                    run.Find(forward ? "PageForwardButton" : "PageBackwardButton"));
                EXPECT_TRUE(at.has_value());
                press(*at, *at);
                break;
            }
            case Way::Key:
                run.stepper.Step(16);
                run.input.PageTurn(forward);
                run.stepper.Step(60);
                break;
        }
        const json state = json::parse(dump.Take());
        seen.push_back(
            {navigator.Page(), navigator.OnFinishPage(), state["sounds"], state["clips"]});
    }
    return seen;
}

TEST(PageButtonsTest, ButtonsAndKeysTurnThePagesExactlyAsSwipes) {
    const std::vector<Turned> swiped = Play(Way::Swipe);
    // The swipes themselves went where the table says.
    std::vector<int> pages;
    for (const Turned& t : swiped) {
        pages.push_back(t.page);
    }
    EXPECT_EQ(pages, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 6, 5, 4, 3, 2,
                                       1, 0, 0, 1, 2, 3, 4, 5, 6, 7, 7}));
    EXPECT_TRUE(swiped.back().finishPage);
    EXPECT_EQ(swiped.back().clips.back()["clip"], "FinishUiAnimation");
    for (const Turned& t : swiped) {
        EXPECT_FALSE(t.clips.empty()) << t;
    }

    for (const Way way : {Way::Button, Way::Key}) {
        const std::vector<Turned> turned = Play(way);
        ASSERT_EQ(turned.size(), swiped.size());
        for (std::size_t i = 0; i < swiped.size(); ++i) {
            EXPECT_EQ(turned[i], swiped[i])
                << (way == Way::Button ? "button" : "key") << ", turn " << i + 1;
        }
    }
}

}  // namespace
}  // namespace nav_test
