#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/FrameSystem.h"
#include "platform/core/PixelBuffer.h"
#include "platform/device/ScreenCapture.h"
#include "platform/input/InputQueue.h"
#include "platform/sdl/WindowCover.h"
#include "platform/sdlrender/PhotoWorker.h"
#include "platform/sdlrender/SdlCanvas.h"
#include "platform/ui/DrawList.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {
class Engine;
}

namespace engine::sdl {

struct WindowOptions {
    std::string title;  // the game's name
    int width = 540;    // portrait, half the canvas
    int height = 960;
    bool vsync = true;
    PixelBuffer icon;  // the window's icon (rows from the top); empty: none
    sdlrender::SdlCanvas::Options canvas;
};

// Why no window can be opened here, before trying: empty when a display is
// there (DISPLAY or WAYLAND_DISPLAY set, or a video driver chosen through
// SDL_VIDEODRIVER).
std::string NoDisplayReason();

// The desktop window: resizable, the canvas letterboxed in it at any size,
// drawn by SDL's GPU renderer (the software one if no GPU renderer starts).
// Its render step draws the frame into the back buffer; Present() shows it,
// after the frame's end-of-frame routines, so a capture made at the end of
// the frame reads the frame just drawn. Provides the ScreenCapture service.
// A still picture costs nothing: a frame whose draw list draws what the last
// drawn one did (nothing moved, turned, changed colour, sprite, text or
// pixels) is not drawn, and pictureChanged() says so, so that the runner
// does not present it either. Being uncovered or resized draws anew.
//
// A window that is not seen (hidden, minimised, or covered whole by other
// windows while another has the focus: see WindowCover) hides the game
// (GameTime::SetHidden): its time holds, its sound holds (the mixer's
// AudioMixer::Hold::Away) and nothing is drawn or presented until it is seen
// again. Whoever hides the game (this window, or the page when its tab goes
// to the background), the render step draws nothing while it is hidden and
// all of the picture once it is not.
//
// Mouse and touch are one primary pointer: the left button, or the first
// finger down (other fingers are ignored until it lifts). Escape, the
// mouse's back button and a device back key are the back key; F11 switches
// full screen on and off (the canvas stays letterboxed). Losing focus
// while the pointer is down releases it. Closing the window quits the
// engine.
class SdlWindow : public FrameSystem, public ScreenCapture {
  public:
    // Null, with a message for the user in `error`, when no window can be
    // opened. Adds the window to the engine's frame systems.
    static std::unique_ptr<SdlWindow> Open(Engine& engine, const WindowOptions& options,
                                           std::string& error);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Moves the window's pending events into the queue and sets
    // engine.screen() from the drawable's size.
    void PumpEvents(InputQueue& queue);
    void Present();
    // Whether the last render step drew a picture not yet shown.
    bool pictureChanged() const { return !presented_; }
    // Frames drawn and presented since the window opened.
    std::uint64_t presentedFrames() const { return presentedFrames_; }
    // Waits up to `milliseconds` for an event to come (leaving it queued):
    // a loop with nothing to show sleeps on it.
    void WaitForEvents(int milliseconds);
    // Full screen on the window's display, or back to the window.
    void ToggleFullScreen();
    bool fullScreen() const;

    std::string rendererName() const;
    const sdlrender::UploadStats& uploads() const { return canvas_->uploads(); }

    void Render(Scene& scene) override;
    std::shared_ptr<Texture> CaptureRect(RectInt screenRect) override;
    Screen capturedScreen() const override { return list_.screen; }
    std::shared_ptr<Texture> CapturePhoto() override;
    AsyncOperation<PhotoOutcome> TakePhoto(PhotoRequest request) override;

  private:
    explicit SdlWindow(Engine& engine);
    void Handle(const SDL_Event& e, InputQueue& queue);
    void UpdateScreen();
    // Tells the game whether the window is seen now, from what its events
    // said: mapped, focused, covered.
    void UpdateSeen(InputQueue& queue);
    void LetGo(InputQueue& queue);
    Vec2 FromWindow(float x, float y) const;
    Vec2 FromTouch(float x, float y) const;

    Engine& engine_;
    bool videoStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<sdlrender::SdlCanvas> canvas_;
    sdlrender::SdlCanvas::Options canvasOptions_;  // also for the photos
    std::unique_ptr<sdlrender::PhotoWorker> photos_;
    DrawListBuilder builder_;
    DrawList list_;  // what the window shows (or will at the next present)
    DrawList next_;  // this frame's list, while it is compared with list_
    int drawnFrames_ = 0;
    bool presented_ = false;  // the back buffer was shown since the last draw
    bool redraw_ = true;      // the window needs drawing whatever the scene does
    bool seen_ = true;        // what the game was last told
    bool mapped_ = true;      // not hidden nor minimised
    bool focused_ = false;    // has the keyboard's focus
    std::unique_ptr<WindowCover> cover_;
    std::uint64_t presentedFrames_ = 0;
    bool held_ = false;
    std::optional<std::int64_t> finger_;  // the finger that is the pointer
    Vec2 last_;
};

}  // namespace engine::sdl
