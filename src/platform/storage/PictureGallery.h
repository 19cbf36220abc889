#pragma once

#include <string>
#include <string_view>

#include "platform/core/PixelBuffer.h"

namespace engine {

// The outcome of storing a picture.
struct StoredPicture {
    std::string address;  // where the picture is now (a file path); empty on failure
    std::string error;    // why nothing was stored; empty on success
    bool ok() const { return error.empty(); }
};

// The device's picture gallery: photos the player takes are kept there, with
// a title and a description. The gallery chooses where and under which name;
// a stored picture never replaces another. Photos are stored from the photo
// thread (ScreenCapture::TakePhoto), one at a time; a gallery is made before
// the backend that takes the photos and outlives it.
class PictureGallery {
  public:
    virtual ~PictureGallery() = default;

    // A failure (full disk, no permission) is logged once and reported in the
    // result; nothing half-written is ever left behind.
    virtual StoredPicture Store(const PixelBuffer& picture, std::string_view title,
                                std::string_view description) = 0;
};

}  // namespace engine
