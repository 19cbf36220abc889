// Reading an SVG file, for every rasteriser (librsvg on the desktop, the
// browser's own in the page): each build brings its Rasterize.
#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/Log.h"
#include "platform/media/SvgRaster.h"

namespace engine {

std::shared_ptr<Texture> SvgRaster::RasterizeFile(const std::filesystem::path& path, int width,
                                                  int height, Log& log) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log.Write("SVG " + path.string() + " cannot be opened");
        return nullptr;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Rasterize(bytes, width, height, log, path.string());
}

}  // namespace engine
