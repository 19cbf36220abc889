// The table's photo button: the page's slide-away clip, the brushes put away
// at once, the finish page 0.3 s later, and swiping off until the back button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "navigation/FinishPageFixture.h"

using nav_test::FinishScene;
using nav_test::kBrushes;
using nav_test::kGlitter;
using Strings = std::vector<std::string>;

namespace {

TEST(FinishPageTest, ThePhotoButtonOnPage3SlidesItAwayAndShowsTheFinishPageLater) {
    FinishScene s;
    s.StartPlaying();
    s.nav->SetPage(3);
    s.RaiseAllBrushes();
    s.salon->SetIsChanging(game::Category::Eyeliner, true);
    s.DisableCategoryButtons();
    const std::size_t mark = s.Sounds().size();

    s.fotoButton->Click();

    EXPECT_EQ(s.foto->_finishPagesAnimator->history(), Strings{"Page4FotoAnimation"});
    EXPECT_EQ(s.nav->Page(), 7);
    // Every brush is put away at once, but the glitter eyeliner's.
    for (std::size_t b = 0; b < kBrushes.size(); ++b) {
        const bool stays = b == kGlitter;
        EXPECT_EQ(s.table->BrushUp(kBrushes[b].brush), stays) << kBrushes[b].name;
        EXPECT_EQ(s.BrushClips(kBrushes[b]), stays ? Strings{} : Strings{kBrushes[b].downClip})
            << kBrushes[b].name;
    }
    EXPECT_EQ(s.SoundsSince(mark), Strings{"FinishButtons"}) << "the camera answers at once";
    // The table is reset with the finish page, 0.3 s (18 frames) later.
    s.Step(17);
    EXPECT_TRUE(s.salon->IsChanging(game::Category::Eyeliner));
    EXPECT_TRUE(s.nav->_finishAnimator->history().empty());
    s.Step(1);
    EXPECT_EQ(s.nav->_finishAnimator->history(), Strings{"FinishUiAnimation"});
    EXPECT_EQ(s.nav->_girlPosition->history(), Strings{"GirlMovementRight"});
    EXPECT_EQ(s.nav->_backMenuButtonsAnimation->history(), Strings{"InvisibleButtons"});
    EXPECT_FALSE(s.salon->IsChanging(game::Category::Eyeliner));
    EXPECT_TRUE(s.AllCategoryButtonsEnabled());
    EXPECT_EQ(s.nav->Page(), 7);
    EXPECT_TRUE(s.nav->_swipeAnimator->history().empty()) << "no page slide of the navigator";
    EXPECT_TRUE(s.table->BrushUp(game::Brush::GlitterEyeliner));

    s.Step(60);
    s.SwipeBackward();
    EXPECT_EQ(s.nav->Page(), 7) << "no swipe counts on the finish page";
    EXPECT_TRUE(s.nav->_swipeAnimator->history().empty());
    EXPECT_EQ(s.MissingClips(), Strings{});
}

TEST(FinishPageTest, EachTablePageHasItsClipAndAPageOutsideTheTableNone) {
    for (int page : {0, 1, 2, 3, 4, 5, 6, 7, 8, -1}) {
        SCOPED_TRACE("page " + std::to_string(page));
        FinishScene s;
        s.nav->SetPage(page);
        s.foto->LastPage();
        const Strings expected = page >= 0 && page < 8
                                     ? Strings{"Page" + std::to_string(page + 1) + "FotoAnimation"}
                                     : Strings{};
        EXPECT_EQ(s.foto->_finishPagesAnimator->history(), expected);
        EXPECT_EQ(s.MissingClips(), Strings{});
        EXPECT_EQ(s.nav->Page(), 7);
    }
}

TEST(FinishPageTest, ThePhotoButtonRightAfterASwipeKeepsSwipingOffOnTheFinishPage) {
    FinishScene s;
    s.StartPlaying();
    s.SwipeForward();  // page 0 -> 1; swiping comes back 30 frames later
    s.Step(5);
    s.fotoButton->Click();  // during the slide
    EXPECT_EQ(s.foto->_finishPagesAnimator->history(), Strings{"Page2FotoAnimation"});
    s.Step(60);  // the finish page came, and then the end of the swipe's lock
    EXPECT_EQ(s.nav->_finishAnimator->history(), Strings{"FinishUiAnimation"});
    EXPECT_FALSE(s.nav->_switchPage);
    s.SwipeBackward();
    EXPECT_EQ(s.nav->Page(), 7);
    // The back button gives swiping back.
    s.back->Back();
    s.SwipeBackward();
    EXPECT_EQ(s.nav->Page(), 6);
}

}  // namespace
