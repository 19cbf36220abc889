#pragma once

#include <vector>

#include "platform/core/Fields.h"

namespace engine {
class Scene;
}

namespace content {

// One fault of a scene: the object it is on (its path) and what is wrong.
using SceneProblem = engine::FieldFault;

// Checks at load what the game's behaviours take for granted of their scene,
// so that a fault of the assembly shows as a message naming the object
// instead of a crash or a silent gap later. Each behaviour declares what
// it needs beside its class (its fields(), platform/core/Fields.h); the
// check walks every component's declaration:
//  - every reference a behaviour uses is set;
//  - every list has the length its behaviour indexes (one colour entry,
//    shade and layer per colour button, three tone shades...), and each
//    element carries the component its behaviour looks for;
//  - every clip a behaviour plays by name exists on the animation component
//    it plays it on (the classes list their clips), and every default clip
//    played exists;
//  - every painted region is a collider tagged with its category's name,
//    and each paint layer lies exactly over its region's box;
//  - drag tools can be grabbed (a pointer area) and paint where they are
//    (their parents sit at the world origin, unturned and unscaled).
class SceneValidator {
  public:
    static std::vector<SceneProblem> Check(const engine::Scene& scene);
};

// The check at load: on faults, writes each as a log line, then one line
// saying the game stops, empties the scene (so no behaviour runs on it) and
// asks the engine to quit. Returns the faults.
std::vector<SceneProblem> CheckAtLoad(engine::Scene& scene);

}  // namespace content
