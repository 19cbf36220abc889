#pragma once

#include <memory>
#include <string>

#include "platform/media/VideoDecoder.h"

namespace engine {

// Opens a WebM clip: libwebm reads the container, libvpx decodes its VP8 or
// VP9 pictures. In TimelineOnly mode only the container is read, for the
// clip's length; no decoder is set up. Null with the reason in `error` if the
// file is missing, is not a WebM video, or has no frame that decodes.
std::unique_ptr<VideoDecoder> OpenWebmVideo(const std::string& path, VideoDecodeMode mode,
                                            std::string& error);

// The decoder factory of the desktop (Pictures) and of headless runs
// (TimelineOnly).
class WebmVideoDecoderFactory : public VideoDecoderFactory {
  public:
    explicit WebmVideoDecoderFactory(VideoDecodeMode mode = VideoDecodeMode::Pictures)
        : mode_(mode) {}
    std::unique_ptr<VideoDecoder> Open(const std::string& path, std::string& error) override {
        return OpenWebmVideo(path, mode_, error);
    }
    VideoDecodeMode mode() const { return mode_; }

  private:
    VideoDecodeMode mode_;
};

}  // namespace engine
