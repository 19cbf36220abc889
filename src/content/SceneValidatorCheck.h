#pragma once

// The scene check's toolbox: collects faults against the object they are on,
// worded the same way for every behaviour. SceneValidator*.cpp use it.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/SceneValidator.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Animation.h"

namespace content::check {

class Checker {
  public:
    explicit Checker(std::vector<SceneProblem>& out) : out_(out) {}

    void Fault(const engine::GameObject& object, std::string what);
    void Fault(const engine::Component& owner, std::string_view cls, std::string what) {
        Fault(owner.gameObject(), std::string(cls) + ": " + what);
    }

    // A reference the behaviour uses is set. False when not.
    bool Ref(const engine::Component& owner, std::string_view cls, std::string_view field,
             const void* value);
    // A list holds `want` elements (at least `want` when `atLeast`).
    bool Count(const engine::Component& owner, std::string_view cls, std::string_view field,
               std::size_t got, std::size_t want, bool atLeast = false);
    // Every element of a list is set.
    template <class T>
    bool AllSet(const engine::Component& owner, std::string_view cls, std::string_view field,
                const std::vector<T*>& list) {
        bool ok = true;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i] == nullptr) {
                Fault(owner, cls,
                      std::string(field) + " element " + std::to_string(i) + " is not set");
                ok = false;
            }
        }
        return ok;
    }
    // Every element of a list of objects carries a component of type T.
    template <class T>
    void AllCarry(const engine::Component& owner, std::string_view cls, std::string_view field,
                  const std::vector<engine::GameObject*>& list, std::string_view type) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i] == nullptr) {
                Fault(owner, cls,
                      std::string(field) + " element " + std::to_string(i) + " is not set");
            } else if (list[i]->GetComponent<T>() == nullptr) {
                Fault(owner, cls,
                      std::string(field) + " element " + std::to_string(i) + " (" +
                          list[i]->Path() + ") carries no " + std::string(type));
            }
        }
    }
    // An animation component (set) holds every clip named.
    void Clips(const engine::Component& owner, std::string_view cls, std::string_view field,
               const engine::Animation* animation, std::span<const std::string_view> clips);
    void Clip(const engine::Component& owner, std::string_view cls, std::string_view field,
              const engine::Animation* animation, std::string_view clip) {
        Clips(owner, cls, field, animation, std::span<const std::string_view>(&clip, 1));
    }
    // The component has a default clip, and it exists.
    void DefaultClip(const engine::Component& owner, std::string_view cls, std::string_view field,
                     const engine::Animation* animation);
    // An object (set) carries an animation component; returns it or null.
    const engine::Animation* AnimationOn(const engine::Component& owner, std::string_view cls,
                                         std::string_view field, const engine::GameObject* object);

  private:
    std::vector<SceneProblem>& out_;
};

// The checks of each subsystem's behaviours, given a component of the scene.
void CheckSalon(Checker& c, const engine::Scene& scene, const engine::Component& component);
void CheckPainting(Checker& c, const engine::Scene& scene, const engine::Component& component);
void CheckAccessories(Checker& c, const engine::Scene& scene, const engine::Component& component);
void CheckNavigation(Checker& c, const engine::Scene& scene, const engine::Component& component);
void CheckShell(Checker& c, const engine::Scene& scene, const engine::Component& component);

}  // namespace content::check
