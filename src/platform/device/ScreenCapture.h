#pragma once

#include <functional>
#include <memory>

#include "platform/core/Async.h"
#include "platform/core/Input.h"
#include "platform/core/PixelBuffer.h"
#include "platform/core/Rect.h"
#include "platform/storage/PictureGallery.h"
#include "platform/world/Texture.h"

namespace engine {

// What a photo is for: where its picture goes, and the size of the small
// copy the game shows of it.
struct PhotoRequest {
    // Stores the picture (rows from the top) and says where it went. Called
    // on the photo's own thread: it may use the gallery and the log, nothing
    // else of the game.
    std::function<StoredPicture(const PixelBuffer&)> store;
    // The small copy's size in pixels; 0 makes none.
    int thumbnailWidth = 0;
    int thumbnailHeight = 0;
};

// What became of a photo, handed back to the main thread.
struct PhotoOutcome {
    StoredPicture stored;                // where it is, or why it is not
    std::shared_ptr<Texture> thumbnail;  // the small copy; null if none was made
};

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
    // the screen's size, its art in full detail, without what the ad network
    // draws over the game (a phone's capture never holds the ad SDK's views)
    // and without the game's controls (LeftOutOfPhoto). Drawn here and now,
    // on the main thread; null and a log line when it cannot be made.
    virtual std::shared_ptr<Texture> CapturePhoto() = 0;
    // The same photo, taken now (what the frame shows, read at its end) but
    // drawn, stored and made small away from the frame, so the game keeps
    // its pace; the outcome reaches the game in a frame after it is known
    // (at once where there is no second thread). A photo that could not be
    // drawn is a failed store with its reason.
    virtual AsyncOperation<PhotoOutcome> TakePhoto(PhotoRequest request) = 0;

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
