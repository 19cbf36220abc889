/*
 * Checks how the game's settings get from TOML text into a GameConfig, and where the game looks
 * for its config, data and picture folders. Paths are worked out from made-up environment
 * variables and temporary folders, and Load is run on files written there. Parse is run on text
 * directly where only the handling of values matters. Nearly every test also reads the log,
 * because a rejected setting shows up as one log line plus an unchanged value, not as a failed
 * call. Tests that index the log first assert its size, so a missing line ends the test instead of
 * reading past the end.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/storage/XdgPaths.h"
#include "salon/GameConfig.h"
#include "support/StorageTestUtil.h"
#include "support/XdgEnvironment.h"

namespace {

using engine::DeviceKind;
using engine::Log;
using engine::XdgPaths;
using game::GameConfig;

using storage_test::FakeEnvironment;

// Compares against literal values, not against a fresh GameConfig, so a changed default in the
// class makes the callers fail. A deliberate change of a default therefore has to be made here
// too.
void ExpectDefaults(const GameConfig& c) {
    EXPECT_EQ(c.packageIdentifier, "com.example.makeupsalon");
    EXPECT_EQ(c.device, DeviceKind::Android);
    EXPECT_TRUE(c.grownUpsGate);
    EXPECT_EQ(c.grownUpsGateSeed, 0);
    EXPECT_EQ(c.dataDir, "");
    EXPECT_EQ(c.picturesDir, "");
}

TEST(ConfigTest, TheGamesFoldersFollowXdg) {
    struct Case {
        std::map<std::string, std::string> env;
        const char* expected;
    };
    // A usable XDG_DATA_HOME replaces the whole "$HOME/.local/share" part, so "/data/kim" gives
    // "/data/kim/makeup-salon". An empty value counts as unset and falls back to HOME.
    const Case cases[] = {
        {{{"HOME", "/home/kim"}}, "/home/kim/.local/share/makeup-salon"},
        {{{"HOME", "/home/kim"}, {"XDG_DATA_HOME", "/data/kim"}}, "/data/kim/makeup-salon"},
        // A relative path in the variable is invalid and ignored.
        {{{"HOME", "/home/kim"}, {"XDG_DATA_HOME", "data"}}, "/home/kim/.local/share/makeup-salon"},
        {{{"HOME", "/home/kim"}, {"XDG_DATA_HOME", ""}}, "/home/kim/.local/share/makeup-salon"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameConfig::DefaultDataFolder(FakeEnvironment(c.env)),
                  std::filesystem::path(c.expected));
    }
    // The config folder follows the same pattern as the data folder: XDG_CONFIG_HOME wins when
    // set, and ".config" under HOME is used otherwise.
    EXPECT_EQ(GameConfig::DefaultFile(FakeEnvironment({{"HOME", "/h"}, {"XDG_CONFIG_HOME", "/c"}})),
              std::filesystem::path("/c/makeup-salon/config.toml"));
    EXPECT_EQ(GameConfig::DefaultFile(FakeEnvironment({{"HOME", "/h"}})),
              std::filesystem::path("/h/.config/makeup-salon/config.toml"));
    storage_test::TempDir home;
    const std::string h = home.path().string();
    EXPECT_EQ(GameConfig::DefaultPicturesFolder(FakeEnvironment({{"HOME", h}})),
              home / "Pictures" / "Makeup Salon");
}

TEST(ConfigTest, AMissingFileMeansEveryDefault) {
    storage_test::TempDir home;
    const XdgPaths xdg = FakeEnvironment({{"HOME", home.path().string()}});
    Log log;
    ExpectDefaults(GameConfig::Load(std::nullopt, xdg, log));
    EXPECT_TRUE(log.Lines().empty()) << "no config file is no error";

    // A --config path that names no file is a mistake worth a line.
    ExpectDefaults(GameConfig::Load(home / "nope.toml", xdg, log));
    // The log is shared with the first load, which left it empty, so this one line can only come
    // from the named file.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("nope.toml"), std::string::npos);
}

TEST(ConfigTest, ReadsEverySettingFromTheXdgConfigHome) {
    storage_test::TempDir home;
    const XdgPaths xdg = FakeEnvironment({{"HOME", home.path().string()}});
    // With XDG_CONFIG_HOME unset, this is the place Load searches when it is given no path. The
    // folder has to exist before the file is written into it.
    std::filesystem::create_directories(home / ".config/makeup-salon");
    storage_test::WriteText(home / ".config/makeup-salon/config.toml", R"(
[app]
package_id = "org.test.salon_2"
device = "desktop"
language = "pt_BR"
[grown_ups_gate]
enabled = false
seed = 5
[paths]
data_dir = "~/salon-data"
pictures_dir = "/srv/photos"
)");
    Log log;
    const GameConfig c = GameConfig::Load(std::nullopt, xdg, log);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(c.packageIdentifier, "org.test.salon_2");
    EXPECT_EQ(c.device, DeviceKind::Desktop);
    EXPECT_EQ(c.language, "pt_BR");
    EXPECT_FALSE(c.grownUpsGate);
    EXPECT_EQ(c.grownUpsGateSeed, 5);
    // A leading "~" becomes the HOME of the given paths, while an absolute path such as
    // "/srv/photos" is used as it stands.
    EXPECT_EQ(c.DataFolder(xdg), home / "salon-data");
    EXPECT_EQ(c.PicturesFolder(xdg), std::filesystem::path("/srv/photos"));
}

// The system-wide file (the first config folder of XDG_CONFIG_DIRS holding
// one; relative entries ignored) lies under the user's: what the user's file
// sets, or sets wrongly, is the user's or the system's, what it leaves out is
// the system's; a file named with --config is read alone.
TEST(ConfigTest, TheUsersFileLiesOverTheSystemWideOne) {
    storage_test::TempDir home;
    const auto first = home / "etc-first", second = home / "etc-second";
    // The search has to pass two entries before it succeeds: the relative one, and the first
    // folder, which exists but holds no makeup-salon/config.toml.
    const XdgPaths xdg = FakeEnvironment(
        {{"HOME", home.path().string()},
         {"XDG_CONFIG_DIRS", "relative/xdg:" + first.string() + ":" + second.string()}});
    std::filesystem::create_directories(first);
    std::filesystem::create_directories(second / "makeup-salon");
    std::filesystem::create_directories(home / ".config/makeup-salon");
    storage_test::WriteText(second / "makeup-salon/config.toml", R"(
[app]
device = "desktop"
language = "de"
[grown_ups_gate]
seed = 7
)");
    EXPECT_EQ(GameConfig::SystemFile(xdg), second / "makeup-salon/config.toml");
    Log log;
    {
        const GameConfig c = GameConfig::Load(std::nullopt, xdg, log);
        EXPECT_TRUE(log.Lines().empty());
        EXPECT_EQ(c.device, DeviceKind::Desktop);
        EXPECT_EQ(c.language, "de");
        EXPECT_EQ(c.grownUpsGateSeed, 7);
    }
    // Written only after the first load, so that load saw the system file alone and the next one
    // sees both layers.
    storage_test::WriteText(home / ".config/makeup-salon/config.toml", R"(
[app]
language = "fr"
[grown_ups_gate]
seed = "seven"
)");
    const GameConfig c = GameConfig::Load(std::nullopt, xdg, log);
    EXPECT_EQ(c.language, "fr");
    EXPECT_EQ(c.device, DeviceKind::Desktop);
    EXPECT_EQ(c.grownUpsGateSeed, 7) << "a bad value keeps the system's";
    // The log also covers the earlier load, so the single line belongs to the bad seed in the
    // user's file.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("seed"), std::string::npos) << log.Lines()[0];

    const GameConfig named = GameConfig::Load(home / ".config/makeup-salon/config.toml", xdg, log);
    EXPECT_EQ(named.language, "fr");
    // The system file says "desktop", so getting the built-in default here shows that it was not
    // merged in.
    EXPECT_EQ(named.device, GameConfig().device) << "--config reads that file alone";
}

TEST(ConfigTest, EmptyFoldersMeanTheGamesXdgFolders) {
    const XdgPaths xdg = FakeEnvironment({{"HOME", "/home/kim"}});
    // The folder settings stay empty in the config itself; the fallback happens when DataFolder or
    // PicturesFolder is called with the paths.
    const GameConfig c;
    EXPECT_EQ(c.DataFolder(xdg), std::filesystem::path("/home/kim/.local/share/makeup-salon"));
    EXPECT_EQ(c.PicturesFolder(xdg), std::filesystem::path("/home/kim/Pictures/Makeup Salon"));
}

// Each bad value costs one log line naming its key, and that setting keeps
// its default; the valid setting next to it is still used.
TEST(ConfigTest, ABadValueIsLoggedWithItsKeyAndKeepsTheDefault) {
    struct Case {
        const char* toml;
        const char* key;
    };
    const Case cases[] = {
        {"[app]\npackage_id = 5", "app.package_id"},
        {"[app]\npackage_id = \"com..salon\"", "app.package_id"},
        {"[app]\npackage_id = \"salon\"", "app.package_id"},
        {"[app]\npackage_id = \"com.example.salon&evil=1\"", "app.package_id"},
        {"[app]\ndevice = \"phone\"", "app.device"},
        {"[app]\ndevice = true", "app.device"},
        {"[app]\nlanguage = \"de; rm -rf\"", "app.language"},
        {"[app]\nlanguage = 49", "app.language"},
        {"[grown_ups_gate]\nenabled = \"yes\"", "grown_ups_gate.enabled"},
        {"[grown_ups_gate]\nenabled = 1", "grown_ups_gate.enabled"},
        {"[grown_ups_gate]\nseed = -1", "grown_ups_gate.seed"},
        {"[grown_ups_gate]\nseed = 2147483648", "grown_ups_gate.seed"},
        {"[grown_ups_gate]\nseed = 1.5", "grown_ups_gate.seed"},
        {"[grown_ups_gate]\nseed = \"3\"", "grown_ups_gate.seed"},
        {"[paths]\ndata_dir = [\"a\"]", "paths.data_dir"},
        {"[paths]\npictures_dir = \"bad\\u0007bell\"", "paths.pictures_dir"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toml);
        // The valid setting goes into a different table from the bad one, because TOML does not
        // allow the same table header twice. For "paths.data_dir" it is the device under [app];
        // for "app.device" it is data_dir under [paths].
        const std::string valid = std::string(c.key).starts_with("paths.")
                                      ? "[app]\ndevice = \"desktop\"\n"
                                      : "[paths]\ndata_dir = \"/d\"\n";
        Log log;
        const GameConfig config = GameConfig::Parse(valid + c.toml + "\n", "test.toml", log);
        ASSERT_EQ(log.Lines().size(), 1u);
        const std::string line = log.Lines()[0];
        // The quotes around the key make the match exact, so a longer key that merely contains
        // this one does not count.
        EXPECT_NE(line.find(std::string("\"") + c.key + "\""), std::string::npos) << line;
        EXPECT_NE(line.find("default"), std::string::npos) << line;
        EXPECT_NE(line.find("test.toml"), std::string::npos) << line;

        // Starts from the defaults and takes over only the valid neighbour, so the comparisons
        // below also catch a bad value that spills into another setting.
        GameConfig expected;
        if (std::string(c.key).starts_with("paths.")) {
            expected.device = DeviceKind::Desktop;
        } else {
            expected.dataDir = "/d";
        }
        EXPECT_EQ(config.packageIdentifier, expected.packageIdentifier);
        EXPECT_EQ(config.device, expected.device);
        EXPECT_EQ(config.grownUpsGate, expected.grownUpsGate);
        EXPECT_EQ(config.grownUpsGateSeed, expected.grownUpsGateSeed);
        EXPECT_EQ(config.dataDir, expected.dataDir);
        EXPECT_EQ(config.picturesDir, expected.picturesDir);
    }
}

TEST(ConfigTest, AFileThatIsNotTomlIsOneLineAndAllDefaults) {
    Log log;
    ExpectDefaults(GameConfig::Parse("[app\npackage_id = \"x.y\"", "broken.toml", log));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("broken.toml"), std::string::npos);
    EXPECT_NE(log.Lines()[0].find("line 1"), std::string::npos) << log.Lines()[0];
}

TEST(ConfigTest, UnknownKeysAreLoggedAndIgnored) {
    Log log;
    const GameConfig c = GameConfig::Parse(
        "[app]\npackage_idd = \"x.y\"\ndevice = \"desktop\"\n[adds]\nx = 1\n", "t.toml", log);
    EXPECT_EQ(c.device, DeviceKind::Desktop);
    EXPECT_EQ(c.packageIdentifier, "com.example.makeupsalon");
    const std::vector<std::string> lines = log.Lines();
    // The unknown table [adds] costs one line as a whole; its key x adds none, which makes two
    // with package_idd.
    EXPECT_EQ(lines.size(), 2u);
    for (const char* key : {"\"app.package_idd\"", "\"adds\""}) {
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&](const std::string& l) { return l.find(key) != l.npos; }),
                  1)
            << key;
    }
}

// The committed example documents every setting with its default.
TEST(ConfigTest, TheExampleFileSetsEverySettingToItsDefault) {
    const std::string text = storage_test::ReadText(std::filesystem::path(SALON_SOURCE_DIR) /
                                                    "config" / "makeup-salon.example.toml");
    // Stops here on an empty text, since text that sets nothing could also pass the checks for a
    // quiet log and default values.
    ASSERT_FALSE(text.empty());
    Log log;
    std::vector<std::string> found;
    // The last argument collects the dotted keys present in the text. It is needed because a
    // setting left out of the example also ends up with its default, so the values alone cannot
    // show the gap.
    const GameConfig c = GameConfig::Parse(text, "example", log, &found);
    // The message is built only when the check fails, so the first line is not read from an empty
    // log.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0];
    ExpectDefaults(c);
    for (const GameConfig::SettingInfo& s : GameConfig::Settings()) {
        EXPECT_NE(std::find(found.begin(), found.end(), s.key), found.end())
            << s.key << " is not in the example file";
        // The default as the table tells it is the value the example writes.
        const std::string leaf = s.key.substr(s.key.rfind('.') + 1);
        // For "grown_ups_gate.seed" the leaf is "seed", and the text must contain "seed = "
        // followed by the default as the table spells it. The spacing counts: writing "seed=0" in
        // the example would fail.
        EXPECT_NE(text.find(leaf + " = " + s.defaultValue), std::string::npos) << s.key;
        EXPECT_FALSE(s.help.empty());
    }
}

// Between them the lists fix the rule: at least two parts joined by dots, each starting with a
// letter and going on with letters, digits or underscores. So "Org.Game_1.x2" passes, while "1a.b"
// and "a._b" fail on the first character of a part.
TEST(ConfigTest, PackageIdentifierRule) {
    for (const char* good : {"com.example.makeupsalon", "a.b", "Org.Game_1.x2"}) {
        EXPECT_TRUE(GameConfig::IsValidPackageIdentifier(good)) << good;
    }
    for (const char* bad : {"", "salon", ".a.b", "a.b.", "a..b", "1a.b", "a._b", "a.b-c", "a.b c",
                            "a.b?x=1", "a/b.c"}) {
        EXPECT_FALSE(GameConfig::IsValidPackageIdentifier(bad)) << bad;
    }
}

}  // namespace
