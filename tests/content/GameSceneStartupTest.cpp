// The game shows its first picture: the intro scene, and the game scene
// that follows it (its assembly, art and sounds included), both timed.
#include <iostream>

#include "GameSceneTest.h"
#include "content/IntroScene.h"

namespace content_test {
namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The times are printed for quoting, never judged: a loaded machine would
// fail a good game (bench/ is where times are compared).
TEST(GameSceneStartupTest, TheIntroThenTheGameSceneDrawTheirFirstFrames) {
    engine::Engine engine;
    engine::headless::HeadlessRenderer renderer(engine, 1080, 1920, true);
    engine::AnimationSystem animation(engine);
    engine.RegisterScene(content::kIntroSceneIndex, "Intro",
                         [](engine::Scene& scene) { content::BuildIntroScene(scene); });
    std::vector<content::SceneProblem> problems;
    engine.RegisterScene(content::kGameSceneIndex, "Game", [&problems](engine::Scene& scene) {
        problems = content::BuildGameScene(scene);
    });

    const auto start = Clock::now();
    engine.LoadScene(content::kIntroSceneIndex);
    engine.RunFrame(engine::headless::FrameStepper::kStep);
    const double intro = SecondsSince(start);
    ASSERT_EQ(renderer.framesDrawn(), 1);

    // The intro hands over to the game scene after its wait: the frame that
    // loads it (its assembly included) and the game scene's first frame.
    double game = 0;
    for (int frame = 0; frame < static_cast<int>(content::kIntroSeconds * 60) + 5; ++frame) {
        const auto step = Clock::now();
        engine.RunFrame(engine::headless::FrameStepper::kStep);
        if (engine.scene()->buildIndex() == content::kGameSceneIndex) {
            engine.RunFrame(engine::headless::FrameStepper::kStep);
            game = SecondsSince(step);
            break;
        }
    }
    ASSERT_EQ(engine.scene()->buildIndex(), content::kGameSceneIndex);
    EXPECT_TRUE(problems.empty());

    std::cout << "first frame: intro " << intro * 1000 << " ms, game scene " << game * 1000
              << " ms\n";
    RecordProperty("intro_first_frame_ms", static_cast<int>(intro * 1000));
    RecordProperty("game_first_frame_ms", static_cast<int>(game * 1000));
    engine.UnloadScene();
}

}  // namespace
}  // namespace content_test
