#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/media/VideoDecoder.h"

namespace engine::web {

// Video clips decoded by the browser: each opened clip is a muted <video>
// element of the page's own (the file served beside the page, not packed
// with the game's other files), whose current picture is sent into the
// player's GPU texture (texImage2D of the element, no copy through the
// program) when the game's timeline asks for it. The game's
// VideoPlayer keeps driving the clip as on the desktop: game time steps its
// frames (30 a second), the element is started on the first step and moved
// back to the timeline when it drifts from it (a paused game, a slow page),
// and its end, a stop or the skip button are the player's. The picture is
// drawn in the canvas under the game's own controls (the skip button).
//
// A clip the browser cannot open or play (missing, a format it does not
// decode, no answer within 10 s) is an error from Open, so the player ends
// at once as it does for any clip it cannot open.
class HtmlVideoDecoderFactory final : public VideoDecoderFactory {
  public:
    // `assetsFolder` is where the game finds its clips; the page serves that
    // folder's files at the same places relative to itself
    // (<assets>/video/intro.webm is "video/intro.webm").
    explicit HtmlVideoDecoderFactory(std::filesystem::path assetsFolder);

    std::unique_ptr<VideoDecoder> Open(const std::string& path, std::string& error) override;

    // The page's address for a clip, relative to the page; empty when the
    // clip is not one of the game's files.
    std::string AddressOf(const std::filesystem::path& clip) const;

  private:
    std::filesystem::path assetsFolder_;
};

}  // namespace engine::web
