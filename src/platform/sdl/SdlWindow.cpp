/*
 * Owns the desktop window with its SDL renderer, and stands between SDL and the engine for input,
 * drawing and screen captures. Open builds it step by step and registers it with the engine; the
 * destructor undoes that in reverse. In a frame, PumpEvents turns SDL events into queue input and
 * window state, Render builds a draw list and draws it only when the picture differs from the
 * last, and Present shows it. Visibility is worked out from mapping, cover and focus together, and
 * holds the game's time and sound while the window is away.
 */
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "platform/sdlrender/CanvasPhoto.h"

namespace engine::sdl {

namespace {

// A variable set to an empty string counts as not set.
bool Set(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0';
}

}  // namespace

// Empty when a display may be there. On Linux an explicit SDL_VIDEODRIVER passes without a display
// variable, since that driver may need none.
std::string NoDisplayReason() {
#if defined(__linux__)
    if (!Set("SDL_VIDEODRIVER") && !Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) {
        return "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
    }
#endif
    return {};
}

SdlWindow::SdlWindow(Engine& engine) : engine_(engine) {}

std::unique_ptr<SdlWindow> SdlWindow::Open(Engine& engine, const WindowOptions& options,
                                           std::string& error) {
    // Fills the caller's error and yields null, so that a failing step can return it directly.
    const auto fail = [&error](const std::string& why) {
        error = "cannot open a window (" + why +
                "). Run with --headless, or set DISPLAY to an X display (for example under "
                "xvfb-run).";
        return nullptr;
    };
    if (const std::string why = NoDisplayReason(); !why.empty()) {
        return fail(why);
    }
    // Touches come as finger events; SDL's mouse copies of them would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The click that brings the window to the front also counts as a press in the game.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // SDL then does not ask the window manager to switch off compositing for this window.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");

    // From here on a failed step just returns: w goes out of scope and the destructor takes down
    // only what was started, which is why each handle is stored in w at once.
    std::unique_ptr<SdlWindow> w(new SdlWindow(engine));
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        return fail(std::string("the video system did not start: ") + SDL_GetError());
    }
    w->videoStarted_ = true;
    // With no usable display SDL may quietly pick a driver that shows nothing.
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // These drivers are accepted when SDL_VIDEODRIVER is set, because then the choice was
    // deliberate.
    if ((driver == "offscreen" || driver == "dummy") && !Set("SDL_VIDEODRIVER")) {
        return fail("no display: SDL found only its " + std::string(driver) + " driver");
    }
    w->window_ =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(options.width, 1), std::max(options.height, 1),
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (w->window_ == nullptr) {
        return fail(std::string("no window: ") + SDL_GetError());
    }
    SDL_SetWindowMinimumSize(w->window_, Screen::kCanvasWidth / 10, Screen::kCanvasHeight / 10);
    if (!options.icon.empty()) {
        // SDL copies the pixels; the surface only lends them.
        SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<std::uint8_t*>(options.icon.rgba.data()), options.icon.width,
            options.icon.height, 32, options.icon.width * 4, SDL_PIXELFORMAT_RGBA32);
        if (icon != nullptr) {
            SDL_SetWindowIcon(w->window_, icon);
            SDL_FreeSurface(icon);
        }
    }
    // Vsync is only asked of the accelerated renderer; the software one below runs without it, and
    // the caller's frame cap sets the pace.
    const Uint32 flags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    w->renderer_ = SDL_CreateRenderer(w->window_, -1, flags);
    if (w->renderer_ == nullptr) {
        engine.log().Warn(std::string("No GPU renderer (") + SDL_GetError() +
                          "): drawing in software");
        w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (w->renderer_ == nullptr) {
        return fail(std::string("no renderer: ") + SDL_GetError());
    }
    // The destructor takes an existing canvas as the sign that the window was registered, so no
    // step between here and the registration may return early.
    w->canvas_ = std::make_unique<sdlrender::SdlCanvas>(w->renderer_, engine.log(), options.canvas);
    w->canvasOptions_ = options.canvas;
    w->photos_ = std::make_unique<sdlrender::PhotoWorker>(engine.log(), options.canvas);
    w->cover_ = WindowCover::Watch(w->window_, engine.log());
    // Read once as a starting value; the focus events keep it current afterwards.
    w->focused_ = (SDL_GetWindowFlags(w->window_) & SDL_WINDOW_INPUT_FOCUS) != 0;
    // Must come before the list copies the screen, so that the list starts with the real drawable
    // size.
    w->UpdateScreen();
    w->list_.screen = engine.screen();
    engine.AddSystem(*w);
    engine.services().Provide<ScreenCapture>(w.get());
    engine.log().Write("Window " + std::to_string(options.width) + " x " +
                       std::to_string(options.height) + ", renderer " + w->rendererName());
    return w;
}

SdlWindow::~SdlWindow() {
    photos_.reset();           // the photos still being developed are stored first
    if (canvas_ != nullptr) {  // fully opened: registered
        // Withdrawn only if it is still this window: another capture provided since then stays in
        // place.
        if (engine_.services().Get<ScreenCapture>() == this) {
            engine_.services().Provide<ScreenCapture>(nullptr);
        }
        engine_.RemoveSystem(*this);
    }
    // The canvas draws through the renderer, so it goes first, then the renderer, the window it
    // draws on, and last the video system.
    canvas_.reset();
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

std::string SdlWindow::rendererName() const {
    SDL_RendererInfo info{};
    if (renderer_ == nullptr || SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) {
        return "none";
    }
    return info.name;
}

// Takes the size from the renderer's output, in pixels, because on a high-density display the
// window's own size is in points and smaller. If SDL cannot tell, the last known screen stays.
void SdlWindow::UpdateScreen() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) {
        const Screen s = Screen::Letterboxed(w, h);
        if (!(s == engine_.screen())) {
            engine_.screen() = s;
        }
    }
}

Vec2 SdlWindow::FromWindow(float x, float y) const {
    // Window coordinates (points, y down) to drawable pixels (y up), at the
    // pixel's centre.
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    const Screen& s = engine_.screen();
    // With a window of 800 x 600 points and a screen of 1600 x 1200 pixels both factors are 2, so
    // a click at (0, 0) becomes (1, 1199), near the top left corner.
    const float sx = s.width / static_cast<float>(std::max(ww, 1));
    const float sy = s.height / static_cast<float>(std::max(wh, 1));
    return {(x + 0.5f) * sx, s.height - (y + 0.5f) * sy};
}

// SDL gives finger positions as fractions of the window, y down, so no window size is needed:
// (0.25, 0.25) on a 1600 x 1200 screen is (400, 900).
Vec2 SdlWindow::FromTouch(float x, float y) const {
    const Screen& s = engine_.screen();
    return {x * s.width, s.height - y * s.height};
}

void SdlWindow::ToggleFullScreen() {
    const bool on = !fullScreen();
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        engine_.log().Warn(std::string("Full screen could not be switched: ") + SDL_GetError());
        return;
    }
    // The new size comes with the window's size-changed event, which also
    // brings the renderer's own output along.
    engine_.log().Write(on ? "Full screen on" : "Full screen off");
}

// The desktop mode is made of more than one flag bit, so the whole mask is compared; a non-zero
// test would also accept plain full screen.
bool SdlWindow::fullScreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
           SDL_WINDOW_FULLSCREEN_DESKTOP;
}

// The screen is brought up to date first, because pointer positions are converted with its size.
void SdlWindow::PumpEvents(InputQueue& queue) {
    UpdateScreen();
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        Handle(e, queue);
    }
}

// With no event to fill in, SDL leaves the one that ended the wait in its queue, where the next
// PumpEvents finds it.
void SdlWindow::WaitForEvents(int milliseconds) {
    SDL_WaitEventTimeout(nullptr, milliseconds);
}

// Ends a press at the last known position. Clearing held_ makes a second call do nothing and lets
// a late mouse release be ignored; forgetting the finger does the same for its later events.
void SdlWindow::LetGo(InputQueue& queue) {
    if (held_) {
        // The release may never reach us: do not leave a drag stuck.
        held_ = false;
        finger_.reset();
        queue.PointerUp(last_);
    }
}

void SdlWindow::UpdateSeen(InputQueue& queue) {
    // Covered whole while the player looks at another window: as away as
    // a minimised one. Covered but focused (a see-through window over it,
    // a desktop that does not say) stays seen.
    const bool covered = cover_ != nullptr && cover_->covered() && !focused_;
    const bool seen = mapped_ && !covered;
    // Nothing is switched before the first frame is drawn, so the shuffling of a window that is
    // just opening neither holds the game's time nor mutes it.
    if (seen == seen_ || drawnFrames_ == 0) {
        return;
    }
    seen_ = seen;
    engine_.time().SetHidden(!seen);
    // The mixer is optional; the hold is its own kind, Away, set and lifted only for visibility
    // here.
    if (AudioMixer* mixer = engine_.services().Get<AudioMixer>()) {
        mixer->SetHeld(AudioMixer::Hold::Away, !seen);
    }
    if (!seen) {
        LetGo(queue);
    }
    char at[32];
    std::snprintf(at, sizeof at, "%.3f s", engine_.time().time());
    engine_.log().Write(
        seen ? std::string("Window shown: the game goes on from ") + at
             : std::string(mapped_ ? "Window covered and unfocused" : "Window hidden") +
                   ": the game's time holds at " + at + ", quiet, and nothing is drawn");
}

void SdlWindow::Handle(const SDL_Event& e, InputQueue& queue) {
    switch (e.type) {
        case SDL_QUIT:
            engine_.Quit();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                engine_.Quit();
            } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                UpdateScreen();
                redraw_ = true;
            } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                       e.window.event == SDL_WINDOWEVENT_SHOWN ||
                       e.window.event == SDL_WINDOWEVENT_RESTORED ||
                       e.window.event == SDL_WINDOWEVENT_MAXIMIZED) {
                redraw_ = true;  // what was shown may be lost
                mapped_ = true;
                UpdateSeen(queue);
            } else if (e.window.event == SDL_WINDOWEVENT_HIDDEN ||
                       e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                // Opening, the window may be mapped, unmapped and mapped
                // again before anything is drawn: that is not the player
                // hiding it.
                mapped_ = drawnFrames_ == 0;
                UpdateSeen(queue);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                focused_ = true;
                UpdateSeen(queue);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                focused_ = false;
                // Before UpdateSeen, which may let go as well; the second call then finds nothing
                // held.
                LetGo(queue);
                UpdateSeen(queue);
            }
            break;
        case SDL_SYSWMEVENT:
            if (cover_ != nullptr && cover_->Handle(e)) {
                // A redraw already due is kept when the window gets covered, and uncovering it
                // asks for one.
                redraw_ = redraw_ || !cover_->covered();
                UpdateSeen(queue);
            }
            break;
        case SDL_KEYDOWN:
            // Back and F11 ignore key repeat, so holding them acts once; the arrow keys do not, so
            // holding one keeps turning pages.
            if (!e.key.repeat &&
                (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)) {
                queue.BackKey();
            } else if (!e.key.repeat && e.key.keysym.sym == SDLK_F11) {
                ToggleFullScreen();
            } else if (e.key.keysym.sym == SDLK_RIGHT || e.key.keysym.sym == SDLK_LEFT) {
                queue.PageTurn(e.key.keysym.sym == SDLK_RIGHT);
            }
            break;
        case SDL_MOUSEWHEEL: {
            // Down or right is the next page, up or left the previous one.
            const int flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
            // Sideways movement wins over vertical. SDL reports a turn down as y = -1, which gives
            // 1, the next page; with a flipped wheel the same report gives -1, the previous one.
            const int along = (e.wheel.x != 0 ? e.wheel.x : -e.wheel.y) * flip;
            if (along != 0) {
                queue.PageTurn(along > 0);
            }
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
            // Mouse events made from touches are dropped here and below even if they arrive
            // despite the hint, since the finger events already carry the press.
            if (e.button.which == SDL_TOUCH_MOUSEID) {
                break;
            }
            if (e.button.button == SDL_BUTTON_X1) {
                queue.BackKey();
            } else if (e.button.button == SDL_BUTTON_LEFT && !finger_) {
                last_ = FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                held_ = true;
                queue.PointerDown(last_);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            // Requires held_, so a release whose press was never taken, or was already ended by
            // LetGo, sends no second PointerUp.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT &&
                !finger_ && held_) {
                last_ = FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                held_ = false;
                queue.PointerUp(last_);
            }
            break;
        case SDL_MOUSEMOTION:
            // Moves are sent with no button down too, so the queue hears of hovering.
            if (e.motion.which != SDL_TOUCH_MOUSEID && !finger_) {
                last_ = FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                queue.PointerMove(last_);
            }
            break;
        case SDL_FINGERDOWN:
            // The first finger owns the pointer until it lifts; others are ignored, as their ids
            // do not match.
            if (!finger_ && !held_) {
                finger_ = e.tfinger.fingerId;
                held_ = true;
                last_ = FromTouch(e.tfinger.x, e.tfinger.y);
                queue.PointerDown(last_);
            }
            break;
        case SDL_FINGERMOTION:
            if (finger_ && *finger_ == e.tfinger.fingerId) {
                last_ = FromTouch(e.tfinger.x, e.tfinger.y);
                queue.PointerMove(last_);
            }
            break;
        case SDL_FINGERUP:
            if (finger_ && *finger_ == e.tfinger.fingerId) {
                finger_.reset();
                held_ = false;
                last_ = FromTouch(e.tfinger.x, e.tfinger.y);
                queue.PointerUp(last_);
            }
            break;
        default:
            break;
    }
}

// Builds into next_ and compares it with list_, the one last drawn. An equal picture leaves the
// drawn frame and its flags alone, unless a redraw is due or nothing has been drawn yet.
void SdlWindow::Render(Scene& scene) {
    if (engine_.time().hidden()) {
        redraw_ = true;  // all of it again once it is seen
        return;
    }
    builder_.Build(scene, engine_.screen(), next_);
    if (!redraw_ && drawnFrames_ > 0 && SamePicture(list_, next_)) {
        return;  // the window already shows it
    }
    std::swap(list_, next_);
    // The list shown before lets go of its pictures before this one is
    // drawn: after a scene change the canvas then drops the old scene's
    // copies before it makes the new one's, instead of holding both.
    next_.items.clear();
    canvas_->Draw(list_);
    ++drawnFrames_;
    presented_ = false;
    redraw_ = false;
}

// Swaps the back buffer to the screen, after which its content is undefined; presented_ records
// that for CaptureRect.
void SdlWindow::Present() {
    SDL_RenderPresent(renderer_);
    presented_ = true;
    ++presentedFrames_;
}

// Reads pixels of the last drawn frame, not of a newly built one. Between Render and Present the
// back buffer still holds it and is read directly. Null when nothing has been drawn.
std::shared_ptr<Texture> SdlWindow::CaptureRect(RectInt rect) {
    if (drawnFrames_ == 0) {
        engine_.log().Warn("Screen capture: nothing has been drawn yet");
        return nullptr;
    }
    if (presented_) {
        // After a present the back buffer holds nothing defined: draw the
        // last frame's list into it again (it is shown at the next present
        // anyway).
        canvas_->Draw(list_);
        presented_ = false;
    }
    return canvas_->Read(rect);
}

// Draws the current scene anew, so unlike CaptureRect it needs no earlier frame, only a scene.
std::shared_ptr<Texture> SdlWindow::CapturePhoto() {
    if (engine_.scene() == nullptr) {
        engine_.log().Warn("Screen capture: no scene to take a photo of");
        return nullptr;
    }
    // Drawn apart from the window, at the canvas's own size: the window's
    // picture may be smaller, and it holds the ad network's views.
    return sdlrender::DrawCanvasPhoto(*engine_.scene(), canvas_.get(), engine_.log(),
                                      canvasOptions_);
}

// The scene is captured in a snapshot during this call; the worker then develops that snapshot and
// completes the operation.
AsyncOperation<PhotoOutcome> SdlWindow::TakePhoto(PhotoRequest request) {
    if (engine_.scene() == nullptr) {
        engine_.log().Write("Screen capture: no scene to take a photo of");
        AsyncPromise<PhotoOutcome> none;
        // Completed before it is handed out, so a caller that awaits it gets the failure instead
        // of waiting for good.
        none.Complete({{"", "no scene to take a photo of", ""}, nullptr});
        return none.Operation();
    }
    return photos_->Develop(sdlrender::PhotoSnapshot::Take(*engine_.scene(), canvas_.get()),
                            std::move(request));
}

}  // namespace engine::sdl
