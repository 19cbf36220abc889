// SvgRaster in the browser: the page's own SVG renderer draws the document
// (as a picture in an OffscreenCanvas) and the pixels are read back. The
// same entry points and results as the desktop's librsvg one: the document
// fitted to the size asked for and centred, its own aspect kept, the rest
// transparent, straight alpha, rows from the bottom.

#include <emscripten/emscripten.h>

#include <array>
#include <cstdint>
#include <string>

#include "platform/media/SvgRaster.h"

// What the functions below share (defined once, then kept on the module):
// the document's root element when the bytes are an SVG document (null
// otherwise), and a length in CSS pixels (null for a percentage or none).
// clang-format off
EM_JS(void, salon_svg_define_helpers, (), {
    if (Module.salonSvg) {
        return;
    }
    const parse = (bytes, length) => {
        const text = new TextDecoder().decode(HEAPU8.subarray(bytes, bytes + length));
        const doc = new DOMParser().parseFromString(text, "image/svg+xml");
        const root = doc.documentElement;
        if (doc.getElementsByTagName("parsererror").length > 0 || root.localName !== "svg") {
            return null;
        }
        return root;
    };
    // 96 pixels an inch.
    const pixels = (value) => {
        const m = /^([0-9.eE+-]+)(px|in|cm|mm|pt|pc)?$/.exec(String(value || "").replace(/ /g, ""));
        if (!m || !isFinite(parseFloat(m[1]))) {
            return null;
        }
        const perUnit = {px: 1, in: 96, cm: 96 / 2.54, mm: 96 / 25.4, pt: 96 / 72, pc: 16};
        return parseFloat(m[1]) * perUnit[m[2] || "px"];
    };
    Module.salonSvg = {parse: parse, pixels: pixels};
});

// Draws the document into `out` (width x height RGBA texels, rows from the
// bottom): its root's width and height become the size asked for, and a
// document with a size but no viewBox gets one from that size, so that the
// browser fits and centres it as librsvg does (preserveAspectRatio's
// default). Returns 1, or 0 with the reason in `why`.
EM_ASYNC_JS(int, salon_svg_raster, (const char* bytes, int length, int width, int height,
                                    std::uint8_t* out, char* why, int whyBytes), {
    const fail = (reason) => {
        stringToUTF8(reason, why, whyBytes);
        return 0;
    };
    const root = Module.salonSvg.parse(bytes, length);
    if (!root) {
        return fail("not an SVG document");
    }
    const w = Module.salonSvg.pixels(root.getAttribute("width"));
    const h = Module.salonSvg.pixels(root.getAttribute("height"));
    if (!root.hasAttribute("viewBox") && w && h) {
        root.setAttribute("viewBox", "0 0 " + w + " " + h);
    }
    root.setAttribute("width", String(width));
    root.setAttribute("height", String(height));
    const blob = new Blob([new XMLSerializer().serializeToString(root)], {type: "image/svg+xml"});
    const url = URL.createObjectURL(blob);
    try {
        const picture = new Image(width, height);
        picture.src = url;
        await picture.decode();
        const canvas = new OffscreenCanvas(width, height);
        const context = canvas.getContext("2d", {willReadFrequently: true});
        context.drawImage(picture, 0, 0, width, height);
        const texels = context.getImageData(0, 0, width, height).data;
        const row = width * 4;
        for (let y = 0; y < height; ++y) {
            HEAPU8.set(texels.subarray(y * row, (y + 1) * row), out + (height - 1 - y) * row);
        }
        return 1;
    } catch (e) {
        return fail("the browser could not draw it (" + (e && e.message || e) + ")");
    } finally {
        URL.revokeObjectURL(url);
    }
});

// The document's own size in pixels; 0 when it states none.
EM_JS(int, salon_svg_size, (const char* bytes, int length, double* size), {
    const root = Module.salonSvg.parse(bytes, length);
    const w = root && Module.salonSvg.pixels(root.getAttribute("width"));
    const h = root && Module.salonSvg.pixels(root.getAttribute("height"));
    if (!w || !h || w <= 0 || h <= 0) {
        return 0;
    }
    HEAPF64[size >> 3] = w;
    HEAPF64[(size >> 3) + 1] = h;
    return 1;
});
// clang-format on

namespace engine {

std::shared_ptr<Texture> SvgRaster::Rasterize(std::string_view svg, int width, int height, Log& log,
                                              std::string_view name) {
    if (!DrawableSize(width, height, log, name)) {
        return nullptr;
    }
    const std::string what(name);
    salon_svg_define_helpers();
    auto tex = Texture::Create(width, height);
    std::array<char, 256> why{};
    if (salon_svg_raster(svg.data(), static_cast<int>(svg.size()), width, height,
                         reinterpret_cast<std::uint8_t*>(tex->mutablePixels32()), why.data(),
                         static_cast<int>(why.size())) != 1) {
        log.Write("SVG " + what + " could not be drawn: " + why.data());
        return nullptr;
    }
    tex->MarkChanged({0, 0, width, height});
    tex->ShowOnlyDrawnTexels();
    tex->Apply();
    return tex;
}

std::optional<Vec2> SvgRaster::IntrinsicSize(std::string_view svg) {
    salon_svg_define_helpers();
    double size[2] = {0, 0};
    if (salon_svg_size(svg.data(), static_cast<int>(svg.size()), size) != 1) {
        return std::nullopt;
    }
    return Vec2{static_cast<float>(size[0]), static_cast<float>(size[1])};
}

}  // namespace engine
