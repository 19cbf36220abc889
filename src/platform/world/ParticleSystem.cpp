/*
 * Emits, moves and expires the particles of one system. Play() and Stop() only set state;
 * Advance() does the work, ageing the particles in flight before it adds new ones at the object's
 * position. Play() does not reset the seed, so a replay continues the random sequence.
 */
#include "platform/world/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"

namespace engine {

namespace {
// A small deterministic generator per system: runs repeat bit for bit.
float NextUnit(unsigned& state) {
    state = state * 1664525u + 1013904223u;
    // Dropping the low 8 bits leaves 24, which a float holds exactly, so the result stays below 1.
    return static_cast<float>((state >> 8) & 0xFFFFFF) / static_cast<float>(0x1000000);
}
}  // namespace

void ParticleSystem::Play() {
    emitting_ = true;
    burstPending_ = true;
    emitTime_ = 0;
    emitCarry_ = 0;
    ++playCount_;
}

void ParticleSystem::Stop() {
    emitting_ = false;
    // A burst not yet emitted is dropped.
    burstPending_ = false;
}

void ParticleSystem::Advance(float dt, bool emit) {
    for (Particle& p : particles_) {
        p.age += dt;
        p.position = p.position + Vec3{p.velocity.x * dt, p.velocity.y * dt, 0};
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!emitting_ || !emit) {
        return;
    }
    // Each particle takes three draws, in the order angle, speed, lifetime.
    const auto emitSome = [&](int count) {
        const Vec3 origin = transform().position();
        for (int i = 0; i < count; ++i) {
            const float angle =
                (settings_.directionDegrees + (NextUnit(seed_) - 0.5f) * settings_.spreadDegrees) *
                kDegToRad;
            const float speed = settings_.speed * (0.5f + NextUnit(seed_));
            particles_.push_back(Particle{origin,
                                          {std::cos(angle) * speed, std::sin(angle) * speed},
                                          0,
                                          settings_.lifetime * (0.75f + 0.5f * NextUnit(seed_))});
        }
    };
    if (burstPending_) {
        burstPending_ = false;
        emitSome(settings_.burst);
    }
    // The fraction carries over: at 10 per second and steps of 0.016 s, the seventh step reaches
    // 1.12, emits one and keeps 0.12.
    emitCarry_ += settings_.ratePerSecond * dt;
    const int continuous = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(continuous);
    emitSome(continuous);
    emitTime_ += dt;
    if (settings_.duration > 0 && emitTime_ >= settings_.duration) {
        if (settings_.loop) {
            emitTime_ = 0;
            burstPending_ = true;
        } else {
            emitting_ = false;
        }
    }
}

}  // namespace engine
