// Texts in their boxes: kept at their size when they fit, shrunk (within
// the limit) and broken at spaces when they do not, a word never broken.
// A font whose every letter is half its size wide and whose lines are its
// size apart keeps the sums readable.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdlrender/TextFit.h"

using engine::sdlrender::FitText;
using engine::sdlrender::TextLayout;
using engine::sdlrender::TextMeasure;

namespace {

int Letters(const std::string& s) {
    int n = 0;
    for (const char c : s) {
        n += (static_cast<unsigned char>(c) & 0xc0) != 0x80;  // one a UTF-8 letter
    }
    return n;
}

const TextMeasure kHalfWide{
    [](int pixels, const std::string& line) { return Letters(line) * pixels / 2; },
    [](int pixels) { return pixels; }};

TEST(TextFitTest, ShrinksThenBreaksAtSpacesNeverInsideAWord) {
    struct Case {
        const char* text;
        int pixels, width, height;
        int expectPixels;
        std::vector<std::string> expectLines;
        bool fits;
    };
    const Case cases[] = {
        // Fits as it is: its own size, one line.
        {"Stay", 40, 200, 50, 40, {"Stay"}, true},
        // Too wide for one line at 40 but two lines fit the height.
        {"Leave the salon?", 40, 200, 100, 40, {"Leave the", "salon?"}, true},
        // Too wide, and only one line high: shrunk until the line fits.
        {"Leave the salon?", 40, 200, 45, 25, {"Leave the salon?"}, true},
        // One long word: shrunk, never cut.
        {"Lippenstift", 40, 180, 50, 32, {"Lippenstift"}, true},
        // Its own line breaks stay, and each line wraps by itself.
        {"Please open it:\nhttps://example.com/",
         20,
         200,
         80,
         20,
         {"Please open it:", "https://example.com/"},
         true},
        // A no-break space holds its neighbours together: French "salon ?"
        // leaves no question mark alone on a line.
        {"Quitter le salon\u00a0?", 40, 160, 150, 40, {"Quitter", "le", "salon\u00a0?"}, true},
        // Even at the least size (half of 40) the word is too wide: drawn
        // at that size, whole, and told as not fitting.
        {"Supercalifragilistic", 40, 150, 100, 20, {"Supercalifragilistic"}, false},
        // Runs of spaces make no empty words.
        {"a  b", 40, 500, 50, 40, {"a b"}, true},
    };
    for (const Case& c : cases) {
        const TextLayout layout = FitText(c.text, c.pixels, c.width, c.height, kHalfWide);
        EXPECT_EQ(layout.pixels, c.expectPixels) << c.text;
        EXPECT_EQ(layout.lines, c.expectLines) << c.text;
        EXPECT_EQ(layout.fits, c.fits) << c.text;
        if (layout.fits) {
            EXPECT_LE(layout.width, c.width) << c.text;
            EXPECT_LE(layout.height, c.height) << c.text;
        }
    }
}

}  // namespace
