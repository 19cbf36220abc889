/*
 * Passes a behaviour's enable changes, routines, delayed calls and time queries on to its scene,
 * that scene's scheduler and the engine, so everything here but toggling a template needs a
 * behaviour already in a scene.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
    if (enabled == this->enabled()) {
        return;
    }
    Component::SetEnabled(enabled);
    // A template only records the flag, so copies made from it start with that setting.
    if (!gameObject().isTemplate()) {
        scene().RefreshEnableState(*this);
    }
}

std::uint64_t Behaviour::StartRoutine(Routine routine) {
    return scene().scheduler().Start(std::move(routine), this);
}

void Behaviour::ScheduleCall(std::function<void()> call, double seconds) {
    scene().scheduler().Invoke(this, std::move(call), seconds);
}

Engine& Behaviour::engine() const {
    return scene().engine();
}

float Behaviour::deltaTime() const {
    return static_cast<float>(engine().time().deltaTime());
}

float Behaviour::decorationDeltaTime() const {
    return static_cast<float>(engine().time().decorationDeltaTime());
}

}  // namespace engine
