#include "platform/sdlrender/PngScreenshot.h"

#include <string>

#include "platform/core/PixelBuffer.h"
#include "platform/core/Printable.h"
#include "platform/media/PngCodec.h"

namespace engine::sdlrender {

namespace {
// The screenshot replaces its file whole; a run that is stopped while
// writing leaves a temporary file named so, never half a picture.
constexpr const char* kScreenshotTempPrefix = ".screenshot-tmp.";
}  // namespace

bool SavePng(const Texture& picture, const std::filesystem::path& file, Log& log) {
    PixelBuffer rows = picture.ToPixelBuffer();
    if (rows.empty()) {
        log.Error("Screenshot " + Printable(file.string()) + ": the picture is empty");
        return false;
    }
    // Written as every file the game makes: a FIFO, a folder or a read-only
    // place under the name is refused at once, never waited on.
    std::string why;
    if (!PngCodec::WriteFile(file, rows, {}, kScreenshotTempPrefix, why)) {
        log.Error("Screenshot " + Printable(file.string()) + " could not be written: " + why);
        return false;
    }
    return true;
}

}  // namespace engine::sdlrender
