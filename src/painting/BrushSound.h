#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace engine {
class AudioSource;
}

namespace game {

class BrushTool;

// The soft swish of the brush on the face: a looped sound on a source of its
// own (never the effects source, so no catalogue sound is touched) while an
// armed tool is dragged and moving, louder the faster it goes, gliding out
// when it is held still or let go and stopped once silent. It follows the
// effects source's mute, so the sound button silences it too. Its clips
// are left out of the played-clips record (AudioSource::SetListed).
//
// Scene values: `_tools` (the brush and the lipstick), `_source` (looping,
// with the swish as its clip), `_effects` (the sound manager's effects
// source, whose mute it copies) and `_volume` (its level at full speed).
class BrushSound : public engine::Behaviour {
  public:
    // Its scene fields, what each must hold, and what a dump shows.
    const engine::FieldTable* fields() const override;
    void Update() override;

    std::vector<BrushTool*> _tools;
    engine::AudioSource* _source = nullptr;
    engine::AudioSource* _effects = nullptr;
    float _volume = 0.35f;

    // World units a second at which the swish is at its full level.
    static constexpr float kFullSpeed = 3.0f;
    // Seconds the level takes to come up, and to fade out.
    static constexpr float kRise = 0.06f, kFall = 0.15f;

  private:
    // The speed of the tool that paints fastest this frame, 0 if none does.
    float PaintingSpeed(float dt);

    std::vector<engine::Vec3> lastPositions_;
    float level_ = 0;
};

}  // namespace game
