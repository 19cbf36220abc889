#pragma once

#include <memory>

struct SDL_Window;
union SDL_Event;

namespace engine {
class Log;
}

namespace engine::sdl {

// Whether other windows cover the whole of the game's window. SDL2 tells no
// such thing; on X11 the server's visibility events do (fully obscured, or
// not). A compositing desktop draws every window off-screen and never says
// one is obscured: there, and on any other window system, the window never
// counts as covered.
class WindowCover {
  public:
    virtual ~WindowCover() = default;
    // The watcher for this window: X11's when SDL runs on X11, otherwise one
    // that never sees it covered.
    static std::unique_ptr<WindowCover> Watch(SDL_Window* window, Log& log);
    // Reads an event SDL passed on; true when it changed covered().
    virtual bool Handle(const SDL_Event& e) = 0;
    virtual bool covered() const = 0;
};

}  // namespace engine::sdl
