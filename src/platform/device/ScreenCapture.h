#pragma once

#include <memory>

#include "platform/core/Input.h"
#include "platform/core/Rect.h"
#include "platform/world/Texture.h"

namespace engine {

// Reads back what the renderer drew: a service that each backend's renderer
// provides (engine.services().Get<ScreenCapture>()). The picture is that of
// the frame drawn last; to get a frame with everything in it, read it at the
// end of the frame:
//
//     co_await EndOfFrame{};
//     std::shared_ptr<Texture> photo = capture->CaptureFrame();
//
// A texture comes back with its pixels in place (bottom-left origin) and due
// for upload; null (and a log line) when nothing was drawn yet or the
// rectangle holds no pixel.
class ScreenCapture {
  public:
    virtual ~ScreenCapture() = default;

    // A rectangle of the screen in pixels (origin bottom-left), clipped to
    // the screen.
    virtual std::shared_ptr<Texture> CaptureRect(RectInt screenRect) = 0;
    // The screen layout of the frame drawn last.
    virtual Screen capturedScreen() const = 0;
    // A photo of the game as it stands: the whole 1080 x 1920 canvas whatever
    // the screen's size, without what the ad network draws over the game (a
    // phone's capture never holds the ad SDK's views). Null and a log line
    // when it cannot be made.
    virtual std::shared_ptr<Texture> CapturePhoto() = 0;

    // The canvas area: the game's picture without the letterbox bars.
    std::shared_ptr<Texture> CaptureFrame() {
        const Rect c = capturedScreen().canvas;
        return CaptureRect({static_cast<int>(c.x), static_cast<int>(c.y), static_cast<int>(c.width),
                            static_cast<int>(c.height)});
    }
    // The whole drawable, bars included.
    std::shared_ptr<Texture> CaptureScreen() {
        const Screen s = capturedScreen();
        return CaptureRect({0, 0, s.width, s.height});
    }
};

}  // namespace engine
