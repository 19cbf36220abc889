#include "platform/sdl/WindowCover.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <string>

#include "platform/core/Log.h"

namespace engine::sdl {

namespace {

// Never covered: a window system that does not say.
class NoCover : public WindowCover {
  public:
    bool Handle(const SDL_Event&) override { return false; }
    bool covered() const override { return false; }
};

#if defined(SDL_VIDEO_DRIVER_X11)
// The X server's VisibilityNotify for the window: SDL selects the events it
// needs itself, so the visibility ones are added to its mask, and SDL hands
// them on as window-system events.
class X11Cover : public WindowCover {
  public:
    X11Cover(::Display* display, ::Window window) : display_(display), window_(window) {}
    bool Handle(const SDL_Event& e) override {
        if (e.type != SDL_SYSWMEVENT || e.syswm.msg == nullptr ||
            e.syswm.msg->subsystem != SDL_SYSWM_X11) {
            return false;
        }
        const XEvent& x = e.syswm.msg->msg.x11.event;
        if (x.type != VisibilityNotify || x.xvisibility.window != window_) {
            return false;
        }
        const bool covered = x.xvisibility.state == VisibilityFullyObscured;
        const bool changed = covered != covered_;
        covered_ = covered;
        return changed;
    }
    bool covered() const override { return covered_; }

  private:
    ::Display* display_;
    ::Window window_;
    bool covered_ = false;
};
#endif

}  // namespace

std::unique_ptr<WindowCover> WindowCover::Watch(SDL_Window* window, Log& log) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window != nullptr && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE &&
        info.subsystem == SDL_SYSWM_X11) {
        ::Display* display = info.info.x11.display;
        const ::Window w = info.info.x11.window;
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display, w, &attributes) != 0) {
            XSelectInput(display, w, attributes.your_event_mask | VisibilityChangeMask);
            XFlush(display);
            SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
            return std::make_unique<X11Cover>(display, w);
        }
        log.Warn("Window: X11 gave no attributes of the window; a covered window is drawn on");
    }
#else
    (void)window;
    (void)log;
#endif
    return std::make_unique<NoCover>();
}

}  // namespace engine::sdl
