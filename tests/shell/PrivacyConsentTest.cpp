// The privacy consent: asked for once the loading bar is full, until the
// player accepts; stored as "Privacy" = 1 for the runs after.
#include <gtest/gtest.h>

#include "platform/headless/MemorySettingsStore.h"
#include "shell/PrivacyPage.h"
#include "shell/ShellScene.h"
#include "support/GateAnswers.h"

using namespace shell_test;

namespace {

// The store belongs to the fixture, outside the runs, so GameRun objects built one after another
// in a test see the same settings, as launches on one device would. GoogleTest builds a new
// fixture for each test, so every test starts with an empty store and a write count of zero.
struct PrivacyConsentTest : ::testing::Test {
    headless::MemorySettingsStore store;

    // Runs the loading bar to its end; whether the privacy panel showed.
    static bool AskedAfterLoading(GameRun& run) {
        // The bar climbs from 0 to 1 at 0.5 a second and so needs 2.0 seconds; the extra 0.1
        // leaves a few frames for whatever follows the full bar.
        run.stepper.RunSeconds(2.1);
        EXPECT_FALSE(run.Active("LoadingPanel"));
        // The scene builds the music source muted, so finding it unmuted shows that the end of
        // loading was handled, not just that the panel went away.
        EXPECT_FALSE(run.sound->_music->mute());
        return run.Active("PrivacyPolicyPanel");
    }
};

TEST_F(PrivacyConsentTest, FirstRunAsksAcceptingStoresItAndTheNextRunDoesNotAsk) {
    {
        // The inner block ends the first run: its destructor unloads the scene before the second
        // run is built on the same store.
        GameRun run(store);
        EXPECT_TRUE(AskedAfterLoading(run));
        run.start->ClosePolicyPanel();
        EXPECT_FALSE(run.Active("PrivacyPolicyPanel"));
        // The default of -1 keeps a missing key from passing for a stored value.
        EXPECT_EQ(store.GetInt("Privacy", -1), 1);
    }
    GameRun second(store);
    EXPECT_FALSE(AskedAfterLoading(second));
    // The count covers both runs: one write for accepting, none from the second start.
    EXPECT_EQ(store.writes(), 1);
}

TEST_F(PrivacyConsentTest, LeavingWithoutAcceptingAsksAgainNextRun) {
    {
        GameRun run(store);
        EXPECT_TRUE(AskedAfterLoading(run));
        // The player leaves with the panel still up. ClosePolicyPanel, the call that stores the
        // consent, is not made in this run.
        run.start->ExitGame();
        run.stepper.Step(1);
    }
    GameRun second(store);
    EXPECT_TRUE(AskedAfterLoading(second));
    EXPECT_FALSE(store.HasKey("Privacy"));
}

TEST_F(PrivacyConsentTest, OnlyTheValueOneCountsAsAccepted) {
    // A test for "not zero" or "above zero" would let 2 and 100 through, and one for "key present"
    // would let all four through. Each pass overwrites the value left by the pass before and
    // starts a new run on it.
    for (const int stored : {0, 2, -1, 100}) {
        store.SetInt("Privacy", stored);
        GameRun run(store);
        EXPECT_TRUE(AskedAfterLoading(run)) << stored;
    }
    // Same store and same steps as in the loop, so the value 1 alone makes the difference.
    store.SetInt("Privacy", 1);
    GameRun run(store);
    EXPECT_FALSE(AskedAfterLoading(run));
}

TEST_F(PrivacyConsentTest, LearnMoreOpensThePageAndAcceptsNothing) {
    GameRun run(store);
    ASSERT_TRUE(AskedAfterLoading(run));
    run.start->LearnMore();
    // The recording application lets the gate pass at once unless told otherwise, so the address
    // is already recorded when LearnMore returns.
    EXPECT_EQ(run.app.openedAddresses(),
              std::vector<std::string>{game::PrivacyPageAddress(run.config)});
    EXPECT_TRUE(run.app.openedAddresses()[0].ends_with("/privacypolicy.html"));
    EXPECT_TRUE(run.Active("PrivacyPolicyPanel"));
    EXPECT_FALSE(store.HasKey("Privacy"));
    EXPECT_EQ(store.writes(), 0);
}

TEST_F(PrivacyConsentTest, OnlyAWebAddressLeavesTheGameAndABadOneIsALogLine) {
    GameRun run(store);
    EXPECT_EQ(run.config.privacyPageUrl, "https://www.example.com/privacypolicy.html")
        << "the setting's default";
    // Each row pairs an address with the exact log line it must give. The scheme is matched
    // without regard to case, and an accepted address is handed on unchanged. The newline row
    // expects \x0a in the text, so a refused address still takes up a single log line.
    const struct {
        const char* address;
        const char* line;  // nullptr: opened
    } cases[] = {
        {"https://privacy.example.org/privacypolicy.html", nullptr},
        {"HTTP://privacy.example.org/privacypolicy.html", nullptr},
        {"", "Privacy page not opened: no address is set (privacy.page_url)"},
        {"market://details?id=com.example.salon",
         "Privacy page not opened, it is not a valid http or https address: "
         "\"market://details?id=com.example.salon\""},
        {"file:///etc/passwd",
         "Privacy page not opened, it is not a valid http or https address: "
         "\"file:///etc/passwd\""},
        {"https://example.org/a b",
         "Privacy page not opened, it is not a valid http or https address: "
         "\"https://example.org/a b\""},
        {"https://example.org/\n--x",
         "Privacy page not opened, it is not a valid http or https address: "
         "\"https://example.org/\\x0a--x\""},
        {"https:///privacypolicy.html",
         "Privacy page not opened, it is not a valid http or https address: "
         "\"https:///privacypolicy.html\""},
    };
    for (const auto& c : cases) {
        // Both recordings are compared whole below, so anything left from the row before would
        // fail the next one.
        run.app.ClearOpened();
        run.engine.log().Clear();
        // The engine was given a pointer to this config, so the change reaches the running game
        // without a new run.
        run.config.privacyPageUrl = c.address;
        run.start->LearnMore();
        if (c.line == nullptr) {
            EXPECT_EQ(run.app.openedAddresses(), std::vector<std::string>{c.address});
        } else {
            EXPECT_TRUE(run.app.openedAddresses().empty()) << c.address;
            EXPECT_EQ(run.engine.log().Lines(), std::vector<std::string>{c.line});
        }
    }
}

TEST_F(PrivacyConsentTest, ThePageWaitsForTheGrownUpsGate) {
    GameRun run(store);
    // This must come before LearnMore, or the address would be opened within that call and no gate
    // would be left to answer.
    run.app.SetGatePassesAtOnce(false);
    run.start->LearnMore();
    EXPECT_TRUE(run.app.grownUpsGate().shown());
    EXPECT_TRUE(run.app.openedAddresses().empty());
    testsupport::AnswerTheGate(run.app.grownUpsGate());
    EXPECT_EQ(run.app.openedAddresses(), std::vector<std::string>{run.config.privacyPageUrl});
}

TEST_F(PrivacyConsentTest, WithoutStoredSettingsTheConsentIsAskedAndNotKept) {
    // The store is still handed over, but with settings off it is not registered with the engine's
    // services. The write count at the end therefore shows that the game did not reach it.
    GameRun run(store, {.settings = false});
    EXPECT_TRUE(AskedAfterLoading(run));
    run.start->ClosePolicyPanel();
    EXPECT_FALSE(run.Active("PrivacyPolicyPanel"));
    EXPECT_TRUE(run.engine.log().Contains(
        "No stored settings: the privacy consent is not kept for the next run"));
    EXPECT_EQ(store.writes(), 0);
}

// Storage that refuses every write (a full disk): values read back for the
// rest of the run only.
class FullDiskStore final : public SettingsStore {
  public:
    int GetInt(std::string_view key, int defaultValue) const override {
        return memory_.GetInt(key, defaultValue);
    }
    // The value is kept before the failure is reported, so a caller sees false while GetInt and
    // HasKey already give the new value.
    bool SetInt(std::string_view key, int value) override {
        memory_.SetInt(key, value);
        return false;
    }
    bool HasKey(std::string_view key) const override { return memory_.HasKey(key); }
    bool DeleteKey(std::string_view key) override {
        memory_.DeleteKey(key);
        return false;
    }

  private:
    headless::MemorySettingsStore memory_;
};

TEST_F(PrivacyConsentTest, AConsentThatCannotBeStoredIsSaidSoAndTheGameGoesOn) {
    // Declared before the run, so it is destroyed after it: the engine holds a pointer to this
    // store until the run has ended.
    FullDiskStore full;
    GameRun run(full);
    EXPECT_TRUE(AskedAfterLoading(run));
    run.start->ClosePolicyPanel();
    EXPECT_FALSE(run.Active("PrivacyPolicyPanel"));
    EXPECT_TRUE(run.engine.log().Contains(
        "The privacy consent could not be stored: it is asked for again next run"));
    // The refused write must not block play: the start button still leads on to the intro video.
    run.startButton->Click();
    EXPECT_TRUE(run.Active("VideoPlayer"));
}

}  // namespace
