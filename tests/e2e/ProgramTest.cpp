// The real program: in a window under Xvfb, without a display, and headless.
#include <gtest/gtest.h>

#include <fstream>

#include <png.h>
#include <sys/wait.h>
#include "support/RunShell.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using testsupport::Outcome;
using testsupport::RunShell;

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;  // rows from the top
    std::array<int, 3> At(int x, int yFromTop) const {
        const unsigned char* p = rgba.data() + (std::size_t(yFromTop) * width + x) * 4;
        return {p[0], p[1], p[2]};
    }
};

Picture ReadPng(const std::filesystem::path& file) {
    Picture pic;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, file.c_str()) == 0) {
        return pic;
    }
    image.format = PNG_FORMAT_RGBA;
    pic.rgba.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, pic.rgba.data(), 0, nullptr) != 0) {
        pic.width = static_cast<int>(image.width);
        pic.height = static_cast<int>(image.height);
    }
    return pic;
}

::testing::AssertionResult Near(std::array<int, 3> got, std::array<int, 3> want, int tol = 3) {
    for (int i = 0; i < 3; ++i) {
        if (std::abs(got[i] - want[i]) > tol) {
            return ::testing::AssertionFailure()
                   << "got (" << got[0] << ", " << got[1] << ", " << got[2] << ") want (" << want[0]
                   << ", " << want[1] << ", " << want[2] << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

// The game's colours: the letterbox bars, the intro's curtain valance and
// stage floor, the start screen's stage front, the privacy panel's card.
constexpr std::array<int, 3> kBar{0, 0, 0};
constexpr std::array<int, 3> kValance{216, 32, 111};
constexpr std::array<int, 3> kStageFloor{122, 44, 154};
constexpr std::array<int, 3> kStageFront{90, 32, 128};
constexpr std::array<int, 3> kCard{255, 244, 250};

std::filesystem::path TempFile(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           (name + "-" + std::to_string(::getpid()) + ".png");
}

TEST(ProgramTest, AWindowUnderXvfbShowsTheLetterboxedCanvasAndTakesClicks) {
    if (RunShell("command -v xvfb-run && command -v xdotool").status != 0) {
        GTEST_SKIP() << "xvfb-run or xdotool is not installed";
    }
    const auto shot = TempFile("salon-window");
    const auto data = std::filesystem::temp_directory_path() /
                      ("salon-window-data-" + std::to_string(::getpid()));
    // The program runs 720 frames (12 s or more at its 60 fps cap): the
    // intro (3 s), then the game scene's loading bar and, with fresh stored
    // settings, the privacy panel. The script waits until the panel's card
    // shows at window (400, 241), however slow a loaded machine draws, then
    // clicks its accept button (canvas (540, 870): window (400, 328)) until
    // the consent is stored, which takes the panel away. LeakSanitizer
    // reports leaks inside the X libraries: it is off for this child only.
    const std::string settings = (data / "settings.toml").string();
    const std::string script =
        std::string(SALON_BINARY) + " --verbose --frames 720 --size 800x600 --data-dir " +
        data.string() + " --screenshot " + shot.string() +
        " & p=$!; w=$(xdotool search --sync --name \"Makeup Salon\" | head -n 1); "
        "for i in $(seq 400); do "
        "eval \"$(xdotool getwindowgeometry --shell \"$w\")\"; "
        "c=$(ffmpeg -loglevel error -nostdin -f x11grab -draw_mouse 0 -video_size 1x1 "
        "-i \"$DISPLAY+$((X + 400)),$((Y + 241))\" -frames:v 1 -f rawvideo -pix_fmt rgb24 - "
        "| od -An -tu1 | tr -s \" \"); "
        "case \"$c\" in \" 255 24\"[0-9]\" 2\"[45][0-9]) break;; esac; sleep 0.1; done; "
        "for i in $(seq 20); do xdotool mousemove --window \"$w\" 400 328 click 1; sleep 0.5; "
        "grep -q Privacy " +
        settings + " 2>/dev/null && break; done; wait $p";
    const Outcome run = RunShell(
        "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 timeout 60 xvfb-run -a -s '-screen 0 "
        "1280x1024x24' sh -c '" +
        script + "'");
    std::filesystem::remove_all(data);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Window 800 x 600, renderer "), std::string::npos) << run.output;
    const Picture pic = ReadPng(shot);
    std::filesystem::remove(shot);
    ASSERT_EQ(pic.width, 800);
    ASSERT_EQ(pic.height, 600);
    // 1080 x 1920 fitted into 800 x 600: 338 x 600 at x 231, black bars beside it.
    EXPECT_TRUE(Near(pic.At(100, 300), kBar));
    EXPECT_TRUE(Near(pic.At(229, 300), kBar));
    EXPECT_TRUE(Near(pic.At(700, 300), kBar));
    EXPECT_TRUE(Near(pic.At(400, 590), kStageFront, 12)) << "the start screen";
    EXPECT_FALSE(Near(pic.At(400, 241), kCard, 12)) << "the privacy panel, after the click";
}

TEST(ProgramTest, F11SwitchesTheWindowToFullScreenWithTheCanvasStillLetterboxed) {
    if (RunShell("command -v xvfb-run && command -v xdotool && command -v openbox").status != 0) {
        GTEST_SKIP() << "xvfb-run, xdotool or openbox is not installed";
    }
    const auto shot = TempFile("salon-full-screen");
    const auto log = TempFile("salon-full-screen-log");
    const auto ready = TempFile("salon-full-screen-wm");
    // Full screen is the window manager's to give: openbox runs on the
    // virtual screen and says when it is up. The game runs 240 frames (4 s
    // at its 60 fps cap); F11 goes in as soon as its window is there and the
    // screenshot is the whole window at the last frame.
    const std::string script =
        "openbox --startup \"touch " + ready.string() + "\" & for i in $(seq 100); do [ -e " +
        ready.string() + " ] && break; sleep 0.1; done; " + SALON_BINARY +
        " --frames 240 --size 400x600 --log " + log.string() + " --screenshot " + shot.string() +
        " & p=$!; w=$(xdotool search --sync --name \"Makeup Salon\" | head -n 1); "
        "xdotool key --window \"$w\" F11; wait $p";
    const Outcome run = RunShell(
        "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 timeout 60 xvfb-run -a -s '-screen 0 "
        "1280x1024x24' sh -c '" +
        script + "'");
    const Outcome lines = RunShell("cat " + log.string());
    std::filesystem::remove(log);
    std::filesystem::remove(ready);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(lines.output.find("Full screen on"), std::string::npos) << lines.output;
    const Picture pic = ReadPng(shot);
    std::filesystem::remove(shot);
    ASSERT_EQ(pic.width, 1280) << "the whole 1280 x 1024 screen";
    ASSERT_EQ(pic.height, 1024);
    // 1080 x 1920 fitted into 1280 x 1024: 576 wide at x 352, drawn from
    // its top to its foot.
    EXPECT_TRUE(Near(pic.At(200, 500), kBar));
    EXPECT_TRUE(Near(pic.At(1100, 500), kBar));
    for (int y : {8, 500, 1015}) {
        EXPECT_FALSE(Near(pic.At(640, y), kBar, 12)) << "the canvas at y " << y;
    }
}

TEST(ProgramTest, WithoutADisplayItSaysWhatToDoAndFails) {
    const Outcome run = RunShell("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                                 std::string(SALON_BINARY) + " --frames 1");
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find("Run with --headless, or set DISPLAY"), std::string::npos)
        << run.output;
}

TEST(ProgramTest, HeadlessItDrawsTheCanvasIntoAScreenshotAndRejectsBadOptions) {
    const auto shot = TempFile("salon-headless");
    const Outcome run =
        RunShell(std::string(SALON_BINARY) +
                 " --headless --frames 70 --size 216x384 --screenshot " + shot.string());
    ASSERT_EQ(run.status, 0) << run.output;
    const Picture pic = ReadPng(shot);
    std::filesystem::remove(shot);
    ASSERT_EQ(pic.width, 216);
    ASSERT_EQ(pic.height, 384);
    // The intro: curtains over the stage.
    EXPECT_TRUE(Near(pic.At(2, 2), kValance, 6));
    EXPECT_TRUE(Near(pic.At(108, 380), kStageFloor, 6));

    for (const char* bad : {"--frames x", "--size 0x5", "--size 10", "--bogus"}) {
        EXPECT_EQ(RunShell(std::string(SALON_BINARY) + " --headless " + bad).status, 2) << bad;
    }
}

}  // namespace

namespace {

// The --log file has every line; standard error the warnings and errors
// alone, or every line too with --verbose.
TEST(ProgramTest, ValuesFollowAnEqualsSignTooAndTheLogFileHasEveryLineStandardErrorTheWarnings) {
    const auto shot = TempFile("salon-equals");
    const auto log = TempFile("salon-equals-log");
    const auto config = TempFile("salon-equals.toml");
    std::ofstream(config) << "[grown_ups_gate]\nseed = \"seven\"\n";
    const std::string warning = "\"grown_ups_gate.seed\" = \"seven\" is not valid";
    const std::string line = "Screenshot written to " + shot.string() + "\n";
    const auto read = [](const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    for (const bool verbose : {false, true}) {
        SCOPED_TRACE(verbose ? "--verbose" : "without --verbose");
        const Outcome run =
            RunShell(std::string(SALON_BINARY) +
                     " --headless --frames=2 --size=216x384 --screenshot=" + shot.string() +
                     " --log=" + log.string() + " --config=" + config.string() +
                     (verbose ? " --verbose" : ""));
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(ReadPng(shot).width, 216);
        const std::string written = read(log);
        EXPECT_NE(written.find(line), std::string::npos) << written;
        EXPECT_NE(written.find(warning), std::string::npos) << written;
        EXPECT_NE(run.output.find(warning), std::string::npos) << run.output;
        if (verbose) {
            EXPECT_EQ(written, run.output) << "every line in both";
        } else {
            EXPECT_EQ(run.output.find(line), std::string::npos) << run.output;
            EXPECT_LT(run.output.size(), written.size());
        }
    }
    std::filesystem::remove(shot);
    std::filesystem::remove(log);
    std::filesystem::remove(config);

    const Outcome version = RunShell(std::string(SALON_BINARY) + " --version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output, "makeup-salon " SALON_VERSION "\n");
}

TEST(ProgramTest, AConfigFileNamedButNotThereAndValuesGivenToSwitchesAreRefused) {
    const std::string program = std::string(SALON_BINARY) + " --headless --frames 1 ";
    struct Case {
        std::string arguments, said;
    };
    for (const Case& c : std::vector<Case>{
             {"--config /nonexistent/config.toml",
              "makeup-salon: --config: /nonexistent/config.toml is not a file (no such file)\n"},
             {"--config=/tmp", "makeup-salon: --config: /tmp is not a file (a folder)\n"},
             {"--headless=yes",
              "makeup-salon: bad or unknown option --headless=yes (see --help)\n"},
             {"--frames=", "makeup-salon: --frames: \"\" is not a whole number (see --help)\n"},
             {"--data-dir=", "makeup-salon: bad or unknown option --data-dir= (see --help)\n"},
         }) {
        const Outcome run = RunShell(program + c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_EQ(run.output, c.said) << c.arguments;
    }
}

}  // namespace
