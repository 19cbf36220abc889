/*
 * Start() launches a routine that sleeps for `wait_time` seconds and then loads the scene at
 * kGameSceneIndex.
 */
#include "shell/IntroToStartGame.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"

namespace game {

void IntroToStartGame::Start() {
    StartRoutine(Wait());
}

engine::Routine IntroToStartGame::Wait() {
    co_await engine::WaitForSeconds{wait_time};
    engine().LoadScene(kGameSceneIndex);
}

const engine::FieldTable* IntroToStartGame::fields() const {
    using T = IntroToStartGame;
    // Only a negative wait is reported as a fault; zero is accepted.
    static const engine::Fields<T> kFields =
        engine::Fields<T>("IntroToStartGame").Where([](const T& i, engine::FieldCheck& c) {
            if (i.wait_time < 0) {
                c.Fault("wait_time is negative");
            }
        });
    return &kFields;
}

}  // namespace game
