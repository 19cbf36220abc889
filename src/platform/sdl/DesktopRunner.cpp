#include "platform/sdl/DesktopRunner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/core/Printable.h"
#include "platform/sdlrender/PngScreenshot.h"

namespace engine::sdl {

DesktopRunner::DesktopRunner(Engine& engine) : engine_(engine), input_(engine) {}

DesktopRunner::~DesktopRunner() = default;

bool DesktopRunner::Open(const Options& options) {
    if (window_) {
        return true;
    }
    std::string error;
    window_ = SdlWindow::Open(engine_, options.window, error);
    if (!window_) {
        engine_.log().Error(options.program + ": " + error);
        return false;
    }
    return true;
}

int DesktopRunner::Run(const Options& options) {
    if (!Open(options)) {
        return 1;
    }
    // The window goes with the run, whichever way it ends.
    const std::unique_ptr<SdlWindow> window = std::move(window_);
    using Clock = std::chrono::steady_clock;
    const int frames = !options.screenshot.empty() && options.frames <= 0 ? 30 : options.frames;
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / std::clamp(options.maxFps, 1, 1000)));
    constexpr double kMaxDelta = 0.25;
    constexpr int kHiddenWaitMs = 100;

    int status = 0;
    Clock::time_point last = Clock::now();
    Clock::time_point reported = last;
    std::uint64_t presentedBefore = 0;
    int framesRun = 0;
    Clock::time_point next = last + period;
    // The frame whose input woke the resting game, until a frame is shown.
    std::optional<int> woken;
    for (int n = 0; frames <= 0 || n < frames; ++n) {
        window->PumpEvents(input_.queue());
        if (engine_.quitRequested()) {
            break;
        }
        const Clock::time_point now = Clock::now();
        // The first frame counts as one period.
        const double delta = n == 0 ? std::chrono::duration<double>(period).count()
                                    : std::chrono::duration<double>(now - last).count();
        last = now;
        const bool wasResting = engine_.time().resting();
        engine_.RunFrame(std::clamp(delta, 0.0, kMaxDelta));
        if (engine_.time().resting()) {
            woken.reset();
            if (!wasResting && options.logFrameRate) {
                char seconds[32];
                std::snprintf(seconds, sizeof seconds, "%g", engine_.time().restAfter());
                engine_.log().Write(std::string("Resting: no input for ") + seconds + " s");
            }
        } else if (wasResting) {
            woken = n;
        }
        if (!options.screenshot.empty() && n + 1 == frames) {
            const auto picture = window->CaptureScreen();
            if (!picture || !sdlrender::SavePng(*picture, options.screenshot, engine_.log())) {
                status = 1;
            } else {
                engine_.log().Write("Screenshot written to " +
                                    Printable(options.screenshot.string()));
            }
        }
        const bool goOn = !options.afterFrame || options.afterFrame();
        if (window->pictureChanged()) {
            window->Present();
            if (woken && options.logFrameRate) {
                engine_.log().Write("Awake after the rest in frame " + std::to_string(*woken) +
                                    ", shown in frame " + std::to_string(n));
            }
            woken.reset();
        }
        ++framesRun;
        if (options.logFrameRate && now - reported >= std::chrono::seconds(1)) {
            const std::uint64_t presented = window->presentedFrames();
            engine_.log().Write("Frames presented in the last second: " +
                                std::to_string(presented - presentedBefore) + " of " +
                                std::to_string(framesRun));
            reported = now;
            presentedBefore = presented;
            framesRun = 0;
        }
        if (engine_.quitRequested() || !goOn) {
            break;
        }
        if (engine_.time().hidden()) {
            // Nothing is drawn while the window is not seen: wait for what
            // brings it back (an event ends the wait at once), not the frame cap.
            window->WaitForEvents(kHiddenWaitMs);
        }
        // The frame cap: sleep out the rest of the period; after a long
        // frame start counting again from now rather than racing to catch up.
        std::this_thread::sleep_until(next);
        next += period;
        if (const auto t = Clock::now(); next < t) {
            next = t + period;
        }
    }
    return status;
}

}  // namespace engine::sdl
