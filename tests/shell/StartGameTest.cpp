// The start screen: the play button with and without the intro video, the
// skip, the salon's entry and the start screen's panels.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/headless/MemorySettingsStore.h"
#include "shell/ShellScene.h"

using namespace shell_test;
using game::StartGame;

namespace {

// The entry's clips, each on its object (the eyes' opening plays at start).
struct Played {
    const char* object;
    const char* clip;
};
constexpr Played kEntryClips[] = {
    {"GirlStartPosition", "GirlMovementLeft"},   {"BlinkAnimation", "Blink"},
    {"TablebuttonPage1", "StartPagesAnimation"}, {"MenuAnimation", "StartMenuUpAnimation"},
    {"HomeButton", "HomeButtonInAnimation"},     {"SideCategoryButtons", "PickMenuAnimation"},
    {"StarSpinning", "StarSpinningAnimation"},
};

// Asserts that the salon has entered, its clips each played `times` times.
void ExpectInSalon(GameRun& run, std::size_t times) {
    EXPECT_TRUE(run.swipe->GameStarted());
    EXPECT_FALSE(run.Active("StartPanel"));
    EXPECT_FALSE(run.Active("StartBackground"));
    EXPECT_TRUE(run.Active("GameSection"));
    EXPECT_TRUE(run.homeButton->enabled());
    EXPECT_TRUE(run.menuButton->enabled());
    for (const Played& p : kEntryClips) {
        EXPECT_EQ(run.Plays(p.object, p.clip), times) << p.clip;
    }
    // The scene holds exactly the clips StartGame plays: none was missing.
    for (const std::string& line : run.engine.log().Lines()) {
        EXPECT_EQ(line.find("has no clip"), std::string::npos) << line;
    }
}

void ExpectOnStartScreen(GameRun& run) {
    EXPECT_FALSE(run.swipe->GameStarted());
    EXPECT_TRUE(run.Active("StartPanel"));
    EXPECT_FALSE(run.Active("GameSection"));
    for (const Played& p : kEntryClips) {
        EXPECT_EQ(run.Plays(p.object, p.clip), 0u) << p.clip;
    }
}

// Every log line, as it is written, with whether the page navigator is
// running at that moment: shows where in the entry it starts.
class Journal {
  public:
    Journal(Engine& engine, const game::SwipeTableElements& swipe)
        : engine_(engine), swipe_(swipe) {
        file_ = fopencookie(this, "w", {nullptr, &Journal::Write, nullptr, nullptr});
        engine_.log().SetEcho(file_);
    }
    ~Journal() {
        engine_.log().SetEcho(nullptr);
        std::fclose(file_);
    }
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    // The lines of clips, shown and hidden objects and enabled buttons.
    std::vector<std::string> EntryLines() const {
        std::vector<std::string> out;
        for (const std::string& l : lines_) {
            if (l.starts_with("Animation on ") || l.find(" shown |") != std::string::npos ||
                l.find(" hidden |") != std::string::npos ||
                l.find("abled |") != std::string::npos) {
                out.push_back(l);
            }
        }
        return out;
    }

  private:
    static ssize_t Write(void* cookie, const char* data, std::size_t size) {
        auto* self = static_cast<Journal*>(cookie);
        for (std::size_t i = 0; i < size; ++i) {
            if (data[i] == '\n') {
                self->lines_.push_back(self->pending_ +
                                       (self->swipe_.GameStarted() ? " | on" : " | off"));
                self->pending_.clear();
            } else {
                self->pending_.push_back(data[i]);
            }
        }
        return static_cast<ssize_t>(size);
    }

    Engine& engine_;
    const game::SwipeTableElements& swipe_;
    std::FILE* file_ = nullptr;
    std::string pending_;
    std::vector<std::string> lines_;
};

struct StartGameTest : ::testing::Test {
    headless::MemorySettingsStore store;
};

TEST_F(StartGameTest, StartOpensTheEyesAndLeavesTheStartScreenUp) {
    GameRun run(store);
    EXPECT_EQ(run.start->wait_time, 17.7f);
    EXPECT_EQ(run.Plays("BlinkAnimation", "OpenEyesAnimation"), 1u);
    EXPECT_EQ(run.startButton->listenerCount(), 1u);
    EXPECT_EQ(run.skipButton->listenerCount(), 1u);
    run.stepper.RunSeconds(30);
    ExpectOnStartScreen(run);
    EXPECT_FALSE(run.start->FirstTimeOpened());
}

TEST_F(StartGameTest, FirstPressPlaysTheIntroThenTheSalonEntersOnceAfterTheWait) {
    GameRun run(store);
    run.startButton->Click();
    // The intro plays with its sound; the rewarded video is asked for at the
    // press, the banner only with the salon: none over the intro.
    EXPECT_TRUE(run.Active("VideoPlayer"));
    EXPECT_TRUE(run.intro->isPlaying());
    EXPECT_EQ(run.Effects(), (std::vector<std::string>{"Play", "Video"}));
    EXPECT_TRUE(run.Active("AdsPanel"));
    EXPECT_EQ(run.AdsCreated(AdKind::Rewarded), 2u) << "one at start, one at the press";
    EXPECT_EQ(run.AdsCreated(AdKind::Banner), 0u) << "while the intro plays";
    EXPECT_TRUE(run.start->FirstTimeOpened());

    run.stepper.RunSeconds(17.6);
    EXPECT_TRUE(run.Active("VideoPlayer"));
    ExpectOnStartScreen(run);
    EXPECT_EQ(run.AdsCreated(AdKind::Banner), 0u);

    run.stepper.RunSeconds(0.2);
    EXPECT_FALSE(run.Active("VideoPlayer"));
    ExpectInSalon(run, 1);
    EXPECT_EQ(run.AdsCreated(AdKind::Banner), 1u) << "with the salon";
    run.stepper.RunSeconds(30);
    ExpectInSalon(run, 1);
}

TEST_F(StartGameTest, TheEntryRunsItsThirteenStepsInOrder) {
    // No clips on the components, so that every clip played writes its line
    // among those of the objects shown, hidden and enabled. Consent given:
    // the privacy panel stays out of it.
    store.SetInt("Privacy", 1);
    GameRun run(store, {.clips = false, .adNetwork = false, .probes = true});
    Journal journal(run.engine, *run.swipe);
    run.startButton->Click();
    run.stepper.RunSeconds(18);
    EXPECT_EQ(journal.EntryLines(),
              (std::vector<std::string>{
                  "AdsPanel shown | off",
                  "VideoPlayer shown | off",
                  "VideoPlayer hidden | off",
                  "Animation on GirlStartPosition has no clip \"GirlMovementLeft\" | off",
                  "Animation on BlinkAnimation has no clip \"Blink\" | off",
                  "StartPanel hidden | off",
                  "GameSection shown | off",
                  "StartBackground hidden | off",
                  "Animation on TablebuttonPage1 has no clip \"StartPagesAnimation\" | off",
                  "Animation on MenuAnimation has no clip \"StartMenuUpAnimation\" | off",
                  "HomeButton enabled | off",
                  "Animation on HomeButton has no clip \"HomeButtonInAnimation\" | off",
                  "Animation on SideCategoryButtons has no clip \"PickMenuAnimation\" | off",
                  // The navigator started between the side buttons and the menu button.
                  "MenuButton enabled | on",
                  "Animation on StarSpinning has no clip \"StarSpinningAnimation\" | on",
              }));
}

TEST_F(StartGameTest, SkipStopsTheIntroAndItsSoundAndTheSalonEntersOnce) {
    GameRun run(store);
    run.startButton->Click();
    run.stepper.RunSeconds(3);
    ASSERT_EQ(run.Effects(), std::vector<std::string>{"Video"});
    run.skipButton->Click();
    EXPECT_FALSE(run.intro->isPlaying());
    EXPECT_FALSE(run.Active("VideoPlayer"));
    // The video's sound is cut, and the skip's own click is heard.
    EXPECT_EQ(run.Effects(), std::vector<std::string>{"Play"});
    EXPECT_TRUE(run.start->Skipped());
    ExpectInSalon(run, 1);
    EXPECT_EQ(run.AdsCreated(AdKind::Banner), 1u) << "with the salon";

    // The wait ends in the salon: nothing more happens.
    run.stepper.RunSeconds(20);
    ExpectInSalon(run, 1);
    EXPECT_FALSE(run.Active("VideoPlayer"));
    EXPECT_EQ(run.intro->time(), 0.0) << "stopped, not resumed";
}

TEST_F(StartGameTest, APressAfterReturningHomeSkipsTheVideoAndAsksForTheAdsAgain) {
    GameRun run(store);
    run.startButton->Click();
    run.stepper.RunSeconds(2);
    run.skipButton->Click();
    run.stepper.RunSeconds(3);
    run.BackToStartScreen();
    run.stepper.RunSeconds(1);
    ASSERT_TRUE(run.Effects().empty());

    run.startButton->Click();
    EXPECT_FALSE(run.Active("VideoPlayer"));
    EXPECT_FALSE(run.intro->isPlaying());
    EXPECT_EQ(run.Effects(), std::vector<std::string>{"Play"});
    EXPECT_TRUE(run.Active("AdsPanel"));
    ExpectInSalon(run, 2);
    EXPECT_EQ(run.AdsCreated(AdKind::Rewarded), 3u);
    EXPECT_EQ(run.AdsCreated(AdKind::Banner), 2u);

    // The first press's wait ends now: the skip keeps it from entering again.
    run.stepper.RunSeconds(15);
    ExpectInSalon(run, 2);
}

TEST_F(StartGameTest, AnIntroThatCannotPlayStillLeadsToTheSalonAfterTheWait) {
    GameRun run(store);
    run.video.broken = true;
    run.startButton->Click();
    run.stepper.RunSeconds(1);
    EXPECT_TRUE(run.engine.log().Contains(
        "Video clip could not be played: intro.webm (no such file: intro.webm)"))
        << "the player's own line";
    EXPECT_FALSE(run.intro->isPlaying());
    run.stepper.RunSeconds(16.6);
    ExpectOnStartScreen(run);
    run.stepper.RunSeconds(0.2);
    ExpectInSalon(run, 1);
}

TEST_F(StartGameTest, PanelsOpenCloseAndExitQuits) {
    GameRun run(store);
    run.start->OpenMoreGames();
    EXPECT_TRUE(run.Active("MoreGamesPanel"));
    run.start->CloseMoreGames();
    EXPECT_FALSE(run.Active("MoreGamesPanel"));
    run.start->CloseExitPanel();
    EXPECT_FALSE(run.Active("ExitPanel"));
    EXPECT_FALSE(run.engine.quitRequested());
    run.start->ExitGame();
    EXPECT_TRUE(run.engine.quitRequested());
}

}  // namespace
