// The real game scene: it loads headless, passes its check and draws.
#include "GameSceneTest.h"

namespace content_test {
namespace {

TEST(GameSceneLoadTest, LoadsHeadlessAndChecksClean) {
    GameSceneRun run;
    EXPECT_TRUE(run.problems.empty());
    run.stepper.Step(2);
    run.Keep("salon.png");
    // Nothing but the ad network's news: no missing art, sound or image.
    for (const std::string& line : run.engine.log().Lines()) {
        if (line.find("event received") == std::string::npos &&
            line.find("Haha") == std::string::npos) {
            ADD_FAILURE() << "unexpected log line: " << line;
        }
    }
}

TEST(GameSceneLoadTest, PickBlush) {
    GameSceneRun run;
    run.stepper.Step(1);
    run.Keep("loading.png");
    run.stepper.Step(90);
    run.Keep("start.png");
    run.EnterSalon();
    run.Keep("salon-entered.png");
    run.Tap("BlushButton");
    run.stepper.Step(30);
    run.Keep("blush.png");
}

}  // namespace
}  // namespace content_test
