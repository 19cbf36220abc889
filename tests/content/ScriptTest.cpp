// Reading script files: every step, good and bad lines, comments, line numbers.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

#include "script/Script.h"

namespace {

using content::ParseScript;
using content::ScriptStep;
using Kind = ScriptStep::Kind;

// Test names from a parameter: its text, with only letters and digits kept.
std::string Label(std::string_view text) {
    // A run of other characters becomes one underscore, and a run at the start is dropped because
    // `out` is still empty. A run at the end does leave its underscore: "  frames\t12  " gives
    // "frames_12_", and "tap 540 960.5" gives "tap_540_960_5".
    std::string out;
    for (const char c : text) {
        const bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (plain || (!out.empty() && out.back() != '_')) {
            out += plain ? c : '_';
        }
    }
    return out;
}

// One line and the step it must become. The defaults are expectations too: the test compares every
// field, so a row that leaves out `seconds` demands a step with 0 there. Rows fill the members by
// position, so reordering them changes what the rows mean.
struct GoodLine {
    const char* line;
    Kind kind;
    const char* name = "";
    engine::Vec2 from{}, to{};
    double seconds = 0;
    int frames = 0;
    bool forward = false;
    const char* file = "";
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// `GoodLine`. Without it the parameter would be printed as raw bytes, including pointer values
// that can differ between runs.
void PrintTo(const GoodLine& c, std::ostream* os) {
    *os << Label(c.line);
}

class ScriptGoodLineTest : public ::testing::TestWithParam<GoodLine> {};

TEST_P(ScriptGoodLineTest, ReadsTheStep) {
    const GoodLine& want = GetParam();
    const content::ScriptParse parse = ParseScript(want.line, "t.txt");
    // The streamed text is evaluated only on failure, so a passing parse never touches
    // `errors.front()`. This check and the next are ASSERTs because `steps.front()` below needs a
    // step to exist.
    ASSERT_TRUE(parse.ok()) << parse.errors.front();
    ASSERT_EQ(parse.script.steps.size(), 1u);
    const ScriptStep& got = parse.script.steps.front();
    EXPECT_EQ(got.kind, want.kind);
    // The text is a single line, and line numbers count from 1.
    EXPECT_EQ(got.line, 1);
    EXPECT_EQ(got.name, want.name);
    EXPECT_EQ(got.from, want.from);
    EXPECT_EQ(got.to, want.to);
    EXPECT_DOUBLE_EQ(got.seconds, want.seconds);
    EXPECT_EQ(got.frames, want.frames);
    EXPECT_EQ(got.forward, want.forward);
    EXPECT_EQ(got.file, want.file);
}

// Several rows fix a rule beyond the step's kind. A drag without SECONDS lasts 0.5, in both the
// NAME and the two-point form. Two numbers after `tap` make a point, while one word, even with a
// slash in it, is an object name. "tap 0 1920" shows that the canvas edges count as inside. "my
// shot.png  # the start" shows that a file name keeps its inner space but loses the comment and
// the blanks before it.
INSTANTIATE_TEST_SUITE_P(
    EveryStep, ScriptGoodLineTest,
    ::testing::Values(
        GoodLine{"wait 1.5", Kind::Wait, "", {}, {}, 1.5}, GoodLine{"wait 0", Kind::Wait},
        GoodLine{"  frames\t12  ", Kind::Frames, "", {}, {}, 0, 12},
        GoodLine{"frames 0", Kind::Frames},
        GoodLine{"tap BlushButton", Kind::TapObject, "BlushButton"},
        GoodLine{"tap EyelinersGlitterController/Eyeliner1Button", Kind::TapObject,
                 "EyelinersGlitterController/Eyeliner1Button"},
        GoodLine{"tap 540 960.5", Kind::TapPoint, "", {540, 960.5f}},
        GoodLine{"tap 0 1920", Kind::TapPoint, "", {0, 1920}},
        GoodLine{"drag MovingBrush 500 700", Kind::DragObject, "MovingBrush", {}, {500, 700}, 0.5},
        GoodLine{
            "drag MovingBrush 500 700 1.25", Kind::DragObject, "MovingBrush", {}, {500, 700}, 1.25},
        GoodLine{"drag 10 20 30 40", Kind::DragPoints, "", {10, 20}, {30, 40}, 0.5},
        GoodLine{"drag 10 20 30 40 2", Kind::DragPoints, "", {10, 20}, {30, 40}, 2},
        GoodLine{"swipe forward", Kind::Swipe, "", {}, {}, 0, 0, true},
        GoodLine{"swipe backward", Kind::Swipe}, GoodLine{"key back", Kind::BackKey},
        GoodLine{"key right", Kind::PageKey, "", {}, {}, 0, 0, true},
        GoodLine{"key left", Kind::PageKey},
        GoodLine{
            "screenshot out/first.png", Kind::Screenshot, "", {}, {}, 0, 0, false, "out/first.png"},
        GoodLine{"screenshot  my shot.png  # the start",
                 Kind::Screenshot,
                 "",
                 {},
                 {},
                 0,
                 0,
                 false,
                 "my shot.png"},
        GoodLine{"dump state.json", Kind::Dump, "", {}, {}, 0, 0, false, "state.json"}));

// `message` is only a fragment that the error must contain. The file, the line number and the
// quoted line around it are checked separately by the test.
struct BadLine {
    const char* line;
    const char* message;
};

void PrintTo(const BadLine& c, std::ostream* os) {
    *os << Label(c.line);
}

class ScriptBadLineTest : public ::testing::TestWithParam<BadLine> {};

// Each bad line must give exactly one error and no step, and the error must have three parts: the
// place at the front, the message inside, and the offending text at the end.
TEST_P(ScriptBadLineTest, SaysWhatIsWrongWithTheLine) {
    const BadLine& bad = GetParam();
    const content::ScriptParse parse = ParseScript(std::string("\n# first\n") + bad.line, "t.txt");
    ASSERT_EQ(parse.errors.size(), 1u) << bad.line;
    EXPECT_TRUE(parse.script.steps.empty());
    const std::string& error = parse.errors.front();
    // `rfind` with position 0 can match only at the very start, so this is a prefix test.
    EXPECT_EQ(error.rfind("t.txt:3: ", 0), 0u) << error;
    EXPECT_NE(error.find(bad.message), std::string::npos) << error;
    // The line as written, without its comment.
    std::string text = std::string(bad.line).substr(0, std::string(bad.line).find('#'));
    // For "dump   # nowhere" the cut at '#' leaves "dump   ", whose last non-blank is at index 3,
    // so erasing from 4 gives "dump". A line with no '#' is taken whole, and with no trailing
    // blanks the erase removes nothing.
    text.erase(text.find_last_not_of(' ') + 1);
    EXPECT_TRUE(error.ends_with(": " + text)) << error;
}

// The rows sit close to the limits: 1081 and 1921 are one past the canvas, and a drag of 0 seconds
// is refused although "wait 0" is a good line. "inf" and "nan" are there because common number
// parsers accept them. "drag 1 2 3" has too many numbers for one point and too few for two.
INSTANTIATE_TEST_SUITE_P(
    EveryStep, ScriptBadLineTest,
    ::testing::Values(
        BadLine{"tapp BlushButton", "unknown step 'tapp'"},
        BadLine{"wait", "wait takes one number of seconds"},
        BadLine{"wait -1", "wait takes one number of seconds"},
        BadLine{"wait soon", "wait takes one number of seconds"},
        BadLine{"wait 1 2", "wait takes one number of seconds"},
        BadLine{"wait inf", "wait takes one number of seconds"},
        BadLine{"wait nan", "wait takes one number of seconds"},
        BadLine{"frames 1.5", "frames takes one whole number"},
        BadLine{"frames -3", "frames takes one whole number"},
        BadLine{"frames", "frames takes one whole number"},
        BadLine{"tap", "tap takes an object NAME, or a point X Y"},
        BadLine{"tap 540", "tap takes an object NAME, or a point X Y"},
        BadLine{"tap A B", "tap takes an object NAME, or a point X Y"},
        BadLine{"tap 540 960 3", "tap takes an object NAME, or a point X Y"},
        BadLine{"tap 1081 5", "the point 1081 5 is off the 1080 x 1920 canvas"},
        BadLine{"tap 5 -1", "is off the 1080 x 1920 canvas"},
        BadLine{"drag MovingBrush 500", "drag takes NAME X Y [SECONDS], or X1 Y1 X2 Y2"},
        BadLine{"drag 1 2 3", "drag takes NAME X Y [SECONDS], or X1 Y1 X2 Y2"},
        BadLine{"drag MovingBrush x 700", "drag takes NAME X Y [SECONDS], or X1 Y1 X2 Y2"},
        BadLine{"drag 1 2 3 4 5 6", "drag takes NAME X Y [SECONDS], or X1 Y1 X2 Y2"},
        BadLine{"drag MovingBrush 500 700 0", "the drag's SECONDS must be above 0"},
        BadLine{"drag 1 2 3 4 -1", "the drag's SECONDS must be above 0"},
        BadLine{"drag MovingBrush 500 1921", "is off the 1080 x 1920 canvas"},
        BadLine{"swipe left", "swipe takes forward or backward"},
        BadLine{"swipe", "swipe takes forward or backward"}, BadLine{"key home", "key takes back"},
        BadLine{"key", "key takes back"}, BadLine{"screenshot", "screenshot takes a FILE"},
        BadLine{"dump   # nowhere", "dump takes a FILE"}));

TEST(ScriptFileTest, CommentsBlankLinesAndWindowsLineEndsAreSkippedAndEveryBadLineIsTold) {
    const content::ScriptParse parse = ParseScript(
        "# a walk through the table\r\n"
        "\r\n"
        "tap BlushButton   # pick blush\r\n"
        "   \t\r\n"
        "wait x\r\n"
        "frames 2\r\n"
        "jump\n"
        "dump end.json",
        "walk.txt");
    ASSERT_EQ(parse.errors.size(), 2u);
    EXPECT_EQ(parse.errors[0].rfind("walk.txt:5: wait takes", 0), 0u) << parse.errors[0];
    EXPECT_EQ(parse.errors[1].rfind("walk.txt:7: unknown step 'jump'", 0), 0u) << parse.errors[1];
    ASSERT_EQ(parse.script.steps.size(), 3u);
    EXPECT_EQ(parse.script.steps[0].line, 3);
    // `text` holds the line without its comment, the blanks before it or the carriage return.
    EXPECT_EQ(parse.script.steps[0].text, "tap BlushButton");
    EXPECT_EQ(parse.script.steps[0].name, "BlushButton");
    EXPECT_EQ(parse.script.steps[1].line, 6);
    EXPECT_EQ(parse.script.steps[2].line, 8);
    // The last line has no line end and must still be read.
    EXPECT_EQ(parse.script.steps[2].file, "end.json");
    EXPECT_EQ(parse.script.source, "walk.txt");
}

TEST(ScriptFileTest, AFileThatCannotBeReadIsOneError) {
    const auto missing = std::filesystem::temp_directory_path() / "no-such-salon-script.txt";
    const content::ScriptParse parse = content::LoadScript(missing);
    ASSERT_EQ(parse.errors.size(), 1u);
    EXPECT_NE(parse.errors[0].find("cannot read the script file"), std::string::npos);
    // The temporary folder exists but is a directory, so a path that is merely present is not
    // enough for a load to succeed.
    EXPECT_FALSE(content::LoadScript(std::filesystem::temp_directory_path()).ok());
}

}  // namespace
