#include "sound/SoundButton.h"

#include "sound/SoundManager.h"

namespace game {

void SoundButton::StopSounds() {
    const bool mute = !_noSound;
    _soundManager->MusicMute(mute);
    _soundManager->SoundMute(mute);
    _noSoundBar->SetActive(mute);
    _noSound = mute;
    if (!mute) {
        _soundManager->PlayButtonsSound("Select", true);  // the sound is back
    }
}

}  // namespace game
