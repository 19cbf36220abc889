/*
 * Handles a tap on a skin item: the skin object gets the new picture, then the selection shade
 * moves here, with the particles last.
 */
#include "accessories/SkintoneChange.h"

#include "accessories/SpriteObject.h"
#include "platform/core/GameObject.h"
#include "platform/world/ParticleSystem.h"
#include "salon/MakeupSalonManager.h"
#include "sound/SoundManager.h"

namespace game {

void SkintoneChange::ChangeSkintone() {
    _soundManager->PlayButtonsSound("Chose", true);
    SetObjectSprite(*_changingSkintone, _skintoneSpriteNumber);
    // The old selection is cleared before this item's own shade goes on.
    _makeupSalonManager->NoElementsSelected();
    _shade->SetActive(true);
    if (_leftParticleSystem != nullptr && _rightParticleSystem != nullptr) {
        _leftParticleSystem->Play();
        _rightParticleSystem->Play();
    }
}

}  // namespace game
