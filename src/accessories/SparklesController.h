#pragma once

#include <array>
#include <string_view>

#include "platform/core/Math.h"
#include "salon/LockableItem.h"

namespace engine {
class Animation;
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace game {

class MakeupSalonManager;
class SoundManager;

// A sparkle item of the stones pick list. A tap does not change the girl: it
// puts a new sparkle, a copy of the item's template named "SpawnSparkle", at
// the item's spawn point with a burst of particles there; the player then
// drags it onto the face (the template carries MovingStones and a
// PointerArea). Sparkles are neither counted nor kept here: the remove button
// finds them by their MovingStones and takes them all away.
//
// The first sparkle of a scene load, from whichever item, also plays the drag
// tutorial hand once (the salon's StoneTutorial).
//
// A locked item asks for the rewarded video instead and waits for the reward
// on this object (the ads manager's reward-completion sequence).
//
// A scene sets every field (VideoLocked, `_statusItem` and `_type` as for
// every lockable item). `_spawnSparkle` should be a template
// (Scene::CreateTemplate): an active scene object carrying MovingStones
// would be taken away by the remove button like any sparkle.
class SparklesController : public LockableItem {
  public:
    // Its scene fields, what each must hold, and what a dump shows.
    const engine::FieldTable* fields() const override;
    // No clip by name: the tutorial plays `_handAnimation`'s default clip,
    // which the scene must give it.
    static constexpr std::array<std::string_view, 0> kClipNames{};

    // The click action of the item's button, bound in the scene.
    void SpawnSparkle();

    engine::GameObject* _spawnSparkle = nullptr;  // the template to copy
    engine::Animation* _handAnimation = nullptr;
    engine::Vec3 _spawnPosition{};  // world units
    MakeupSalonManager* _makeupSalonManager = nullptr;
    SoundManager* _soundManager = nullptr;
    engine::GameObject* _shade = nullptr;
    engine::ParticleSystem* _particleSystem = nullptr;
};

}  // namespace game
