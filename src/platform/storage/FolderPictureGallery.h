#pragma once

#include <ctime>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/storage/PictureGallery.h"

namespace engine {

class Log;

// A gallery that is a folder of PNG files (the game's folder in the desktop's
// pictures folder). Title and description go into the file's text chunks;
// the title is followed by the day the photo was taken ("Makeup Salon
// 2024-05-01"), as a gallery lists it.
// File names are the game's photo name and the moment the photo was taken
// ("<photo name> 2024-05-01 16.30.05.png"); a second photo in the same second gets " 2",
// and so on. Each file is written under a hidden temporary name and only
// takes its real name once complete, and a name is claimed without ever
// replacing a file, even one another program put there at the same moment.
// Plain POSIX: desktop builds and headless runs with a pictures folder.
class FolderPictureGallery final : public PictureGallery {
  public:
    // Local time of the moment a photo is stored; tests give their own.
    using Clock = std::function<std::time_t()>;

    // The folder is created at the first store. `photoName` begins every
    // file's name (the game's name); `tempPrefix` names a photo while it is
    // written (the program's own, see AtomicFile).
    FolderPictureGallery(std::filesystem::path folder, Log& log, std::string photoName,
                         std::string tempPrefix, Clock clock = Clock());

    StoredPicture Store(const PixelBuffer& picture, std::string_view title,
                        std::string_view description) override;

    const std::filesystem::path& folder() const { return folder_; }

    // The file name for a photo taken at `when`, for the n-th try (0: the
    // plain name).
    static std::string FileName(std::string_view photoName, std::time_t when, int attempt);
    // The title stored for a photo taken at `when`.
    static std::string DatedTitle(std::string_view title, std::time_t when);

  private:
    std::filesystem::path folder_;
    Log& log_;
    std::string photoName_;
    std::string tempPrefix_;
    Clock clock_;
    bool cleaned_ = false;
};

}  // namespace engine
