// What every rasteriser shares (librsvg on the desktop, the browser's own in
// the page): the sizes a picture may be drawn at, and reading an SVG file.
// Each build brings its Rasterize.
#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/Log.h"

#include "platform/core/Printable.h"
#include "platform/media/SvgRaster.h"

namespace engine {

bool SvgRaster::DrawableSize(int width, int height, Log& log, std::string_view name) {
    if (width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide) {
        return true;
    }
    log.Warn("SVG " + std::string(name) + ": cannot draw at " + std::to_string(width) + " x " +
             std::to_string(height) + " pixels");
    return false;
}

std::shared_ptr<Texture> SvgRaster::RasterizeFile(const std::filesystem::path& path, int width,
                                                  int height, Log& log) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log.Warn("SVG " + Printable(path.string()) + " cannot be opened");
        return nullptr;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Rasterize(bytes, width, height, log, path.string());
}

}  // namespace engine
