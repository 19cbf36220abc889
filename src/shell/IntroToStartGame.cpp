/*
 * Start launches a coroutine that waits once and then loads the game scene.
 */
#include "shell/IntroToStartGame.h"

#include "platform/core/Engine.h"

namespace game {

void IntroToStartGame::Start() {
    StartRoutine(Wait());
}

engine::Routine IntroToStartGame::Wait() {
    co_await engine::WaitForSeconds{wait_time};
    engine().LoadScene(kGameSceneIndex);
}

}  // namespace game
