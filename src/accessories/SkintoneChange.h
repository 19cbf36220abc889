#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "platform/core/Behaviour.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Sprite;
}  // namespace engine

namespace game {

class MakeupSalonManager;
class SoundManager;

// A skin item button: puts its skin picture on the girl's skin sprite object,
// with no lock. It moves the accessory selection shade to its own button
// (the tone buttons' shades are left as they are) and plays its two particle
// effects, both or neither. The remove button restores the default skin.
//
// A scene sets every field; the particle effects may be left empty.
class SkintoneChange : public engine::Behaviour {
  public:
    // Its scene fields, what each must hold, and what a dump shows.
    const engine::FieldTable* fields() const override;
    static constexpr std::array<std::string_view, 0> kClipNames{};

    // The click action of the item's button, bound in the scene.
    void ChangeSkintone();

    engine::GameObject* _changingSkintone = nullptr;
    std::shared_ptr<engine::Sprite> _skintoneSpriteNumber;
    engine::ParticleSystem* _leftParticleSystem = nullptr;
    engine::ParticleSystem* _rightParticleSystem = nullptr;
    MakeupSalonManager* _makeupSalonManager = nullptr;
    SoundManager* _soundManager = nullptr;
    engine::GameObject* _shade = nullptr;
};

}  // namespace game
