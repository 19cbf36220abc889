// The blink decoration plays its effects together.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/headless/FrameStepper.h"
#include "shell/BlinkParticleSystem.h"

using namespace engine;
using game::BlinkParticleSystem;

// Calls the blink effect twice, a frame apart, and follows the play counts of three listed
// particle systems and one unlisted one. The scene callback fills the outer pointers and wires the
// list, so they are usable only once the scene is loaded.
TEST(BlinkParticlesTest, EveryEffectOfTheListPlaysOncePerCall) {
    Engine engine;
    headless::FrameStepper stepper{engine};
    BlinkParticleSystem* blink = nullptr;
    std::vector<ParticleSystem*> effects;
    ParticleSystem* other = nullptr;
    engine.RegisterScene(1, "Game", [&](Scene& s) {
        GameObject& obj = s.CreateObject("BlinkParticleSystem");
        blink = &obj.AddComponent<BlinkParticleSystem>();
        for (const char* name : {"Sparkle1", "Sparkle2", "Sparkle3"}) {
            effects.push_back(&s.CreateObject(name, &obj).AddComponent<ParticleSystem>());
        }
        // Stays out of the wired list, so its final count of 0 shows that the call doesn't reach
        // every particle system in the scene.
        other = &s.CreateObject("Other").AddComponent<ParticleSystem>();
        // A missing entry of the list is passed over.
        engine::Wire(*blink, &game::BlinkParticleSystem::_blinkParticleSystem,
                     {effects[0], nullptr, effects[1], effects[2]});
    });
    engine.LoadScene(1);
    stepper.Step(1);

    blink->BlinkParticleSystemEffect();
    // Sparkle2 and Sparkle3 come after the null entry, so their counts also show that the call
    // went on past it.
    for (ParticleSystem* e : effects) {
        EXPECT_EQ(e->playCount(), 1);
        EXPECT_TRUE(e->isEmitting());
    }
    stepper.Step(1);
    blink->BlinkParticleSystemEffect();
    for (ParticleSystem* e : effects) {
        EXPECT_EQ(e->playCount(), 2);
    }
    EXPECT_EQ(other->playCount(), 0) << "only the list's effects";
}
