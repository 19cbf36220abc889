/*
 * Turns SVG text into a texture of straight-alpha pixels. Rasterize checks the size, parses the
 * text, lets librsvg draw into a cairo image surface of the requested size, and hands the
 * surface's memory to CopyUnpremultiplied, which fills the texture. IntrinsicSize stops after
 * parsing and asks the document for its size. Both build their own document per call and release
 * it on return, so nothing is kept between calls.
 */
#include "platform/media/SvgRaster.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace engine {

namespace {

// Owns the parsed document.
struct Handle {
    RsvgHandle* h = nullptr;
    ~Handle() {
        if (h != nullptr) {
            g_object_unref(h);
        }
    }
};

// Takes over the error: the message is copied out before the free, so the caller must not touch
// the pointer again. A null error gives "unknown".
std::string TakeError(GError* error) {
    std::string out = error != nullptr && error->message != nullptr ? error->message : "unknown";
    if (error != nullptr) {
        g_error_free(error);
    }
    return out;
}

// The caller owns the returned handle and must unref it, which Handle does here. `why` is written
// only when the result is null.
RsvgHandle* Parse(std::string_view svg, std::string* why) {
    GError* error = nullptr;
    RsvgHandle* h = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()),
                                              static_cast<gsize>(svg.size()), &error);
    if (h == nullptr) {
        *why = TakeError(error);
    }
    return h;
}

// cairo's ARGB32 is premultiplied, native-endian 0xAARRGGBB words, rows from
// the top with their own stride: straight RGBA, rows from the bottom, then
// only the texels drawn on are shown.
void CopyUnpremultiplied(const unsigned char* data, int stride, Texture& tex) {
    const int w = tex.width(), h = tex.height();
    Color32* out = tex.mutablePixels32();
    for (int y = 0; y < h; ++y) {
        // The stride is in bytes and may exceed w * 4, so the row offset is applied before the
        // cast to words.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride);
        // Flips the rows: with h = 4, cairo's row 0 lands in row 3 of the texture.
        Color32* dst = out + std::size_t(h - 1 - y) * w;
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = row[x];
            const unsigned a = p >> 24;
            // A clear texel has no colour to recover, and the division below would be by zero.
            if (a == 0) {
                dst[x] = {};
                continue;
            }
            // Divides the alpha back out, rounding to nearest: c = 64 at a = 128 gives (16320 +
            // 64) / 128 = 128. The cap holds the result in a byte if c exceeds a.
            const auto un = [a](unsigned c) {
                return static_cast<std::uint8_t>(std::min(255u, (c * 255 + a / 2) / a));
            };
            dst[x] = {un((p >> 16) & 0xFF), un((p >> 8) & 0xFF), un(p & 0xFF),
                      static_cast<std::uint8_t>(a)};
        }
    }
    tex.MarkChanged({0, 0, w, h});
    tex.ShowOnlyDrawnTexels();
    tex.Apply();
}

}  // namespace

std::shared_ptr<Texture> SvgRaster::Rasterize(std::string_view svg, int width, int height, Log& log,
                                              std::string_view name) {
    if (!DrawableSize(width, height, log, name)) {
        return nullptr;
    }
    const std::string what(name);
    std::string why;
    Handle doc{Parse(svg, &why)};
    if (doc.h == nullptr) {
        log.Warn("SVG " + what + " is not readable: " + why);
        return nullptr;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // cairo reports a failed creation through the status of a surface object, not a null pointer,
    // so that object is destroyed as well.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        log.Warn("SVG " + what + ": no memory for " + std::to_string(width) + " x " +
                 std::to_string(height) + " pixels");
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_t* cr = cairo_create(surface);
    const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    GError* error = nullptr;
    const bool drawn = rsvg_handle_render_document(doc.h, cr, &viewport, &error);
    cairo_destroy(cr);
    std::shared_ptr<Texture> tex;
    if (!drawn) {
        log.Warn("SVG " + what + " could not be drawn: " + TakeError(error));
    } else {
        // Pending drawing must reach the memory before it is read directly.
        cairo_surface_flush(surface);
        tex = Texture::Create(width, height);
        CopyUnpremultiplied(cairo_image_surface_get_data(surface),
                            cairo_image_surface_get_stride(surface), *tex);
    }
    // Reached with or without a picture; by now the texture has its own copy of the pixels.
    cairo_surface_destroy(surface);
    return tex;
}

std::optional<Vec2> SvgRaster::IntrinsicSize(std::string_view svg) {
    std::string why;
    Handle doc{Parse(svg, &why)};
    double w = 0, h = 0;
    // The null test comes first so that a failed parse is never queried.
    if (doc.h == nullptr || !rsvg_handle_get_intrinsic_size_in_pixels(doc.h, &w, &h) || w <= 0 ||
        h <= 0) {
        return std::nullopt;
    }
    return Vec2{static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace engine
