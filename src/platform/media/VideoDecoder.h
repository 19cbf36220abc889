#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/PixelBuffer.h"
#include "platform/world/Texture.h"

namespace engine {

// One opened video clip, read front to back. Frames are stepped through with
// Advance(); the picture of the current frame is converted on demand, so a
// player that falls behind skips the conversion of frames it will not show.
class VideoDecoder {
  public:
    virtual ~VideoDecoder() = default;

    // Length in seconds; 0 if the file does not say.
    virtual double duration() const = 0;
    // Picture size; 0 x 0 when the decoder follows the timeline only.
    virtual int width() const = 0;
    virtual int height() const = 0;
    // False for a decoder that follows the timeline without pictures.
    virtual bool hasPictures() const = 0;

    // Moves to the next frame; false when there is none left. Before the
    // first call there is no current frame.
    virtual bool Advance() = 0;
    // Presentation time of the current frame, in seconds from the start.
    virtual double frameTime() const = 0;
    // Presentation time of the frame after the current one, if there is one.
    virtual std::optional<double> nextFrameTime() const = 0;
    // The current frame as RGBA rows from the top; false if there is none.
    virtual bool Picture(PixelBuffer& out) = 0;
    // The current frame as pixels a GPU renderer takes itself (the page's
    // video element), when the decoder has them and a frame; null: Picture.
    virtual std::shared_ptr<DirectPixels> DirectPicture() { return nullptr; }
    // Back to before the first frame (for looping).
    virtual bool Rewind() = 0;
};

// Follows a clip's timeline without pictures: what a run without a window
// needs of a video.
class TimelineVideoDecoder : public VideoDecoder {
  public:
    explicit TimelineVideoDecoder(double duration) : duration_(duration > 0 ? duration : 0) {}
    double duration() const override { return duration_; }
    int width() const override { return 0; }
    int height() const override { return 0; }
    bool hasPictures() const override { return false; }
    bool Advance() override { return false; }
    double frameTime() const override { return 0; }
    std::optional<double> nextFrameTime() const override { return std::nullopt; }
    bool Picture(PixelBuffer&) override { return false; }
    bool Rewind() override { return true; }

  private:
    double duration_;
};

enum class VideoDecodeMode {
    Pictures,      // decode every frame to RGBA (the desktop)
    TimelineOnly,  // read only the clip's length (headless)
};

// Opens clips for video players: an engine service. Without one, a player
// decodes pictures with the default decoder.
class VideoDecoderFactory {
  public:
    virtual ~VideoDecoderFactory() = default;
    // The opened clip, or null with the reason in `error`.
    virtual std::unique_ptr<VideoDecoder> Open(const std::string& path, std::string& error) = 0;
};

}  // namespace engine
