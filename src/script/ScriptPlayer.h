#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "content/StateDump.h"
#include "platform/core/Math.h"
#include "script/Script.h"

namespace engine {
class Engine;
class GameObject;
class InputSystem;
}  // namespace engine

namespace content {

// Plays a script on a running engine, whatever the backend: it puts the
// player's touches into the input system's queue and leaves the frames to
// the caller, who calls Advance() between frames:
//
//     ScriptPlayer player(engine, input, script, tempPrefix);
//     while (player.Advance() == ScriptPlayer::Status::NeedsFrame) {
//         engine.RunFrame(1.0 / 60);
//     }
//
// Advance() first counts the frame just run (if one was) towards the step
// under way, then runs steps on until one needs a frame. A step that
// touches or presses a key lasts until the game has taken all of its input
// (a tap: down in one frame, up and the click in the next), so the step
// after it sees what it did. Waits and drags count real frame time, so a
// window's run takes as long as a headless one's.
//
// Objects are named by name, path or path suffix, looked up when their step
// comes; no match, or more than one, fails the script. A tap aims at the
// object's button, pointer area or collider (InputSystem::ScreenPointOf).
// The run fails too when a file cannot be written, when the game takes no
// input for kMaxInputFrames frames (no scene running), or when the game quits
// while steps that need frames are left (a tap on the exit panel's yes may
// end a script, and a dump may follow it).
class ScriptPlayer {
  public:
    enum class Status { NeedsFrame, Done, Failed };

    // The table's swipe strip and a swipe across it, as parts of the canvas
    // height: the strip is its bottom 15 %, a swipe needs more than 10 %.
    static constexpr float kSwipeStripHeight = 0.15f;
    static constexpr float kSwipeTravel = 0.3f;
    static constexpr double kSwipeSeconds = 0.25;
    static constexpr int kMaxInputFrames = 600;

    // `tempPrefix` names the temporary files its screenshots and dumps are
    // written under before they take their names (the program's own prefix,
    // see AtomicFile).
    ScriptPlayer(engine::Engine& engine, engine::InputSystem& input, Script script,
                 std::string tempPrefix);

    Status Advance();
    // Runs the rest of the script, calling `runFrame` whenever it needs a
    // frame; true when it completed.
    bool Play(const std::function<void()>& runFrame);

    Status status() const { return status_; }
    // Why it failed: "SOURCE:LINE: what went wrong: the step".
    const std::string& error() const { return error_; }
    std::size_t stepsDone() const { return index_; }
    const Script& script() const { return script_; }

  private:
    enum class Phase { Moving, Releasing, Draining };
    // One step's progress after a frame (or none, right after it begins).
    Status Poll(const ScriptStep& step, double dt, bool ran);
    bool Begin(const ScriptStep& step);
    Status Drained();
    Status Capture(const ScriptStep& step);
    Status DumpState(const ScriptStep& step);
    // The one live object a step names, or null with error_ set.
    engine::GameObject* Resolve(const ScriptStep& step);
    // Where that object shows on the screen, or empty with error_ set.
    std::optional<engine::Vec2> ObjectPoint(const ScriptStep& step);
    // A canvas point (top-left origin) in screen pixels.
    engine::Vec2 ToScreen(engine::Vec2 canvasFromTop) const;
    void StartDrag(engine::Vec2 from, engine::Vec2 to, double seconds);
    Status Fail(const ScriptStep& step, const std::string& why);

    engine::Engine& engine_;
    engine::InputSystem& input_;
    Script script_;
    std::string tempPrefix_;
    StateDump dump_;
    Status status_ = Status::NeedsFrame;
    std::string error_;
    std::size_t index_ = 0;
    bool begun_ = false;
    std::uint64_t lastFrame_ = 0;
    int framesInStep_ = 0;

    // The step under way.
    double remaining_ = 0;  // wait: seconds; frames: frames
    Phase phase_ = Phase::Moving;
    engine::Vec2 dragFrom_, dragTo_;  // screen pixels
    double dragSeconds_ = 0, dragElapsed_ = 0;
};

}  // namespace content
