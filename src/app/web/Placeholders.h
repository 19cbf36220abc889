#pragma once

// Stand-ins for the page's services while their browser classes are written:
// web requests that fail, and no video decoder (the intro is skipped). The
// SVG raster and the image decoder's entry points are stand-ins too
// (Placeholders.cpp). To be replaced by src/platform/web's classes.

#include <memory>
#include <string>

#include "platform/media/VideoDecoder.h"
#include "platform/net/WebRequests.h"

namespace app::web {

class FailingWebRequests : public engine::WebRequests {
  public:
    engine::AsyncOperation<engine::WebResult> Get(const std::string& url,
                                                  const engine::WebRequestOptions&) override;
    engine::AsyncOperation<engine::WebImageResult> GetImage(
        const std::string& url, const engine::WebRequestOptions&) override;
};

class NoVideoDecoderFactory : public engine::VideoDecoderFactory {
  public:
    std::unique_ptr<engine::VideoDecoder> Open(const std::string& path,
                                               std::string& error) override;
};

}  // namespace app::web
