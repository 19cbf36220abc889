// Paging through the blush pick list, and through the other long lists.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "navigation/PickListButtonsScroll.h"
#include "platform/core/Engine.h"
#include "platform/headless/FrameStepper.h"
#include "platform/ui/Animation.h"
#include "salon/MakeupSalonManager.h"

using game::PickListButtonsScroll;

namespace {

// Gives each test a blush list with the pager's clips, the salon state and a started pager,
// leaving it to tap and then read the page number and the clip history. The stepper is constructed
// from the engine, so the engine has to be declared first.
struct PagerFixture : ::testing::Test {
    engine::Engine engine;
    engine::headless::FrameStepper stepper{engine};
    game::MakeupSalonManager* salon = nullptr;
    PickListButtonsScroll* pager = nullptr;
    engine::Animation* scroll = nullptr;

    void SetUp() override {
        engine.RegisterScene(0, "Salon", [](engine::Scene&) {});
        engine.LoadScene(0);
        engine::Scene& s = *engine.scene();
        salon = &s.CreateObject("MakeupSalonManager").AddComponent<game::MakeupSalonManager>();
        engine::GameObject& list = s.CreateObject("BlushPickButtons");
        scroll = &list.AddComponent<engine::Animation>();
        for (std::string_view name : PickListButtonsScroll::kClipNames) {
            auto clip = std::make_shared<engine::AnimationClip>();
            clip->name = std::string(name);
            clip->length = 0.4f;
            scroll->AddClip(clip);
        }
        pager = &s.CreateObject("PickListButtonsScroll").AddComponent<PickListButtonsScroll>();
        pager->_makeupSalonManager = salon;
        pager->_scrollButtonsAnimator = scroll;
        pager->SetPageNumber(2);  // the start step puts it on the first page
        // The fields are wired before this frame, whose start step takes the page number from 2 to
        // 0.
        stepper.Step();
        // The pager moves only while its own category is being changed, so the tests that expect
        // movement need this flag.
        salon->SetIsChanging(game::Category::Blush, true);
    }
};

TEST_F(PagerFixture, EachTapMovesOnePageWithItsClipAndStopsAtBothEnds) {
    EXPECT_EQ(pager->PageNumber(), 0);
    // One tap per row. The number in a clip's name is the target page counted from one: up from 0
    // goes to page 1 and plays Blush2PageDownAnimation, down from 1 goes to page 0 and plays
    // Blush1PageUpAnimation. The last two rows start outside pages 0 to 2, where a tap further out
    // must neither play a clip nor pull the number back into range.
    struct Row {
        int from;
        bool upper;
        const char* clip;  // "" for none
        int to;
    };
    const Row rows[] = {
        {0, true, "Blush2PageDownAnimation", 1},
        {1, true, "Blush3PageDownAnimation", 2},
        {2, true, "", 2},
        {2, false, "Blush2PageUpAnimation", 1},
        {1, false, "Blush1PageUpAnimation", 0},
        {0, false, "", 0},
        {5, true, "", 5},
        {-1, false, "", -1},
    };
    for (const Row& r : rows) {
        // Clips from earlier rows would otherwise still be in the history compared below.
        scroll->ClearHistory();
        pager->SetPageNumber(r.from);
        r.upper ? pager->UpperPage() : pager->DownPage();
        const std::vector<std::string> played =
            *r.clip ? std::vector<std::string>{r.clip} : std::vector<std::string>{};
        EXPECT_EQ(scroll->history(), played) << (r.upper ? "up" : "down") << " from " << r.from;
        EXPECT_EQ(pager->PageNumber(), r.to) << (r.upper ? "up" : "down") << " from " << r.from;
    }
}

// No frame is stepped between the taps, so the first clip has had no time to run; the page number
// must already be 1 for the second tap to reach 2.
TEST_F(PagerFixture, TwoQuickTapsDoNotWaitForTheClip) {
    pager->UpperPage();
    pager->UpperPage();
    EXPECT_EQ(scroll->history(),
              (std::vector<std::string>{"Blush2PageDownAnimation", "Blush3PageDownAnimation"}));
    EXPECT_EQ(pager->PageNumber(), 2);
}

TEST_F(PagerFixture, WithAnotherCategoryPickedNothingMoves) {
    salon->SetIsChanging(game::Category::Blush, false);
    salon->SetIsChanging(game::Category::Iris, true);
    for (int page : {0, 1, 2}) {
        pager->SetPageNumber(page);
        pager->UpperPage();
        pager->DownPage();
        EXPECT_EQ(pager->PageNumber(), page);
    }
    // A tap up and then down could end on the page it began with, so the empty history is what
    // shows that neither tap did anything.
    EXPECT_TRUE(scroll->history().empty());
}

// A long colour list's own pager: two pages, clips named after its
// buttons, only while its category is being changed, and back on its first
// page whenever its list is shown again.
TEST(ListPagerTest, ALongListPagesBehindItsOwnCategoryAndStartsOverWhenShown) {
    engine::Engine engine;
    engine::headless::FrameStepper stepper{engine};
    engine.RegisterScene(0, "Salon", [](engine::Scene&) {});
    engine.LoadScene(0);
    engine::Scene& s = *engine.scene();
    auto* salon = &s.CreateObject("MakeupSalonManager").AddComponent<game::MakeupSalonManager>();
    engine::GameObject& list = s.CreateObject("EyelashesPickButtons");
    auto* scroll = &list.AddComponent<engine::Animation>();
    // The pager's object is made under the list's, so that switching the list off and on reaches
    // it too.
    auto* pager = &s.CreateObject("EyelashesPickListButtonsScroll", &list)
                       .AddComponent<PickListButtonsScroll>(game::Category::Eyelashes, 2);
    EXPECT_EQ(pager->ClipNames(), (std::vector<std::string>{"Eyelashes2PageDownAnimation",
                                                            "Eyelashes1PageUpAnimation"}));
    for (const std::string& name : pager->ClipNames()) {
        auto clip = std::make_shared<engine::AnimationClip>();
        clip->name = name;
        clip->length = 0.4f;
        scroll->AddClip(clip);
    }
    pager->_makeupSalonManager = salon;
    pager->_scrollButtonsAnimator = scroll;
    stepper.Step();

    salon->SetIsChanging(game::Category::Blush, true);
    pager->UpperPage();
    EXPECT_EQ(pager->PageNumber(), 0) << "the blush is being changed, not the lashes";
    salon->SetIsChanging(game::Category::Eyelashes, true);
    pager->UpperPage();
    pager->UpperPage();  // the last page: nothing
    EXPECT_EQ(pager->PageNumber(), 1);
    pager->DownPage();
    pager->DownPage();  // the first page: nothing
    // The taps at either end add no clip, and neither did the one made while only the blush was
    // being changed.
    EXPECT_EQ(scroll->history(), (std::vector<std::string>{"Eyelashes2PageDownAnimation",
                                                           "Eyelashes1PageUpAnimation"}));
    // Leaves page 0 first, as a reset could not be seen from there. No frame is stepped after the
    // list is shown again, so the reset has to come with the activation itself.
    pager->UpperPage();
    list.SetActive(false);
    list.SetActive(true);
    EXPECT_EQ(pager->PageNumber(), 0) << "shown again on its first page";
}

}  // namespace
