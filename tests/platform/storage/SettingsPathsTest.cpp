/*
 * Checks where the game's data folder and config file end up for made-up environment variables,
 * and how a leading tilde is expanded. Each set of variables goes through FakeEnvironment, so the
 * results do not depend on the variables of whoever runs the tests.
 */
#include <gtest/gtest.h>

#include "salon/GameConfig.h"
#include "support/XdgEnvironment.h"

namespace {

using storage_test::FakeEnvironment;

TEST(SettingsPathsTest, TheDataFolderFollowsTheXdgDataHome) {
    struct Case {
        std::map<std::string, std::string> env;
        const char* expected;
    };
    // XDG_DATA_HOME replaces the whole .local/share part, so /data/kim gives
    // /data/kim/makeup-salon. An empty value counts as unset.
    const Case cases[] = {
        {{{"HOME", "/home/kim"}}, "/home/kim/.local/share/makeup-salon"},
        {{{"HOME", "/home/kim"}, {"XDG_DATA_HOME", "/data/kim"}}, "/data/kim/makeup-salon"},
        // A relative path in the variable is invalid and ignored.
        {{{"HOME", "/home/kim"}, {"XDG_DATA_HOME", "data"}}, "/home/kim/.local/share/makeup-salon"},
        {{{"HOME", "/home/kim"}, {"XDG_DATA_HOME", ""}}, "/home/kim/.local/share/makeup-salon"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::GameConfig::DefaultDataFolder(FakeEnvironment(c.env)),
                  std::filesystem::path(c.expected));
    }
    EXPECT_EQ(engine::GameConfig::DefaultFile(
                  FakeEnvironment({{"HOME", "/h"}, {"XDG_CONFIG_HOME", "/c"}})),
              std::filesystem::path("/c/makeup-salon/config.toml"));
    EXPECT_EQ(engine::GameConfig::DefaultFile(FakeEnvironment({{"HOME", "/h"}})),
              std::filesystem::path("/h/.config/makeup-salon/config.toml"));
}

TEST(SettingsPathsTest, WithoutHomeTheUsersEntryIsUsed) {
    // The path depends on the account running the test, so only its being absolute can be checked.
    const std::filesystem::path home = FakeEnvironment({}).Home();
    EXPECT_TRUE(home.is_absolute()) << home;
}

TEST(SettingsPathsTest, TildeStartsAtHome) {
    const engine::XdgPaths xdg = FakeEnvironment({{"HOME", "/home/kim"}});
    // Only a tilde alone or before a slash means HOME. Other paths, "~other/x" and relative ones
    // included, come back unchanged.
    EXPECT_EQ(xdg.Expand("~"), std::filesystem::path("/home/kim"));
    EXPECT_EQ(xdg.Expand("~/a/b"), std::filesystem::path("/home/kim/a/b"));
    EXPECT_EQ(xdg.Expand("~other/x"), std::filesystem::path("~other/x"));
    EXPECT_EQ(xdg.Expand("/abs"), std::filesystem::path("/abs"));
    EXPECT_EQ(xdg.Expand("rel/x"), std::filesystem::path("rel/x"));
}

}  // namespace
