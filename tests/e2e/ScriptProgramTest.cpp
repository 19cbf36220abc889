// The program with --script: headless and in a window under Xvfb, a good
// script (the documented example) and bad ones.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include "support/RunShell.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/media/PngCodec.h"

namespace {

namespace fs = std::filesystem;

using testsupport::Outcome;
using testsupport::RunShell;

// A fresh folder to run in, removed afterwards.
struct RunFolder {
    // The process id and the test's name keep tests that run side by side out of each other's
    // folder. The name comes from the running test, so a RunFolder can be made only inside one.
    fs::path path = fs::temp_directory_path() /
                    ("salon-script-run-" + std::to_string(::getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    RunFolder() {
        // Clears whatever an earlier run with the same id left behind, so that a stale picture or
        // dump can't satisfy a check.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    // Runs as well when a failed ASSERT leaves the test early.
    ~RunFolder() { fs::remove_all(path); }
    // The stream is a temporary, closed at the end of its statement, so the text is fully written
    // before the program is started on it.
    fs::path Write(const std::string& name, const std::string& text) const {
        std::ofstream(path / name) << text;
        return path / name;
    }
    // Changes into the folder first, so relative names in the options and in the script's steps
    // land there. The shell splits args, so a value with spaces needs its own quotes.
    Outcome Run(const std::string& args) const {
        return RunShell("cd '" + path.string() + "' && " + SALON_BINARY + " " + args);
    }
};

nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    // With exceptions turned off, a missing or broken file gives a discarded value instead of a
    // throw; callers check is_discarded() before they read from it.
    return nlohmann::json::parse(in, nullptr, false);
}

TEST(ScriptProgramTest, TheExampleScriptRunsHeadlessToItsEndAndExitsWell) {
    RunFolder dir;
    const std::string example = std::string(SALON_SOURCE_DIR) + "/docs/example.script";
    const Outcome run = dir.Run("--verbose --headless --size 270x480 --script " + example);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("steps played"), std::string::npos) << run.output;

    std::string error;
    const auto png = engine::PngCodec::ReadFile(dir.path / "start.png", error);
    ASSERT_TRUE(png) << error;
    // 270 x 480 is a quarter of 1080 x 1920 each way, so the canvas fills the picture without
    // bars.
    EXPECT_EQ(png->pixels.width, 270);
    EXPECT_EQ(png->pixels.height, 480);
    const nlohmann::json state = ReadJson(dir.path / "state.json");
    ASSERT_FALSE(state.is_discarded());
    // 60 + 2 + 10 + 17 + 30 + 1 + 32 frames: the waits, taps and drags.
    EXPECT_EQ(state["frame"], 152);
    EXPECT_FALSE(state["objects"].empty());
}

TEST(ScriptProgramTest, TheReadmeScreenshotsScriptStillPlaysToItsEnd) {
    // scripts/screenshots.sh plays it to refresh the README's pictures: a
    // renamed object or a moved page must show here, not on the next refresh.
    RunFolder dir;
    // An empty file is enough for --config, which refuses a path with no file behind it, and it
    // sets no values of its own.
    dir.Write("settings.toml", "");
    const Outcome run = dir.Run(
        "--headless --size 270x480 --config settings.toml --data-dir data "
        "--pictures-dir pictures --script " +
        std::string(SALON_SOURCE_DIR) + "/docs/screenshots.script");
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* picture : {"start.png", "makeup.png", "accessories.png", "finish.png"}) {
        std::string error;
        const auto png = engine::PngCodec::ReadFile(dir.path / picture, error);
        ASSERT_TRUE(png) << picture << ": " << error;
        EXPECT_EQ(png->pixels.width, 270) << picture;
    }
}

TEST(ScriptProgramTest, ABadScriptIsRefusedWithEveryBadLineAndAFailingStepStopsTheRun) {
    RunFolder dir;
    // The first line is good and the other two are bad. Both must be reported, so reading goes on
    // after the first mistake.
    dir.Write("bad.script", "wait 1\nhop 3\ntap 540\n");
    Outcome run = dir.Run("--headless --script bad.script");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("bad.script:2: unknown step 'hop'"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("bad.script:3: tap takes an object NAME, or a point X Y: tap 540"),
              std::string::npos)
        << run.output;

    // Every line here is well formed; the unknown name only shows when the tap is played. The dump
    // after it is there to prove that the run stopped.
    dir.Write("lost.script", "frames 2\ntap NoSuchObjectAnywhere\ndump after.json\n");
    run = dir.Run("--headless --log run.log --script lost.script");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("lost.script:2: unknown object NoSuchObjectAnywhere: tap "
                              "NoSuchObjectAnywhere"),
              std::string::npos)
        << "on the terminal even when the log goes to a file: " << run.output;
    EXPECT_FALSE(fs::exists(dir.path / "after.json")) << "nothing after the failing step";

    // A script that can't be read or played ends with 1, a wrong command line with 2.
    EXPECT_EQ(dir.Run("--headless --script missing.script").status, 1);
    // This script is bad too and would give 1 by itself; the 2 shows that the clash of --frames
    // with --script is found first.
    EXPECT_EQ(dir.Run("--headless --frames 5 --script bad.script").status, 2);
    EXPECT_EQ(dir.Run("--headless --script").status, 2);
}

TEST(ScriptProgramTest, AScriptRunsInTheWindowToo) {
    if (RunShell("command -v xvfb-run").status != 0) {
        GTEST_SKIP() << "xvfb-run is not installed";
    }
    RunFolder dir;
    dir.Write("window.script", "frames 3\ntap 540 1400\nscreenshot shot.png\ndump state.json\n");
    // LeakSanitizer reports leaks inside the X libraries: off for this child.
    const Outcome windowed = RunShell(
        "cd '" + dir.path.string() +
        "' && ASAN_OPTIONS=detect_leaks=0 timeout 60 xvfb-run -a -s '-screen 0 1280x1024x24' " +
        SALON_BINARY + " --size 400x600 --script window.script --screenshot end.png");
    ASSERT_EQ(windowed.status, 0) << windowed.output;
    std::string error;
    const auto png = engine::PngCodec::ReadFile(dir.path / "shot.png", error);
    ASSERT_TRUE(png) << error;
    // The canvas letterboxed into 400 x 600, without the bars beside it.
    EXPECT_NEAR(png->pixels.width, 338, 1);
    // The height decides the fit: 600 / 1920 = 0.3125, and 1080 x 0.3125 = 337.5, which is why the
    // width above may be a pixel off.
    EXPECT_EQ(png->pixels.height, 600);
    const nlohmann::json state = ReadJson(dir.path / "state.json");
    ASSERT_FALSE(state.is_discarded());
    // Three frames from the first step and two from the tap; the screenshot and the dump take
    // none.
    EXPECT_EQ(state["frame"], 5);
    // --screenshot: the whole window, bars included, after the last step.
    const auto end = engine::PngCodec::ReadFile(dir.path / "end.png", error);
    ASSERT_TRUE(end) << error;
    // The full 400 pixels: the canvas's 338 and about 31 of bar on each side.
    EXPECT_EQ(end->pixels.width, 400);
    EXPECT_EQ(end->pixels.height, 600);
}

}  // namespace
