#include "painting/BrushSound.h"

#include <algorithm>
#include <cmath>

#include "painting/BrushTool.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/Transform.h"

namespace game {

float BrushSound::PaintingSpeed(float dt) {
    lastPositions_.resize(_tools.size());
    float fastest = 0;
    for (std::size_t i = 0; i < _tools.size(); ++i) {
        const BrushTool& tool = *_tools[i];
        const engine::Vec3 at = tool.transform().position();
        // Only an armed tool in use follows the finger; one disarmed while
        // still held stays in use but no longer moves or paints.
        if (tool.ActivateBrush() && tool.IsUsingBrush() && dt > 0) {
            const engine::Vec2 moved = (at - lastPositions_[i]).xy();
            fastest = std::max(fastest, std::sqrt(moved.x * moved.x + moved.y * moved.y) / dt);
        }
        lastPositions_[i] = at;
    }
    return fastest;
}

void BrushSound::Update() {
    const float dt = static_cast<float>(engine().time().deltaTime());
    const float target = _volume * std::min(PaintingSpeed(dt) / kFullSpeed, 1.0f);
    if (dt > 0) {
        // Each frame goes a share of the way, so the level glides however
        // the finger jerks.
        const float seconds = target > level_ ? kRise : kFall;
        level_ += (target - level_) * std::min(dt / seconds, 1.0f);
        if (target == 0 && level_ < 0.01f) {
            level_ = 0;
        }
    }
    _source->SetMute(_effects != nullptr && _effects->mute());
    _source->SetVolume(level_);
    const bool playing = _source->isPlaying();
    if (level_ > 0 && !playing) {
        _source->Play();
    } else if (level_ == 0 && playing) {
        _source->Stop();
    }
}

const engine::FieldTable* BrushSound::fields() const {
    using T = BrushSound;
    static const engine::Fields<T> kFields = engine::Fields<T>("BrushSound")
                                                 .Ref("_source", &T::_source)
                                                 .List("_tools", &T::_tools)
                                                 .Optional("_effects", &T::_effects);
    return &kFields;
}

}  // namespace game
