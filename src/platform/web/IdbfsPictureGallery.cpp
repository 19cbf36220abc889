#include "platform/web/IdbfsPictureGallery.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <vector>

#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"
#include "platform/web/IdbfsFolders.h"

// Offers a PNG file to the device: the share sheet where the browser has one
// that takes this file, else (or when the browser refuses to show it now) a
// download through a link to the file's bytes. Returns 1 when the share
// sheet was asked for, 2 for a download.
// clang-format off
EM_JS(int, salon_offer_picture, (const std::uint8_t* bytes, int length, const char* name,
                                 const char* title), {
    const file = new File([HEAPU8.slice(bytes, bytes + length)], UTF8ToString(name),
                          {type: "image/png"});
    const download = () => {
        const url = URL.createObjectURL(file);
        const link = document.createElement("a");
        link.href = url;
        link.download = file.name;
        link.style.display = "none";
        document.body.appendChild(link);
        link.click();
        link.remove();
        // The browser has read the file once the download started.
        setTimeout(() => URL.revokeObjectURL(url), 60000);
    };
    if (navigator.share && navigator.canShare && navigator.canShare({files: [file]})) {
        navigator.share({files: [file], title: UTF8ToString(title)}).catch((e) => {
            // AbortError: the player closed the sheet, which is an answer.
            if (e.name !== "AbortError") {
                console.warn("The photo could not be shared (" + e.name + "): downloading it");
                download();
            }
        });
        return 1;
    }
    download();
    return 2;
});

// Asks the browser, once a visit, to keep the page's storage (the consent,
// the photos, the offline copy) rather than clear it when space runs short.
// The answer comes later; it is logged.
EM_JS(void, salon_ask_persistent_storage, (), {
    if (Module.salonPersistAsked || !navigator.storage || !navigator.storage.persist) {
        return;
    }
    Module.salonPersistAsked = true;
    navigator.storage.persisted()
        .then((kept) => kept || navigator.storage.persist())
        .then((kept) => console.log(kept ? "The page's storage is kept by the browser"
                                         : "The browser may clear the page's storage when space runs short"))
        .catch((e) => console.log("The page's storage could not be made lasting: " + e));
});
// clang-format on

namespace engine::web {

namespace {

// A photo of the whole canvas is a few megabytes; far below this.
constexpr std::size_t kMaxPhotoBytes = std::size_t{64} << 20;

}  // namespace

IdbfsPictureGallery::IdbfsPictureGallery(std::filesystem::path folder, IdbfsFolders& folders,
                                         Log& log, std::string photoName, std::string tempPrefix,
                                         FolderPictureGallery::Clock clock)
    : folder_(std::move(folder), log, std::move(photoName), std::move(tempPrefix),
              std::move(clock)),
      folders_(folders),
      log_(log) {}

StoredPicture IdbfsPictureGallery::Store(const PixelBuffer& picture, std::string_view title,
                                         std::string_view description) {
    StoredPicture stored = folder_.Store(picture, title, description);
    if (!stored.ok()) {
        return stored;  // logged by the folder
    }
    folders_.Persist("the photo");
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (AtomicFile::Read(stored.address, bytes, kMaxPhotoBytes, error) !=
        AtomicFile::ReadStatus::Ok) {
        log_.Write("The photo " + stored.address + " cannot be offered: " + error);
        return stored;
    }
    const std::string name = std::filesystem::path(stored.address).filename().string();
    const int how = salon_offer_picture(bytes.data(), static_cast<int>(bytes.size()), name.c_str(),
                                        stored.title.c_str());
    log_.Write("The photo is offered " +
               std::string(how == 1 ? "to the share sheet" : "as a download") + ": " + name);
    // A photo is worth keeping: from the first one on, the storage should last.
    salon_ask_persistent_storage();
    return stored;
}

}  // namespace engine::web
