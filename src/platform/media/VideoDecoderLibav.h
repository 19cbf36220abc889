#pragma once

#include <memory>
#include <string>

#include "platform/media/VideoDecoder.h"

namespace engine {

// Opens a video file (WebM, MP4 and whatever else the system's libavformat
// and libavcodec read). In TimelineOnly mode only the container is read, for
// the clip's length; no codec is opened. Null with the reason in `error` if
// the file is missing, is not a video, or has no frame that decodes.
std::unique_ptr<VideoDecoder> OpenLibavVideo(const std::string& path, VideoDecodeMode mode,
                                             std::string& error);

// The decoder factory of the desktop (Pictures) and of headless runs
// (TimelineOnly).
class LibavVideoDecoderFactory : public VideoDecoderFactory {
  public:
    explicit LibavVideoDecoderFactory(VideoDecodeMode mode = VideoDecodeMode::Pictures)
        : mode_(mode) {}
    std::unique_ptr<VideoDecoder> Open(const std::string& path, std::string& error) override {
        return OpenLibavVideo(path, mode_, error);
    }
    VideoDecodeMode mode() const { return mode_; }

  private:
    VideoDecodeMode mode_;
};

}  // namespace engine
