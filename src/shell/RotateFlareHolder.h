#pragma once

#include <array>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace game {

// A scene decoration that keeps its object (a flare) tumbling: every frame it
// turns the object about its own downward, left and backward axes, in that
// order, at fixed speeds in degrees per second of game time, whatever the
// frame rate.
//
// The world is drawn flat, so the holder keeps the object's full orientation
// itself and shows it as the flat view of it: the turn about the view axis
// becomes the object's rotation, the tilt away from the view narrows it (and
// shows it mirrored while its back faces the camera) through its scale. The
// scene's rotation and scale when the object starts are the starting pose;
// from then on the holder owns both.
class RotateFlareHolder : public engine::Behaviour {
  public:
    struct Turn {
        engine::Vec3 axis;  // in the object's own frame
        double degreesPerSecond;
    };
    static constexpr std::array<Turn, 3> kTurns{{
        {{0, -1, 0}, 60.0},
        {{-1, 0, 0}, 30.0},
        {{0, 0, -1}, 12.0},
    }};

    // A unit quaternion: the object's orientation relative to its parent.
    struct Orientation {
        double w = 1, x = 0, y = 0, z = 0;
    };

    void Start() override;
    void Update() override;

    const Orientation& orientation() const { return _orientation; }

  private:
    void ShowFlat();

    Orientation _orientation;
    engine::Vec3 _startScale{1, 1, 1};
};

}  // namespace game
