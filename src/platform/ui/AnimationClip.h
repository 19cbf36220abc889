#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// What a track moves on its target object.
enum class AnimatedProperty {
    PositionX,
    PositionY,
    PositionZ,  // local position
    ScaleX,
    ScaleY,    // local scale
    Rotation,  // local rotation, degrees
    Alpha,     // colour alpha of the sprite renderer / UI image / text
    Active,    // object shown (value >= 0.5) or hidden
};

struct Keyframe {
    float time = 0;
    float value = 0;
};

// One property of one object, found from the animated object by a path of
// child names ("" is the object itself; "Brush/Tip" a grandchild).
struct AnimationTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::PositionX;
    std::vector<Keyframe> keys;  // sorted by time; values between keys are linear
};

// A call made when the clip's time passes `time` (an animation event).
struct AnimationEvent {
    float time = 0;
    std::function<void(GameObject& animated)> call;
};

// A named clip: keyframed tracks and events over `length` seconds.
struct AnimationClip {
    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;
};

}  // namespace engine
