/*
 * Answers a tap on a skin item by swapping the sprite on the skin object and moving the selection
 * to this item. The order matters only at the end: the salon manager clears the earlier selection,
 * then this item's shade goes on.
 */
#include "accessories/SkintoneChange.h"

#include "accessories/SpriteObject.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/world/ParticleSystem.h"
#include "salon/MakeupSalonManager.h"
#include "sound/SoundManager.h"

namespace game {

void SkintoneChange::ChangeSkintone() {
    _soundManager->PlayButtonsSound("Chose", true);
    SetObjectSprite(*_changingSkintone, _skintoneSpriteNumber);
    // Comes before the shade is switched on, so that clearing the old selection cannot take the
    // new mark with it.
    _makeupSalonManager->NoElementsSelected();
    _shade->SetActive(true);
    // With just one of the two effects set, neither plays.
    if (_leftParticleSystem != nullptr && _rightParticleSystem != nullptr) {
        _leftParticleSystem->Play();
        _rightParticleSystem->Play();
    }
}

const engine::FieldTable* SkintoneChange::fields() const {
    using T = SkintoneChange;
    static const engine::Fields<T> kFields =
        engine::Fields<T>("SkintoneChange")
            .Ref("_changingSkintone", &T::_changingSkintone)
            .Ref("_skintoneSpriteNumber", &T::_skintoneSpriteNumber)
            .Optional("_leftParticleSystem", &T::_leftParticleSystem)
            .Optional("_rightParticleSystem", &T::_rightParticleSystem)
            .Ref("_makeupSalonManager", &T::_makeupSalonManager)
            .Ref("_soundManager", &T::_soundManager)
            .Ref("_shade", &T::_shade);
    return &kFields;
}

}  // namespace game
