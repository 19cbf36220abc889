#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/world/Texture.h"

namespace engine {

// Vector art to pixels: renders an SVG document (librsvg + cairo) into a
// texture of the size asked for, the document scaled to fit and centred
// (its own aspect kept), the rest transparent. The result has straight
// (not premultiplied) alpha, ready for the renderer and for pixel reads.
//
// A document that does not parse, a size that is not positive or larger than
// kMaxSide, or a file that cannot be read is a log line naming it and a null
// texture. Safe to call from any thread (one document per call).
class SvgRaster {
  public:
    static constexpr int kMaxSide = 8192;
    // Whether a picture may be drawn at width x height; if not, the log is
    // told why, naming the picture.
    static bool DrawableSize(int width, int height, Log& log, std::string_view name);

    static std::shared_ptr<Texture> Rasterize(std::string_view svg, int width, int height, Log& log,
                                              std::string_view name = "SVG");
    static std::shared_ptr<Texture> RasterizeFile(const std::filesystem::path& path, int width,
                                                  int height, Log& log);
    // The document's own size in pixels, when it states one.
    static std::optional<Vec2> IntrinsicSize(std::string_view svg);
};

}  // namespace engine
