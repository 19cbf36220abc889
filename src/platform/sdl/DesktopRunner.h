#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "platform/input/InputSystem.h"
#include "platform/sdl/SdlWindow.h"

namespace engine {
class Engine;
}

namespace engine::sdl {

// The desktop run loop: opens the window, then frame after frame reads the
// window's events into the input queue, runs the engine's frame with the
// real time since the last one (at most 0.25 s: a stall does not leap the
// game ahead) and shows it. Never faster than `maxFps` (60), with or without
// vsync. A frame whose picture did not change is neither drawn nor shown
// (the game still runs it, so input is taken as soon as ever): a game at
// rest (see GameTime) presents nothing, and its first input after the rest
// is shown in the frame that takes it. While the window is not seen the
// frames still run, with the game's time held, each after a wait for the
// window's events instead of the frame cap. Ends when the
// game quits, the window is closed, or after `frames` frames when that is
// set.
class DesktopRunner {
  public:
    struct Options {
        WindowOptions window;
        std::string program;  // the program's name, before a message that it cannot start
        int frames = 0;       // 0: until the game quits or the window closes
        // When set: the last frame (see `frames`; 30 if unset) is written
        // there as a PNG of the whole window, bars included, and the run ends.
        std::filesystem::path screenshot;
        int maxFps = 60;
        // When set: called after each frame is drawn and before it is shown
        // (a screen capture then reads that frame); returning false ends the
        // run after the frame is shown. A scripted run steps through it.
        std::function<bool()> afterFrame;
        // When set: once a second a log line "Frames presented in the last
        // second: N of M" (N shown, M run); "Resting: no input for S s" as
        // the game rests, and "Awake after the rest in frame K, shown in
        // frame L" at the first frame shown after an input (or a new scene)
        // woke it in frame K.
        bool logFrameRate = false;
    };

    explicit DesktopRunner(Engine& engine);
    ~DesktopRunner();

    // Opens the window now, so the engine's screen has the window's size
    // before a scene is loaded: a scene's art is made for the screen it
    // shows on. False when no window can be opened (the reason is in the log).
    bool Open(const Options& options);

    // Runs the frames in the window opened by Open(), or opens it first; the
    // window closes when the run ends. Exit status for the program: 0, or 1
    // when no window could be opened or the screenshot could not be written
    // (the reason is in the log).
    int Run(const Options& options);

    InputSystem& input() { return input_; }

  private:
    Engine& engine_;
    InputSystem input_;
    std::unique_ptr<SdlWindow> window_;
};

}  // namespace engine::sdl
