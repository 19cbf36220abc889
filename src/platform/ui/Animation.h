#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/AnimationClip.h"

namespace engine {

// Holds named clips and a default clip, and plays one at a time: playing a
// clip by name restarts it and replaces the one playing. The animation step
// of the frame advances the playing clip and samples its tracks. Tests ask
// what was played and in what order.
class Animation : public Component {
  public:
    void AddClip(std::shared_ptr<const AnimationClip> clip);
    bool HasClip(std::string_view name) const;
    const AnimationClip* GetClip(std::string_view name) const;
    const std::vector<std::shared_ptr<const AnimationClip>>& clips() const { return clips_; }

    void SetDefaultClip(std::string name) { defaultClip_ = std::move(name); }
    const std::string& defaultClip() const { return defaultClip_; }
    // Play the default clip when the object first becomes active.
    void SetPlayAutomatically(bool on) { playAutomatically_ = on; }
    bool playAutomatically() const { return playAutomatically_; }
    // A decoration (a spinning star, a pulsing title, the eyes' blink): its
    // clip holds still, events and all, while the game rests. With a rest
    // span (times of the clip's round, in seconds) it holds only within
    // it, and first plays on to its start when the rest finds it outside
    // (the eyes hold open, never shut).
    void SetDecorative(bool on, float restFrom = -1, float restTo = -1) {
        decorative_ = on;
        restFrom_ = restFrom;
        restTo_ = restTo;
    }
    bool decorative() const { return decorative_; }
    // How far a decoration moves in a step of dt while the game rests: on
    // to its rest span, not into it, or not at all.
    float RestingStep(float dt) const;

    // False (and a log line) if no clip of that name exists.
    bool Play(std::string_view name);
    bool Play();  // the default clip
    void Stop();

    bool isPlaying() const { return playing_ != nullptr; }
    bool IsPlaying(std::string_view name) const;
    // The clip playing now, or "" when stopped.
    std::string_view current() const;
    float time() const { return static_cast<float>(time_); }

    // Every clip started, in order (by name).
    const std::vector<std::string>& history() const { return history_; }
    void ClearHistory() { history_.clear(); }

    // Advances the playing clip by dt seconds of game time, applying its
    // tracks to the objects and firing its events; a clip that is not looped
    // stops at its end, holding its last values. The animation step of the
    // frame (AnimationSystem) calls it for every active Animation; a clip
    // set to play automatically starts there, the first time its object is
    // active.
    void Advance(float dt);
    // Applies the clip's values at time t (no events), for tests and tools.
    void Sample(const AnimationClip& clip, float t);

  private:
    std::vector<std::shared_ptr<const AnimationClip>> clips_;
    std::string defaultClip_;
    bool playAutomatically_ = false;
    bool decorative_ = false;
    float restFrom_ = -1, restTo_ = -1;  // < 0: anywhere
    bool autoPlayed_ = false;
    const AnimationClip* playing_ = nullptr;
    std::uint64_t playSerial_ = 0;  // grows with every Play and Stop
    double time_ = 0;
    std::vector<std::string> history_;
};

}  // namespace engine
