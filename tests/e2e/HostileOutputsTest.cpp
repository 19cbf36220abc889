// The real program writing where it cannot: every file it writes (the log,
// the screenshot, a script's screenshot and dump, a photo) onto a FIFO, a
// folder or a read-only mount is one line and the game goes on or ends at
// once, never a hang; a photo the disk has no room for shows its failure
// sign, not the flash. And outside text in its messages: names and paths
// with control characters and bidirectional controls are quoted escaped.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "E2eSupport.h"

namespace e2e {
namespace {

// Whether this machine lets a child have mounts of its own (a user and a
// mount namespace), for the read-only and the full folders.
bool CanMount(const TempFolder& dir) {
    return Child({"unshare", "--user", "--map-root-user", "--mount", "true"}, dir.path(), "probe")
               .Wait(10)
               .status == 0;
}

// The game's arguments run with `mount` (a shell command) done first, in a
// mount namespace of its own.
std::vector<std::string> Mounted(const std::string& mount, std::vector<std::string> args) {
    std::vector<std::string> argv{"unshare",   "--user", "--map-root-user",         "--mount",
                                  "sh",        "-c",     mount + " && exec \"$@\"", "sh",
                                  SALON_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
}

Finished RunMounted(const TempFolder& dir, const std::string& name, std::vector<std::string> args,
                    const std::string& mount = {}) {
    std::vector<std::string> argv;
    if (mount.empty()) {
        argv = {SALON_BINARY};
        argv.insert(argv.end(), args.begin(), args.end());
    } else {
        argv = Mounted(mount, std::move(args));
    }
    Child child(std::move(argv), dir.path(), name);
    EXPECT_TRUE(child.started());
    return child.Wait(Patience(30));
}

TEST(HostileOutputsTest, OutputsOntoAFifoAFolderOrAReadOnlyMountAreOneLineEach) {
    TempFolder dir;
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    fs::create_directories(dir / "folder");
    fs::create_directories(dir / "ro");
    const bool canMount = CanMount(dir);
    const std::string readOnly = "mount -t tmpfs -o ro none ro";
    const struct {
        const char* target;
        const char* what;  // how the line names it
        bool mounted;
    } targets[] = {
        {"fifo", "is a FIFO", false},
        {"folder", "is a folder", false},
        {"ro/out", "Read-only file system", true},
    };
    const struct {
        const char* output;
        int status;
        const char* line;  // the failure's line, before the target's reason
    } outputs[] = {
        {"log", 0, "the log goes to standard error only"},
        {"screenshot", 1, "could not be written"},
        {"script screenshot", 1, "out.script:2: cannot write"},
        {"script dump", 1, "out.script:2: cannot write"},
    };
    int runs = 0;
    for (const auto& t : targets) {
        if (t.mounted && !canMount) {
            std::printf("No mount namespace here: the read-only rows are not run\n");
            continue;
        }
        for (const auto& o : outputs) {
            SCOPED_TRACE(std::string(o.output) + " onto " + t.target);
            const std::string output = o.output;
            std::vector<std::string> args{"--headless", "--data-dir", "data"};
            if (output == "log") {
                args.insert(args.end(), {"--frames", "2", "--log", t.target});
            } else if (output == "screenshot") {
                args.insert(args.end(), {"--frames", "2", "--screenshot", t.target});
            } else {
                dir.Write("out.script", std::string("frames 2\n") +
                                            (output == "script dump" ? "dump " : "screenshot ") +
                                            t.target + "\nframes 2\n");
                args.insert(args.end(), {"--script", "out.script"});
            }
            const Finished f = RunMounted(dir, "out" + std::to_string(++runs), args,
                                          t.mounted ? readOnly : std::string());
            EXPECT_FALSE(f.timedOut) << Describe(f);
            EXPECT_EQ(f.status, o.status) << Describe(f);
            EXPECT_TRUE(Contains(f.output, o.line)) << f.output;
            EXPECT_TRUE(Contains(f.output, t.what)) << f.output;
            std::printf("%-17s onto %-6s: status %d after %.1f s\n", o.output, t.target, f.status,
                        f.seconds);
        }
    }
    struct stat st {};
    ASSERT_EQ(::stat((dir / "fifo").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the FIFO was replaced";
    EXPECT_TRUE(fs::is_directory(dir / "folder")) << "the folder was replaced";
}

// The photo step of a game: the finish page, the camera, and the state
// while the flash would show and after the buttons are back.
constexpr std::string_view kPhoto =
    "tap FotoButton\n"
    "wait 1\n"
    "tap TakeScreenshotButton\n"
    "wait 0.9\n"
    "dump during.json\n"
    "wait 2\n"
    "dump after.json\n";

bool Lists(const Json& state, const std::string& sound) {
    for (const Json& s : state["sounds"]) {
        if (s == sound) {
            return true;
        }
    }
    return false;
}

// A pictures folder that is full (a 1 MB one, filled), read-only or a FIFO:
// no flash, no flying picture, the camera shakes with its soft sound; the
// same photo into a plain folder flashes.
TEST(HostileOutputsTest, APhotoThatCannotBeStoredShowsTheFailureSignInsteadOfTheFlash) {
    TempFolder dir;
    dir.Write("photo.script", std::string(kEnterSalon) + std::string(kPhoto));
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    fs::create_directories(dir / "small");
    const bool canMount = CanMount(dir);
    const struct {
        const char* what;
        const char* pictures;
        std::string mount;
        bool stored;
    } cases[] = {
        {"a plain folder", "pictures", "", true},
        {"a FIFO", "fifo", "", false},
        {"a full 1 MB folder", "small",
         "mount -t tmpfs -o size=1m none small && (cat /dev/zero > small/filler 2>/dev/null; true)",
         false},
        {"a read-only folder", "small", "mount -t tmpfs -o ro none small", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.mount.empty() && !canMount) {
            std::printf("No mount namespace here: %s is not tried\n", c.what);
            continue;
        }
        fs::remove(dir / "during.json");
        fs::remove(dir / "after.json");
        fs::remove_all(dir / "data");  // the privacy card again
        const Finished f = RunMounted(dir, "photo",
                                      {"--verbose", "--headless", "--data-dir", "data",
                                       "--pictures-dir", c.pictures, "--script", "photo.script"},
                                      c.mount);
        ASSERT_EQ(f.status, 0) << Describe(f);
        const Json during = ReadJson(dir / "during.json");
        const Json after = ReadJson(dir / "after.json");
        EXPECT_EQ(Active(during, "PhotoThumbnail"), c.stored);
        EXPECT_EQ(Contains(f.output, "Picture has been saved at: "), c.stored) << f.output;
        EXPECT_EQ(Lists(after, "oops"), !c.stored) << after["sounds"];
        EXPECT_TRUE(Lists(during, "foto") || Lists(after, "foto"));
    }
}

// Text from outside with ESC, BEL, a newline, NUL (in the files) and U+202E
// through the places that quote it: the language from the command line and
// the environment, the log's and the screenshot's paths, a script's
// written-to lines, the config's and the settings' parser descriptions and
// the photo's line. No raw control byte reaches the output, and nothing
// after a newline starts a line of its own.
TEST(HostileOutputsTest, OutsideTextIsQuotedEscapedInEveryMessage) {
    TempFolder dir;
    const std::string hostile = "x\x1b]0;OWNED\x07\nSPLIT\xe2\x80\xae";
    fs::create_directories(dir / "data");
    dir.Write("bad.toml",
              "[app]\nlanguage = \"" + hostile + "\"\n" + std::string("k\0ey", 4) + "\x1b = 1\n");
    dir.Write("data/settings.toml", "[ints]\n\"" + hostile + "\" = 1\nbroken " + hostile + "\n");
    dir.Write("q.script", std::string(kEnterSalon) +
                              "tap FotoButton\nwait 1\n"
                              "tap TakeScreenshotButton\nwait 2\nscreenshot shot" +
                              "\x1b\x07\xe2\x80\xae" + ".png\ndump dump\x1b\xe2\x80\xae.json\n");
    const std::string pictures = "pics\x1b\x07\xe2\x80\xae";
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::vector<std::pair<std::string, std::string>> env;
    };
    const std::vector<Case> cases = {
        {"the command line, the files and the photo",
         {"--verbose", "--headless", "--data-dir", "data", "--config", "bad.toml", "--lang",
          hostile, "--log", "missing/" + hostile + "/log", "--pictures-dir", pictures,
          "--screenshot", "missing/" + hostile + ".png", "--script", "q.script"},
         {}},
        {"LANGUAGE", {"--headless", "--frames", "1"}, {{"LANGUAGE", hostile}}},
        {"LC_ALL", {"--headless", "--frames", "1"}, {{"LANGUAGE", ""}, {"LC_ALL", hostile}}},
        {"LC_MESSAGES",
         {"--headless", "--frames", "1"},
         {{"LANGUAGE", ""}, {"LC_ALL", ""}, {"LC_MESSAGES", hostile}}},
        {"LANG",
         {"--headless", "--frames", "1"},
         {{"LANGUAGE", ""}, {"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", hostile}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> argv{SALON_BINARY};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        Child child(argv, dir.path(), "quoted", c.env);
        const Finished f = child.Wait(Patience(60));
        EXPECT_FALSE(f.timedOut) << Describe(f);
        EXPECT_TRUE(Contains(f.output, "x\\x1b]0;OWNED\\x07\\x0aSPLIT\\u202e")) << f.output;
        for (const char raw : {'\x1b', '\x07', '\0'}) {
            EXPECT_EQ(f.output.find(raw), std::string::npos)
                << "a raw " << static_cast<int>(raw) << " in:\n"
                << f.output;
        }
        EXPECT_FALSE(Contains(f.output, "\xe2\x80\xae")) << f.output;
        EXPECT_FALSE(Contains(f.output, "\nSPLIT")) << f.output;
        if (c.env.empty()) {
            EXPECT_EQ(f.status, 1) << "the screenshot's folder is missing: " << Describe(f);
            for (const char* line :
                 {"Config \"bad.toml\" is not valid TOML", "Stored settings \"data/settings.toml\"",
                  "Language \"x\\x1b", "cannot write \"missing/x\\x1b",
                  "Script: screenshot written to shot\\x1b\\x07\\u202e.png",
                  "Script: state written to dump\\x1b\\u202e.json",
                  "/pics\\x1b\\x07\\u202e/Makeup Salon "}) {
                EXPECT_TRUE(Contains(f.output, line)) << line << " in:\n" << f.output;
            }
        }
    }
}

}  // namespace
}  // namespace e2e
