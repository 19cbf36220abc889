#pragma once

#include <memory>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/world/Sprite.h"

namespace engine {

// Sprite particles emitted at the object's position: a burst on Play() and/or
// continuous emission while playing, each particle with a lifetime, a speed
// in a spread of directions, a size and a fade. Advanced by the animation step.
class ParticleSystem : public Component {
  public:
    struct Settings {
        std::shared_ptr<Sprite> sprite;
        Color color = Color::White();
        int burst = 10;               // particles emitted at Play()
        float ratePerSecond = 0;      // continuous emission while playing
        float lifetime = 1.0f;        // seconds
        float speed = 1.0f;           // world units per second
        float spreadDegrees = 360;    // directions around `direction`
        float directionDegrees = 90;  // 0 = +x, 90 = +y
        float startSize = 0.3f;       // world units
        float endSize = 0.1f;
        bool fade = true;       // alpha goes to 0 over the lifetime
        float duration = 1.0f;  // emission time; <= 0: until stopped
        bool loop = false;
        int sortingOrder = 100;
        // A decoration, not an answer to a touch: it emits nothing while the
        // game rests (the particles in flight play out, so none is left).
        bool decorative = false;
    };
    struct Particle {
        Vec3 position;
        Vec2 velocity;
        float age = 0;
        float lifetime = 1;
    };

    Settings& settings() { return settings_; }
    const Settings& settings() const { return settings_; }

    void Play();
    // Stops emitting; live particles fade out as usual.
    void Stop();
    // Stopped and no particle left.
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    bool isEmitting() const { return emitting_; }
    int playCount() const { return playCount_; }
    const std::vector<Particle>& particles() const { return particles_; }

    // Advanced by the animation step of the frame; `emit` false moves the
    // particles in flight but holds the emission where it is.
    void Advance(float dt, bool emit = true);

  private:
    Settings settings_;
    bool emitting_ = false;
    bool burstPending_ = false;
    float emitTime_ = 0;
    float emitCarry_ = 0;
    int playCount_ = 0;
    unsigned seed_ = 1;  // deterministic per system
    std::vector<Particle> particles_;
};

}  // namespace engine
