/*
 * Checks how the data home, the config home and paths starting with a tilde are worked out from a
 * made-up set of environment variables, so the results do not depend on the real ones.
 */
#include <gtest/gtest.h>

#include "support/XdgEnvironment.h"

namespace {

using storage_test::FakeEnvironment;

TEST(SettingsPathsTest, TheDataAndConfigHomesFollowXdg) {
    struct Case {
        std::map<std::string, std::string> env;
        const char* dataHome;
        const char* configHome;
    };
    // An empty variable counts as unset, just like a relative one, and each falls back to its own
    // default below HOME.
    const Case cases[] = {
        {{{"HOME", "/home/kim"}}, "/home/kim/.local/share", "/home/kim/.config"},
        {{{"HOME", "/home/kim"}, {"XDG_DATA_HOME", "/data/kim"}, {"XDG_CONFIG_HOME", "/c"}},
         "/data/kim",
         "/c"},
        // A relative path in the variable is invalid and ignored.
        {{{"HOME", "/home/kim"}, {"XDG_DATA_HOME", "data"}, {"XDG_CONFIG_HOME", "c"}},
         "/home/kim/.local/share",
         "/home/kim/.config"},
        {{{"HOME", "/home/kim"}, {"XDG_DATA_HOME", ""}, {"XDG_CONFIG_HOME", ""}},
         "/home/kim/.local/share",
         "/home/kim/.config"},
    };
    for (const Case& c : cases) {
        const engine::XdgPaths xdg = FakeEnvironment(c.env);
        EXPECT_EQ(xdg.DataHome(), std::filesystem::path(c.dataHome));
        EXPECT_EQ(xdg.ConfigHome(), std::filesystem::path(c.configHome));
    }
}

TEST(SettingsPathsTest, WithoutHomeTheUsersEntryIsUsed) {
    // The entry differs from machine to machine, so only its being absolute can be checked.
    const std::filesystem::path home = FakeEnvironment({}).Home();
    EXPECT_TRUE(home.is_absolute()) << home;
}

TEST(SettingsPathsTest, TildeStartsAtHome) {
    const engine::XdgPaths xdg = FakeEnvironment({{"HOME", "/home/kim"}});
    EXPECT_EQ(xdg.Expand("~"), std::filesystem::path("/home/kim"));
    EXPECT_EQ(xdg.Expand("~/a/b"), std::filesystem::path("/home/kim/a/b"));
    // Only a lone tilde or one followed by a slash is replaced. Another user's home is not looked
    // up, and relative paths stay relative.
    EXPECT_EQ(xdg.Expand("~other/x"), std::filesystem::path("~other/x"));
    EXPECT_EQ(xdg.Expand("/abs"), std::filesystem::path("/abs"));
    EXPECT_EQ(xdg.Expand("rel/x"), std::filesystem::path("rel/x"));
}

}  // namespace
