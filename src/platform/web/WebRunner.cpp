#include "platform/web/WebRunner.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>

#include "platform/core/Engine.h"

// The page's loading sign goes once the game draws.
// clang-format off
EM_JS(void, salon_page_drawn, (), {
    const sign = document.getElementById("loading");
    if (sign) {
        sign.remove();
    }
});
// clang-format on

namespace engine::web {

namespace {

constexpr double kMaxDelta = 0.25;
constexpr double kFirstDelta = 1.0 / 60;

double PageClock() {
    return emscripten_get_now() / 1000.0;
}

void BrowserFrame(void* runner) {
    auto* self = static_cast<WebRunner*>(runner);
    self->Frame(PageClock());
}

std::string Milliseconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f ms", seconds * 1000.0);
    return text;
}

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f s", seconds);
    return text;
}

}  // namespace

std::string FrameWorkLine(std::vector<double> paintedWork, int framesRun) {
    std::string line = "Frame work in the last second: " + std::to_string(paintedWork.size()) +
                       " painted frames of " + std::to_string(framesRun);
    if (paintedWork.empty()) {
        return line;
    }
    std::sort(paintedWork.begin(), paintedWork.end());
    const std::size_t n = paintedWork.size();
    // An even count takes the mean of the two middle times: 1, 2, 4 and 9 ms give (2 + 4) / 2 =
    // 3.0 ms. The indexing needs at least one entry, which the early return ensures.
    const double median =
        n % 2 == 1 ? paintedWork[n / 2] : (paintedWork[n / 2 - 1] + paintedWork[n / 2]) / 2;
    return line + ", median " + Milliseconds(median) + ", slowest " +
           Milliseconds(paintedWork.back());
}

WebRunner::WebRunner(Engine& engine, Clock clock)
    : engine_(engine), clock_(clock ? std::move(clock) : Clock(&PageClock)), input_(engine) {}

WebRunner::~WebRunner() {
    // The browser's loop holds a bare pointer to this runner, so it must be cancelled before the
    // object goes. After a quit started_ is already false.
    if (started_) {
        emscripten_cancel_main_loop();
    }
}

bool WebRunner::Open(const Options& options) {
    options_ = options;
    std::string error;
    window_ = sdl::SdlWindow::Open(engine_, options.window, error);
    if (!window_) {
        engine_.log().Write(options.program + ": " + error);
        return false;
    }
    // The window's own line names the size asked for; the page's CSS sets it.
    const Screen& screen = engine_.screen();
    engine_.log().Write("Canvas " + std::to_string(screen.width) + " x " +
                        std::to_string(screen.height) + " pixels, the game's picture " +
                        std::to_string(static_cast<int>(screen.canvas.width)) + " x " +
                        std::to_string(static_cast<int>(screen.canvas.height)) + " in it");
    return true;
}

void WebRunner::Start() {
    started_ = true;
    lifecycle_ = std::make_unique<PageLifecycle>([this](bool hidden) { PageHidden(hidden); });
    // 0 frames a second: the browser's own animation frames; no simulated
    // endless loop, so the caller's start-up returns to the page.
    emscripten_set_main_loop_arg(&BrowserFrame, this, 0, 0);
}

void WebRunner::Frame(double now) {
    if (!window_) {
        return;
    }
    if (ended_) {
        // What the goodbye screen is touched with is not the game's.
        window_->PumpEvents(input_.queue());
        input_.queue().Clear();
        if (!PlaysAgain()) {
            return;
        }
    }
    if (engine_.time().hidden()) {
        // No frame runs in the background (the browser seldom asks there):
        // game time waits, and the first frame back counts as a short one.
        last_.reset();
        return;
    }
    window_->PumpEvents(input_.queue());
    for (int backs = lifecycle_ ? lifecycle_->TakeBackPresses() : 0; backs > 0; --backs) {
        input_.queue().BackKey();
    }
    if (engine_.quitRequested()) {
        // A page cannot close itself: the goodbye screen shows, quiet.
        ended_ = true;
        engine_.log().Write("The game has ended: the goodbye screen shows until a touch");
        if (lifecycle_) {
            lifecycle_->ShowGoodbye(options_.farewell, options_.playAgainWords);
        }
        SetQuiet();
        return;
    }
    // The first frame counts as a 60th of a second.
    const double delta = last_ ? now - *last_ : kFirstDelta;
    last_ = now;
    engine_.RunFrame(std::clamp(delta, 0.0, kMaxDelta));
    const bool painted = window_->pictureChanged();
    if (painted) {
        window_->Present();
        if (!firstPainted_) {
            firstPainted_ = true;
            salon_page_drawn();
            engine_.log().Write("First frame drawn " + Milliseconds(clock_()) +
                                " after the page began to load");
        }
    }
    CountWork(now, clock_() - now, painted);
}

bool WebRunner::PlaysAgain() {
    if (!lifecycle_ || !lifecycle_->TakePlayAgain()) {
        return false;
    }
    engine_.log().Write("Playing again after the goodbye screen");
    ended_ = false;
    last_.reset();
    engine_.ClearQuit();
    SetQuiet();
    if (options_.playAgain) {
        options_.playAgain();
    }
    return true;
}

void WebRunner::PageHidden(bool hidden) {
    // The engine's own "not seen" state, told at once: the window's event
    // comes only with the next frame, and none comes while the tab is hidden.
    engine_.time().SetHidden(hidden);
    engine_.log().Write(
        std::string(hidden ? "The page is hidden: the game waits, quiet, at game time "
                           : "The page shows again: the game goes on from game time ") +
        Seconds(engine_.time().time()));
    SetQuiet();
}

void WebRunner::SetQuiet() {
    if (options_.quiet) {
        options_.quiet(ended_ || engine_.time().hidden());
    }
}

void WebRunner::CountWork(double now, double seconds, bool painted) {
    if (!reported_) {
        reported_ = now;
    }
    ++framesRun_;
    if (painted) {
        paintedWork_.push_back(seconds);
    }
    // The span closes on the first frame at least a second after it began: begun at 5.0, it stays
    // open at 5.99 and closes at 6.02.
    if (now - *reported_ >= 1.0) {
        if (options_.logFrameWork) {
            engine_.log().Write(FrameWorkLine(std::move(paintedWork_), framesRun_));
        }
        // A moved-from vector has no specified contents, and with logging off nothing was moved,
        // so both cases need the clear.
        paintedWork_.clear();
        framesRun_ = 0;
        reported_ = now;
    }
}

}  // namespace engine::web
