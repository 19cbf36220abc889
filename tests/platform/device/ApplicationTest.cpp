/*
 * Checks which addresses an Application agrees to open and how an accepted one gets from OpenURL
 * to the outside. Two shared tables drive the address check itself and the recording application,
 * which lists what it opened. The DesktopOpenerTest fixture goes further: PosixSpawnApplication
 * starts a real child process, a script placed first on PATH, and the arguments that script
 * received are read back from a file. Those tests need a fixed order: name the output file, open
 * the address, wait for the opener to end, then read.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/device/PosixSpawnApplication.h"
#include "platform/headless/RecordingApplication.h"
#include "support/GateAnswers.h"
#include "support/StorageTestUtil.h"

namespace {

using engine::Application;
using engine::DeviceSettings;
using storage_test::TempDir;

// Used by two tests; the recording test expects these back byte for byte and in this order.
const char* const kOpenable[] = {
    "https://example.com/privacypolicy.html",
    "http://example.com",
    "HTTPS://EXAMPLE.COM/Path?q=1#top",
    "market://details?id=com.example.makeupsalon",
    "https://example.com/a b",  // no shell: the space splits nothing
    "https://example.com/?q='x'&y=\"z\";$(id)`id`|cat>x<y\\*",
};

// The last literal is split in two because a hex escape takes in every hex digit after it: joined
// up, \xa6 would swallow the first e of "example".
const char* const kRefused[] = {
    "file:///etc/passwd",
    "javascript:alert(1)",
    "JavaScript://%0aalert(1)",
    "data:text/html,<script>alert(1)</script>",
    "intent://scan/#Intent;scheme=zxing;end",
    "ftp://example.com/file",
    "mailto:someone@example.com",
    "sms://+123",
    "",
    "example.com",
    "//example.com/x",
    ":https://example.com",
    " https://example.com",  // a leading blank is no scheme
    "-https://example.com",
    "https:",
    "https:example.com",
    "https://",
    "https:///etc/passwd",
    "https://example.com/\nX-Injected: 1",
    "https://example.com/\r",
    "https://example.com/\x7f",
    "https://exa\tmple.com",
    "https://example.com/\xe2\x80\xae"
    "gnp.exe",  // U+202E
    "https://\xe2\x81\xa6"
    "example.com",  // U+2066
};

TEST(ApplicationTest, OnlyHttpHttpsAndMarketAddressesWithoutControlCharactersAreOpened) {
    for (const char* address : kOpenable) {
        EXPECT_TRUE(Application::IsOpenableAddress(address)) << address;
    }
    for (const char* address : kRefused) {
        // Fresh for each address, so a reason left over from the previous one cannot satisfy the
        // check below.
        std::string why;
        EXPECT_FALSE(Application::IsOpenableAddress(address, &why)) << address;
        EXPECT_FALSE(why.empty());
    }
    // The length is given by hand because a char pointer alone would stop at the NUL and test only
    // the harmless-looking front: 20 characters of address, the NUL and the x make 22.
    EXPECT_FALSE(Application::IsOpenableAddress(std::string_view("https://example.com/\0x", 22)));
}

TEST(ApplicationTest, ARefusedAddressIsLoggedOnceAndGoesNowhere) {
    engine::Engine engine;
    engine::headless::RecordingApplication app(engine);
    for (const char* address : kRefused) {
        // The log belongs to the engine and outlives each call, so it is emptied to make the count
        // of one line apply to this address alone.
        engine.log().Clear();
        app.OpenURL(address);
        EXPECT_TRUE(app.openedAddresses().empty()) << address;
        ASSERT_EQ(engine.log().Lines().size(), 1u) << address;
        // The line shows control characters escaped, so it stays one line.
        EXPECT_EQ(engine.log().Lines()[0].find_first_of("\n\r\x7f"), std::string::npos);
    }
    for (const char* address : kOpenable) {
        app.OpenURL(address);
    }
    // The same application took the refused addresses first, so equality also shows that none of
    // them was recorded late.
    EXPECT_EQ(app.openedAddresses(),
              std::vector<std::string>(std::begin(kOpenable), std::end(kOpenable)));
}

TEST(ApplicationTest, QuitPackageAndDevice) {
    engine::Engine engine;
    DeviceSettings config{.packageIdentifier = "com.example.makeupsalon"};
    {
        // The device kind is left at its default here, which counts as Android; the Desktop
        // setting further down turns that off. The block ends this application before the second
        // one is built on the same engine.
        engine::headless::RecordingApplication app(engine, config);
        EXPECT_TRUE(app.IsAndroid());
        EXPECT_EQ(app.PackageIdentifier(), "com.example.makeupsalon");
        EXPECT_FALSE(engine.quitRequested());
        app.Quit();
        EXPECT_TRUE(engine.quitRequested());
    }
    config.device = engine::DeviceKind::Desktop;
    config.packageIdentifier = "org.test.salon";
    engine::PosixSpawnApplication desktop(engine, config);
    EXPECT_FALSE(desktop.IsAndroid());
    EXPECT_EQ(desktop.PackageIdentifier(), "org.test.salon");
}

// A fake desktop opener first on PATH, named like the real one. It records
// how many arguments it got and each of them, NUL-separated, in the file
// named by $FAKE_OPENER_OUT; it ends with $FAKE_OPENER_STATUS.
class DesktopOpenerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::filesystem::path bin = dir_ / "bin";
        std::filesystem::create_directories(bin);
        // The script writes to a ".part" name and renames it when done, so a file under the final
        // name is complete. A test that waits only for the file to exist relies on this.
        storage_test::WriteText(bin / "xdg-open",
                                "#!/bin/sh\n"
                                "printf '%s\\0' \"$#\" \"$@\" > \"$FAKE_OPENER_OUT.part\"\n"
                                "mv \"$FAKE_OPENER_OUT.part\" \"$FAKE_OPENER_OUT\"\n"
                                "exit \"${FAKE_OPENER_STATUS:-0}\"\n");
        ::chmod((bin / "xdg-open").c_str(), 0755);
        // Copied into a string before setenv runs, since changing the variable may invalidate the
        // pointer from getenv. The old directories stay behind the new one because the script
        // still needs mv from them.
        const char* path = std::getenv("PATH");
        oldPath_ = path != nullptr ? path : "/usr/bin:/bin";
        ::setenv("PATH", (bin.string() + ":" + oldPath_).c_str(), 1);
        ::unsetenv("FAKE_OPENER_STATUS");
        // With the gate on, OpenURL would wait for an answer and the opener would not start; the
        // tests about the gate switch it back on.
        config_.grownUpsGate = false;
    }
    void TearDown() override {
        ::setenv("PATH", oldPath_.c_str(), 1);
        ::unsetenv("FAKE_OPENER_OUT");
        ::unsetenv("FAKE_OPENER_STATUS");
    }

    // Opens the address and returns the opener's arguments (empty if it did
    // not run).
    std::vector<std::string> Open(engine::PosixSpawnApplication& app, std::string_view address) {
        return Run(app, [&] { app.OpenURL(address); });
    }
    // The opener's arguments after `open` (empty if it did not run).
    std::vector<std::string> Run(engine::PosixSpawnApplication& app,
                                 const std::function<void()>& open) {
        // A new name for each run (argv1, argv2 and so on), so that output from an earlier opener
        // is not mistaken for this one's.
        const std::filesystem::path out = dir_ / ("argv" + std::to_string(++runs_));
        ::setenv("FAKE_OPENER_OUT", out.c_str(), 1);
        open();
        // The opener runs as a separate process, so its file can be looked for only once it has
        // ended.
        WaitForOpeners(app);
        if (!std::filesystem::exists(out)) {
            return {};
        }
        const std::string raw = storage_test::ReadText(out);
        std::vector<std::string> args;
        std::size_t start = 0;
        for (std::size_t end; (end = raw.find('\0', start)) != std::string::npos; start = end + 1) {
            args.push_back(raw.substr(start, end - start));
        }
        return args;
    }

    // Polls until ReapOpeners returns 0, and gives up after 20 seconds so that a stuck opener
    // cannot hang the test run.
    static void WaitForOpeners(engine::PosixSpawnApplication& app) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (app.ReapOpeners() > 0 && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    TempDir dir_;
    std::string oldPath_;
    DeviceSettings config_{.packageIdentifier = "com.example.makeupsalon"};
    engine::Engine engine_;
    int runs_ = 0;
};

TEST_F(DesktopOpenerTest, TheAddressArrivesAsExactlyOneArgument) {
    engine::PosixSpawnApplication app(engine_, config_);
    // No opener creates this file. It can appear only if a shell interprets one of the addresses
    // below and runs the touch inside it.
    const std::string canary = (dir_ / "shell-ran").string();
    const std::string tricky[] = {
        "https://example.com/a b  c",
        "https://example.com/?q='x'&y=\"z\"",
        "https://example.com/;touch " + canary + ";",
        "https://example.com/$(touch " + canary + ")`touch " + canary + "`",
        "https://example.com/|touch " + canary + "&&touch " + canary + ">x<y*?~#!",
        "market://details?id=com.example.makeupsalon",
        "https://example.com/\xc3\xa9t\xc3\xa9",
    };
    for (const std::string& address : tricky) {
        const std::vector<std::string> args = Open(app, address);
        // Stops the test here, because the next lines index both entries.
        ASSERT_EQ(args.size(), 2u) << address;
        EXPECT_EQ(args[0], "1") << address;
        EXPECT_EQ(args[1], address);
    }
    EXPECT_FALSE(std::filesystem::exists(canary)) << "a shell read an address";
    EXPECT_TRUE(engine_.log().Lines().empty());
}

TEST_F(DesktopOpenerTest, RefusedAddressesNeverStartTheOpener) {
    engine::PosixSpawnApplication app(engine_, config_);
    for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "data:text/html,x",
                                "https://example.com/\n$(id)"}) {
        EXPECT_TRUE(Open(app, address).empty()) << address;
        EXPECT_EQ(app.ReapOpeners(), 0u);
    }
    // One line for each of the four refused addresses.
    EXPECT_EQ(engine_.log().Lines().size(), 4u);
}

TEST_F(DesktopOpenerTest, TheOpenerWaitsForTheGrownUpsGate) {
    config_.grownUpsGate = true;
    engine::PosixSpawnApplication app(engine_, config_);
    // The file is named by hand instead of through Run, which would look for it and return before
    // the gate has been answered.
    const std::filesystem::path out = dir_ / "gated";
    ::setenv("FAKE_OPENER_OUT", out.c_str(), 1);
    app.OpenURL("https://example.com/more-games");
    EXPECT_TRUE(app.grownUpsGate().shown());
    EXPECT_EQ(app.ReapOpeners(), 0u) << "nothing may start before the gate passes";
    testsupport::AnswerTheGate(app.grownUpsGate());
    WaitForOpeners(app);
    EXPECT_TRUE(std::filesystem::exists(out));
}

// The grown-ups' info, behind the gate already: its page and the installed
// licences file start the opener at once, each as one argument (a prefix
// may hold spaces), and an address the checks refuse still goes nowhere.
TEST_F(DesktopOpenerTest, BehindTheGateThePageAndTheLicencesOpenAtOnce) {
    // The gate is on, so the final check that it was not shown has a meaning.
    config_.grownUpsGate = true;
    // The space in "my games" is the point: split there, the path would arrive as two arguments
    // and the count would read "2".
    config_.licences = "/opt/my games/share/doc/makeup-salon/copyright";
    engine::PosixSpawnApplication app(engine_, config_);
    EXPECT_EQ(Run(app, [&] { app.OpenURLPastGate("https://example.com/privacypolicy.html"); }),
              (std::vector<std::string>{"1", "https://example.com/privacypolicy.html"}));
    EXPECT_EQ(Run(app, [&] { app.OpenLicences(); }),
              (std::vector<std::string>{"1", config_.licences}));
    EXPECT_TRUE(Run(app, [&] { app.OpenURLPastGate("file:///etc/passwd"); }).empty());
    EXPECT_FALSE(app.grownUpsGate().shown()) << "no question was asked";
}

TEST_F(DesktopOpenerTest, AMissingOrFailingOpenerIsLogged) {
    ::setenv("FAKE_OPENER_STATUS", "3", 1);
    engine::PosixSpawnApplication app(engine_, config_);
    // The script records its arguments before it exits with 3, so the list looks like a success
    // and only the log tells of the failure.
    EXPECT_EQ(Open(app, "https://example.com/").size(), 2u);
    ASSERT_EQ(engine_.log().Lines().size(), 1u);
    EXPECT_NE(engine_.log().Lines()[0].find("status 3"), std::string::npos);

    // Both applications write to the same engine log, so the first one's line has to go before the
    // second is counted.
    engine_.log().Clear();
    engine::PosixSpawnApplication none(engine_, config_, "no-such-opener-here");
    none.OpenURL("https://example.com/");
    // Nothing was started, so there is nothing to wait for and the log line is there as soon as
    // OpenURL returns.
    EXPECT_EQ(none.ReapOpeners(), 0u);
    ASSERT_EQ(engine_.log().Lines().size(), 1u);
    EXPECT_NE(engine_.log().Lines()[0].find("no-such-opener-here"), std::string::npos);
}

}  // namespace
