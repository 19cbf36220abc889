/*
 * Switches music and effects between muted and heard on each click, driving both through the sound
 * manager.
 */
#include "sound/SoundButton.h"

#include "platform/core/Fields.h"
#include "sound/SoundManager.h"

namespace game {

void SoundButton::StopSounds() {
    const bool mute = !_noSound;
    _soundManager->MusicMute(mute);
    _soundManager->SoundMute(mute);
    _noSoundBar->SetActive(mute);
    _noSound = mute;
    // Runs after both mutes are lifted, so the click is heard; muting asks for no sound.
    if (!mute) {
        _soundManager->PlayButtonsSound("Select", true);  // the sound is back
    }
}

const engine::FieldTable* SoundButton::fields() const {
    using T = SoundButton;
    static const engine::Fields<T> kFields = engine::Fields<T>("SoundButton")
                                                 .Ref("_soundManager", &T::_soundManager)
                                                 .Ref("_noSoundBar", &T::_noSoundBar);
    return &kFields;
}

}  // namespace game
