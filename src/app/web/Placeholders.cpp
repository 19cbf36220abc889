/*
 * Gives the page answers of the right shape where nothing can be fetched, decoded or drawn. Each
 * entry point returns at once with a failure, as an error text, a null pointer, Unknown or an
 * empty optional, so callers take the path they have for failure: a null drawing, for instance,
 * makes content::Art paint its own box.
 */
#include "app/web/Placeholders.h"

#include "platform/media/ImageDecoder.h"
#include "platform/media/SvgRaster.h"

namespace app::web {

namespace {
constexpr const char* kNotYet = "not available in the browser yet";
}

engine::AsyncOperation<engine::WebResult> FailingWebRequests::Get(
    const std::string&, const engine::WebRequestOptions&) {
    engine::AsyncPromise<engine::WebResult> promise;
    engine::WebResult result;
    result.error = kNotYet;
    // Completed before the operation is handed out, so the caller receives one that has already
    // ended and nothing is left pending.
    promise.Complete(std::move(result));
    return promise.Operation();
}

engine::AsyncOperation<engine::WebImageResult> FailingWebRequests::GetImage(
    const std::string&, const engine::WebRequestOptions&) {
    engine::AsyncPromise<engine::WebImageResult> promise;
    engine::WebImageResult result;
    result.error = kNotYet;
    promise.Complete(std::move(result));
    return promise.Operation();
}

std::unique_ptr<engine::VideoDecoder> NoVideoDecoderFactory::Open(const std::string&,
                                                                  std::string& error) {
    error = kNotYet;
    return nullptr;
}

}  // namespace app::web

namespace engine {

ImageFormat DetectImageFormat(std::span<const std::uint8_t>) {
    return ImageFormat::Unknown;
}

DecodedImage ImageDecoder::Decode(std::span<const std::uint8_t>, const DecodeBounds&) const {
    return {{}, "pictures cannot be decoded in the browser yet"};
}

std::shared_ptr<Texture> SvgRaster::Rasterize(std::string_view, int, int, Log& log,
                                              std::string_view name) {
    log.Write("SVG " + std::string(name) + " cannot be drawn in the browser yet");
    return nullptr;
}

std::shared_ptr<Texture> SvgRaster::RasterizeFile(const std::filesystem::path& path, int width,
                                                  int height, Log& log) {
    // No file is opened: the document passed on is empty, and the path serves as the name in the
    // log line.
    return Rasterize({}, width, height, log, path.string());
}

std::optional<Vec2> SvgRaster::IntrinsicSize(std::string_view) {
    return std::nullopt;
}

}  // namespace engine
