#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/InputSystem.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/web/PageLifecycle.h"

namespace engine {
class Engine;
}

namespace engine::web {

// The page's run loop. The browser calls it once per animation frame (paced
// to the display, and not at all while the tab is hidden); each call reads
// the canvas's events into the input queue, runs the engine's frame with the
// time since the last one (at most 0.25 s: a tab that comes back does not
// leap the game ahead) and shows the picture when it changed.
//
// The canvas is an SDL window that fills the page: the game's 9:16 picture
// is letterboxed in it at any size, as in the desktop window, and follows
// the page when it is resized or turned. Touch and mouse come through SDL
// as in the window.
//
// The frame timer: the work of each painted frame (its input, the game's
// frame and the drawing) is measured, and once a second the log (the
// browser's console) tells how it went:
// "Frame work in the last second: 58 painted frames of 60, median 1.9 ms, slowest 4.2 ms".
// The first painted frame tells when it came, on the page's clock (which
// starts as the page begins to load): "First frame drawn 640.2 ms after the
// page began to load".
//
// Once started, the runner follows the page's life (PageLifecycle): while
// the tab is hidden the game is not seen (GameTime::SetHidden, as the
// desktop window does) and no frame runs, so game time waits, and the sound
// is quiet; the browser's Back comes to the game as its back key; and when the
// game quits, the goodbye screen shows, quiet, until a touch plays again.
class WebRunner {
  public:
    struct Options {
        sdl::WindowOptions window;
        std::string program;  // before a message that the game cannot start
        bool logFrameWork = true;
        // The goodbye screen's words, in the game's language.
        std::string farewell;
        std::string playAgainWords;
        // Silences the game's sound (true) or lets it sound again (false).
        std::function<void(bool quiet)> quiet;
        // Starts the game again after the goodbye screen.
        std::function<void()> playAgain;
    };
    // Seconds on a steady clock (the page's by default: since the page began to load).
    using Clock = std::function<double()>;

    explicit WebRunner(Engine& engine, Clock clock = {});
    ~WebRunner();
    WebRunner(const WebRunner&) = delete;
    WebRunner& operator=(const WebRunner&) = delete;

    // Opens the canvas's window; false (the reason in the log) if it cannot.
    bool Open(const Options& options);
    // Hands the frames to the browser's animation loop and returns at once;
    // the runner must then live as long as the page.
    void Start();
    // One frame at `now` seconds: what the browser's loop calls.
    void Frame(double now);

    InputSystem& input() { return input_; }
    // On the goodbye screen (the game quit; a touch plays again).
    bool ended() const { return ended_; }

  private:
    void CountWork(double now, double seconds, bool painted);
    void PageHidden(bool hidden);
    void SetQuiet();
    // On the goodbye screen: false until the player touches it and the game starts again.
    bool PlaysAgain();

    Engine& engine_;
    Clock clock_;
    InputSystem input_;
    Options options_;
    std::unique_ptr<sdl::SdlWindow> window_;
    std::unique_ptr<PageLifecycle> lifecycle_;
    bool ended_ = false;
    bool started_ = false;
    bool firstPainted_ = false;
    std::optional<double> last_;  // the last frame's time
    // The frame timer's second: when it began, what it counted.
    std::optional<double> reported_;
    int framesRun_ = 0;
    std::vector<double> paintedWork_;
};

// "Frame work in the last second: ..." from the painted frames' work in
// seconds (in any order) and the number of frames run.
std::string FrameWorkLine(std::vector<double> paintedWork, int framesRun);

}  // namespace engine::web
