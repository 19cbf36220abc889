#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <unordered_map>

namespace engine {
class Animation;
class Engine;
}  // namespace engine

namespace content {

// The scene's state as JSON, for scripted runs and the people who read them:
//
//   { "scene": "Game", "frame": 120, "time": 2.0,
//     "objects": [ { "path": "Canvas/Table/BlushButton", "active": true,
//                    "activeSelf": true, "position": [x, y, z],
//                    "sprite": "Blush" | "" (unnamed) | null (no picture),
//                    "behaviours": [ { "class": "MakeupSalonManager",
//                                      "enabled": true,
//                                      "IsChangingBlush": false, ... } ] } ],
//     "sounds": [ "Select", ... ],
//     "clips": [ { "object": "Canvas/Table/BlushButton",
//                  "clip": "BlushBrushUpAnimation" }, ... ],
//     "grownUpsGate": { "question": "7 x 8 = ?",          (while it is shown)
//                       "words": "What is seven times eight?",
//                       "choices": [ { "object": "GrownUpsGate/Choice1",
//                                      "value": 56 }, ... ] } }
//
// Objects come in creation order with their world position. Each behaviour
// names its class and, for the game's classes, its properties and flags
// under the names the game gives them (each class declares them beside
// it: its fields(), platform/core/Fields.h). "sounds"
// are the clips the mixer started and "clips" the animation clips played
// since the previous dump of this StateDump (since the start for the first).
class StateDump {
  public:
    explicit StateDump(engine::Engine& engine) : engine_(engine) {}

    // The state now, as indented JSON text.
    std::string Take();
    // Take() written to a file, which is replaced whole or left as it was
    // (AtomicFile, its temporary named with `tempPrefix`); false and the
    // reason in `error` when it cannot be written.
    bool WriteFile(const std::filesystem::path& file, std::string_view tempPrefix,
                   std::string& error);

  private:
    engine::Engine& engine_;
    // How much of each animation's play history earlier dumps have shown.
    std::unordered_map<const engine::Animation*, std::size_t> clipsSeen_;
};

}  // namespace content
