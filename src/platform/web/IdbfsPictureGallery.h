#pragma once

#include <filesystem>
#include <string>

#include "platform/storage/FolderPictureGallery.h"
#include "platform/storage/PictureGallery.h"

namespace engine::web {

class IdbfsFolders;

// The photo gallery in the browser. A photo is stored as on the desktop (a
// PNG with its title and description, under the same unique names: "<photo
// name> 2024-05-01 16.30.05.png", then " 2" and so on) in a folder kept in
// IndexedDB, so the page's own gallery outlasts the visit, and is then
// offered to the device: through the system's share sheet where the browser
// has one that takes pictures, else as a download of the PNG file under its
// name. A share sheet the player closes is not followed by a download; one
// the browser refuses (no share allowed at this moment) is.
class IdbfsPictureGallery final : public PictureGallery {
  public:
    // `folder` is one of `folders`' folders, already loaded.
    IdbfsPictureGallery(std::filesystem::path folder, IdbfsFolders& folders, Log& log,
                        std::string photoName, FolderPictureGallery::Clock clock = {});

    // Stored once the file is written; a browser that did not keep it in
    // IndexedDB is a log line (the photo is still offered).
    StoredPicture Store(const PixelBuffer& picture, std::string_view title,
                        std::string_view description) override;

  private:
    FolderPictureGallery folder_;
    IdbfsFolders& folders_;
    Log& log_;
};

}  // namespace engine::web
