#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "navigation/FotoButton.h"
#include "navigation/ReplayButton.h"
#include "navigation/RestartGame.h"

namespace {

using Strings = std::vector<std::string>;

// The page clips of each action, as the scene's animators hold them: the
// replay has none for page 0, whose table has nothing to slide back.
TEST(PageClipsTest, OneClipPerPageNamedFromOne) {
    struct Case {
        game::PageClips clips;
        std::size_t pages;
        Strings expected;
    };
    const Case cases[] = {
        {game::FotoButton::kPageClips,
         3,
         {"Page1FotoAnimation", "Page2FotoAnimation", "Page3FotoAnimation"}},
        {game::RestartGame::kPageClips, 2, {"Page1RestartAnimation", "Page2RestartAnimation"}},
        {game::ReplayButton::kPageClips, 3, {"Page2ReplayAnimation", "Page3ReplayAnimation"}},
        {game::ReplayButton::kPageClips, 1, {}},
        {game::FotoButton::kPageClips, 0, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.clips.For(c.pages), c.expected) << c.clips.action << " " << c.pages;
    }
    EXPECT_EQ(game::FotoButton::kPageClips.Of(9), "Page10FotoAnimation");
}

}  // namespace
