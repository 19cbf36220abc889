/*
 * Keeps stored pictures in a vector, or refuses them with a logged reason.
 */
#include "platform/headless/MemoryPictureGallery.h"

#include "platform/core/Log.h"

namespace engine::headless {

StoredPicture MemoryPictureGallery::Store(const PixelBuffer& picture, std::string_view title,
                                          std::string_view description) {
    StoredPicture result;
    if (!failure_.empty() || picture.empty()) {
        // A set failure wins over the empty-picture reason.
        result.error = failure_.empty() ? "no picture to store" : failure_;
        log_.Warn("Picture not stored: " + result.error);
        return result;
    }
    // Counted before the push: the first picture is memory:picture/1, and a failed store uses up
    // no number.
    result.address = "memory:picture/" + std::to_string(pictures_.size() + 1);
    result.title = std::string(title);
    pictures_.push_back({picture, std::string(title), std::string(description), result.address});
    return result;
}

}  // namespace engine::headless
