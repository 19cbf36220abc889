#pragma once

namespace engine {

// How the engine's own controls (the grown-ups gate and its note, the ad
// network's views) answer a touch with a sound. The game provides it, so
// its sounds play through the game's own effects and the game's mute holds;
// without it they stay silent.
class UiSounds {
  public:
    enum class Cue {
        Tap,    // a button that opens or goes on
        Right,  // a right answer
        Wrong,  // a wrong answer
        Close,  // a button that closes or cancels
    };
    virtual ~UiSounds() = default;
    virtual void Play(Cue cue) = 0;
};

// Plays a cue if the game provides the sounds.
template <class Services>
void PlayUiSound(Services& services, UiSounds::Cue cue) {
    if (UiSounds* sounds = services.template Get<UiSounds>()) {
        sounds->Play(cue);
    }
}

}  // namespace engine
