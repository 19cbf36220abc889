// The intro scene: it waits, then the game scene takes its place.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/headless/FrameStepper.h"
#include "shell/IntroToStartGame.h"

using namespace engine;
using game::IntroToStartGame;

namespace {

struct IntroSceneTest : ::testing::Test {
    Engine engine;
    headless::FrameStepper stepper{engine};
    int gameLoads = 0;

    // A negative wait leaves the component's own value in place, while 0 would be set as a real
    // wait. The Game builder captures this because it runs long after Load has returned.
    void Load(float wait = -1) {
        engine.RegisterScene(0, "Intro", [wait](Scene& s) {
            auto& intro = s.CreateObject("IntroToStartGame").AddComponent<IntroToStartGame>();
            if (wait >= 0) {
                intro.wait_time = wait;
            }
        });
        engine.RegisterScene(1, "Game", [this](Scene& s) {
            ++gameLoads;
            s.CreateObject("StartGame");
        });
        engine.LoadScene(0);
    }
    int Current() { return engine.scene()->buildIndex(); }
};

TEST_F(IntroSceneTest, TheGameSceneReplacesTheIntroAfterTheDefaultWait) {
    Load();
    stepper.RunSeconds(20.9);
    EXPECT_EQ(Current(), 0);
    // Has to be read while the intro is still the current scene. The steps around it bracket the
    // wait: 20.9 seconds is short of 21, and 21.1 is past it.
    EXPECT_EQ(engine.scene()->FindObjectOfType<IntroToStartGame>()->wait_time, 21.0f);
    stepper.RunSeconds(0.2);
    EXPECT_EQ(Current(), 1);
    // Longer than another full wait, so a timer that started over would load the game a second
    // time.
    stepper.RunSeconds(30);
    EXPECT_EQ(gameLoads, 1) << "loaded once";
}

TEST_F(IntroSceneTest, TheWaitIsTheScenesValueOfGameTime) {
    Load(3.0f);
    stepper.RunSeconds(2.9);
    EXPECT_EQ(Current(), 0);
    // Paused game time (an advertisement over the game) holds the wait.
    engine.time().SetPaused(true);
    // Were paused time counted, 2.9 + 5 seconds would be well past the wait of 3. After the pause
    // 0.2 seconds are enough, since the 2.9 already waited are kept.
    stepper.RunSeconds(5);
    EXPECT_EQ(Current(), 0);
    engine.time().SetPaused(false);
    stepper.RunSeconds(0.2);
    EXPECT_EQ(Current(), 1);
}

}  // namespace
