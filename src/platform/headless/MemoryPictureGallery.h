#pragma once

#include <string>
#include <vector>

#include "platform/storage/PictureGallery.h"

namespace engine {
class Log;
}

namespace engine::headless {

// A gallery that keeps the pictures in memory, for tests of the photo:
// every stored picture with its title and description, in order. A test can
// make the next stores fail as a full disk would. A photo developed on its
// own thread is read once its outcome has reached the game.
class MemoryPictureGallery final : public PictureGallery {
  public:
    struct Picture {
        PixelBuffer pixels;
        std::string title;
        std::string description;
        std::string address;
    };

    explicit MemoryPictureGallery(Log& log) : log_(log) {}

    StoredPicture Store(const PixelBuffer& picture, std::string_view title,
                        std::string_view description) override;

    const std::vector<Picture>& pictures() const { return pictures_; }
    // Non-empty: every store fails with this reason until it is cleared.
    void SetFailure(std::string error) { failure_ = std::move(error); }

  private:
    Log& log_;
    std::vector<Picture> pictures_;
    std::string failure_;
};

}  // namespace engine::headless
