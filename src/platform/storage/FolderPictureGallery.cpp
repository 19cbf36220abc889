/*
 * Saves a photo as a PNG in one folder. Store encodes the picture first, then makes the folder,
 * clears old temporaries once and claims a free file name; the first of the encoding, folder and
 * naming steps to fail logs its reason and ends the call. The static name helpers depend only on
 * their arguments and the local time zone.
 */
#include "platform/storage/FolderPictureGallery.h"

#include <array>
#include <vector>

#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"
#include "platform/media/PngCodec.h"

namespace engine {

namespace {

constexpr unsigned kPictureMode = 0644;
constexpr unsigned kFolderMode = 0755;
constexpr int kMaxNamesPerSecond = 1000;

}  // namespace

FolderPictureGallery::FolderPictureGallery(std::filesystem::path folder, Log& log,
                                           std::string photoName, std::string tempPrefix,
                                           Clock clock)
    : folder_(std::move(folder)),
      log_(log),
      photoName_(std::move(photoName)),
      tempPrefix_(std::move(tempPrefix)),
      clock_(std::move(clock)) {
    // Tests the member, as the parameter has been moved from. An empty std::function would throw
    // when Store calls it.
    if (!clock_) {
        clock_ = [] { return std::time(nullptr); };
    }
}

std::string FolderPictureGallery::FileName(std::string_view photoName, std::time_t when,
                                           int attempt) {
    std::tm local{};
    // localtime_r fills a struct of our own; localtime would share one buffer with other threads.
    localtime_r(&when, &local);
    std::array<char, 64> stamp{};
    std::strftime(stamp.data(), stamp.size(), "%Y-%m-%d %H.%M.%S", &local);
    std::string name = std::string(photoName) + " " + stamp.data();
    // Attempt 0 adds nothing, attempt 1 adds " 2" and attempt 2 adds " 3".
    if (attempt > 0) {
        name += " " + std::to_string(attempt + 1);
    }
    return name + ".png";
}

std::string FolderPictureGallery::DatedTitle(std::string_view title, std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    std::array<char, 32> day{};
    std::strftime(day.data(), day.size(), "%Y-%m-%d", &local);
    return title.empty() ? std::string(day.data()) : std::string(title) + " " + day.data();
}

StoredPicture FolderPictureGallery::Store(const PixelBuffer& picture, std::string_view title,
                                          std::string_view description) {
    StoredPicture result;
    const auto fail = [&](const std::string& why) {
        result.error = why;
        log_.Warn("Picture not stored: " + why);
        return result;
    };

    // Read once, so the day in the title and the stamp in the file name agree even around
    // midnight.
    const std::time_t now = clock_();
    result.title = DatedTitle(title, now);
    const PngText texts[] = {{"Title", result.title}, {"Description", std::string(description)}};
    std::string error;
    const std::optional<std::vector<std::uint8_t>> png = PngCodec::Encode(picture, texts, error);
    if (!png) {
        return fail(error);
    }
    if (!AtomicFile::MakeFolders(folder_, kFolderMode, error)) {
        return fail(error);
    }
    // Done once per gallery object, and only after MakeFolders has succeeded.
    if (!cleaned_) {
        // Temporaries of an earlier run that was killed while storing.
        AtomicFile::RemoveStaleTemporaries(folder_, tempPrefix_);
        cleaned_ = true;
    }
    const std::optional<std::filesystem::path> stored = AtomicFile::CreateUnique(
        folder_, [this, now](int attempt) { return FileName(photoName_, now, attempt); },
        kMaxNamesPerSecond, *png, kPictureMode, tempPrefix_, error);
    if (!stored) {
        return fail(error);
    }
    // The picture is already stored here, so failing to make its path absolute is no error: the
    // path is then reported as it stands. The error_code overload is needed, as the other one
    // throws.
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(*stored, ec);
    result.address = (ec ? *stored : absolute).string();
    return result;
}

}  // namespace engine
