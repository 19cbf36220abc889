#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace engine {

class Engine;

// What the platform knows of a pointer event.
struct PointerEventData {
    Vec2 position;       // screen pixels, origin bottom-left
    Vec2 pressPosition;  // where the press went down
};

// A component with game logic. The scene calls Start() once before the first
// Update(), then Update() and LateUpdate() every frame while the behaviour is
// enabled and its object active; OnEnable() on each activation, OnDisable() on
// each deactivation, OnDestroy() when its object goes.
class Behaviour : public Component {
  public:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other) {}

    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Pointer drags that went down on this object's PointerArea: once per
    // frame while the pointer stays down, then once when it goes up.
    virtual void OnPointerDrag() {}
    virtual void OnPointerDragEnd(const PointerEventData& /*data*/) {}

    void SetEnabled(bool enabled) override;
    bool started() const { return started_; }

    // Calls a method of this behaviour once, `seconds` of game time from now.
    // Several may wait at once; nothing cancels them but destroying the object.
    template <class T>
    void Invoke(void (T::*method)(), double seconds) {
        static_assert(std::is_base_of_v<Behaviour, T>);
        T* self = static_cast<T*>(this);
        ScheduleCall([self, method] { (self->*method)(); }, seconds);
    }

    // Starts a routine owned by this behaviour: it runs now up to its first
    // wait, and ends when the object is destroyed.
    std::uint64_t StartRoutine(Routine routine);

    Engine& engine() const;
    // This frame's game-time delta in seconds (0 while time is paused).
    float deltaTime() const;
    // The delta a decoration moves by: 0 also while the game rests.
    float decorationDeltaTime() const;

  private:
    friend class Scene;
    void ScheduleCall(std::function<void()> call, double seconds);
    bool started_ = false;
    bool enableNotified_ = false;
};

}  // namespace engine
