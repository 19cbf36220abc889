// The real program handed odd things: FIFOs where its files should be, bad
// command-line values, a script with control characters and NUL bytes. It
// never hangs, says what is wrong in one clear line and goes on with the
// defaults where it can.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/RunShell.h"
#include "support/StorageTestUtil.h"

namespace {

using storage_test::ReadText;
using storage_test::TempDir;
using testsupport::Outcome;
using testsupport::RunShell;

// The program with a fresh home, its own XDG folders and a limit of 5 s:
// `timeout` ends a run that hangs (status 124).
Outcome RunGame(const TempDir& dir, const std::string& args) {
    const std::string home = dir.path().string();
    return RunShell("cd " + home + " && timeout -k 1 5 env -u XDG_PICTURES_DIR HOME=" + home +
                    " XDG_CONFIG_HOME=" + home + "/config XDG_DATA_HOME=" + home +
                    "/data SDL_AUDIODRIVER=dummy " + SALON_BINARY + " --headless " + args);
}

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(OddInputProgramTest, AFifoInPlaceOfAnyOfItsFilesIsOneLineAndTheDefaults) {
    struct Case {
        const char* what;
        const char* fifo;  // under the home folder
        const char* args;
        const char* line;  // what the log says
    } cases[] = {
        {"stored settings", "data/makeup-salon/settings.toml", "", "Stored settings \""},
        {"--config", "my.toml", "--config my.toml", "Config file unreadable (\""},
        {"user-dirs.dirs", "config/user-dirs.dirs", "", "The user folders file is unreadable (\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::filesystem::path fifo = dir / c.fifo;
        std::filesystem::create_directories(fifo.parent_path());
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        const Outcome run = RunGame(dir, std::string("--frames 5 --log game.log ") + c.args);
        ASSERT_NE(run.status, 124) << "the program hung on the FIFO";
        EXPECT_EQ(run.status, 0) << run.output;
        const std::string log = ReadText(dir / "game.log");
        EXPECT_TRUE(Has(log, c.line)) << log;
        EXPECT_TRUE(Has(log, std::string(c.fifo) + "\" is not a regular file")) << log;
    }
}

TEST(OddInputProgramTest, ABadCommandLineValueSaysWhatIsWrongWithIt) {
    struct Case {
        const char* args;
        const char* message;
    } cases[] = {
        {"--frames abc", "makeup-salon: --frames: \"abc\" is not a whole number"},
        {"--frames -1", "makeup-salon: --frames: \"-1\" is below 0"},
        {"--frames 1e3", "makeup-salon: --frames: \"1e3\" is not a whole number"},
        {"--frames 99999999999", "makeup-salon: --frames: \"99999999999\" is too large"},
        {"--frames", "makeup-salon: --frames: needs a value"},
        {"--size 10", "makeup-salon: --size: \"10\" is not WIDTHxHEIGHT"},
        {"--size 0x5", "makeup-salon: --size: \"0x5\": each side must be 1 to 8192 pixels"},
        {"--size 8193x100", "makeup-salon: --size: \"8193x100\": each side must be 1 to 8192"},
        {"--size 100x99999999999", "\"100x99999999999\": each side must be 1 to 8192"},
        {"--size 100x100x", "makeup-salon: --size: \"100x100x\" is not WIDTHxHEIGHT"},
        {"--frames $'1\\e[31m'", "makeup-salon: --frames: \"1\\x1b[31m\" is not a whole number"},
        {"--rest-after soon", "makeup-salon: --rest-after: \"soon\" is not a number of seconds"},
        {"--rest-after nan", "makeup-salon: --rest-after: \"nan\" is not a number of seconds"},
        {"--rest-after -1", "makeup-salon: --rest-after: \"-1\" is not from 0 to 86400"},
        {"--rest-after", "makeup-salon: --rest-after: needs a value"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        const Outcome run =
            RunShell(std::string("bash -c \"") + SALON_BINARY + " --headless " + c.args + "\"");
        EXPECT_EQ(run.status, 2) << c.args;
        EXPECT_TRUE(Has(run.output, c.message)) << c.args << ": " << run.output;
        EXPECT_FALSE(Has(run.output, "\x1b")) << c.args;
    }
    // The largest size is still a size.
    const Outcome widest = RunGame(dir, "--frames 1 --size 8192x16");
    EXPECT_EQ(widest.status, 0) << widest.output;
}

// A script's lines are quoted in its error messages: a NUL no longer cuts
// a bad line to a valid-looking one, no escape sequence reaches the
// terminal, and a very long line is cut with a marker.
TEST(OddInputProgramTest, AScriptsBadLinesAreQuotedEscaped) {
    TempDir dir;
    const std::string longName(5000, 'n');
    std::ofstream(dir / "odd.script", std::ios::binary)
        << std::string("frames 1\0garbage\n", 17) << "\x1b[2J\x1b[31mRed 1\n"
        << "tap " << longName << "x y\n";
    const Outcome run = RunGame(dir, "--script odd.script");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_TRUE(Has(run.output,
                    "odd.script:1: frames takes one whole number of frames, 0 or "
                    "more: frames 1\\x00garbage"))
        << run.output;
    EXPECT_TRUE(Has(run.output, "odd.script:2: ")) << run.output;
    EXPECT_TRUE(Has(run.output, "\\x1b[2J\\x1b[31mRed")) << run.output;
    EXPECT_FALSE(Has(run.output, "\x1b")) << "an escape sequence reached the terminal";
    EXPECT_TRUE(Has(run.output, "odd.script:3: ")) << run.output;
    EXPECT_TRUE(Has(run.output, " more bytes)")) << run.output;
    EXPECT_LT(run.output.size(), 2000u) << "the long line is cut";
}

}  // namespace
