#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace game {

class SoundManager;

// The sound on/off button: mutes and unmutes effects and music together and
// shows its mute mark while muted. Trusts its own flag, never the sources'.
class SoundButton : public engine::Behaviour {
  public:
    // Its scene fields, what each must hold, and what a dump shows.
    const engine::FieldTable* fields() const override;
    void Start() override { _noSound = false; }
    // The button's click action.
    void StopSounds();
    bool noSound() const { return _noSound; }

    SoundManager* _soundManager = nullptr;
    engine::GameObject* _noSoundBar = nullptr;

  private:
    bool _noSound = false;
};

}  // namespace game
