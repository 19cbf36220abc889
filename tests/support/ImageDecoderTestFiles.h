#pragma once

// Picture files made in the tests themselves, so no binary file is committed:
// JPEG through TurboJPEG's encoder, PNG through libpng's writer.

#include <png.h>
#include <turbojpeg.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/PixelBuffer.h"

namespace salon_test {

// A picture with a different colour in every pixel and a visible top/bottom.
inline engine::PixelBuffer Gradient(int width, int height, bool withAlpha = false) {
    engine::PixelBuffer p(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* px = p.At(x, y);
            // Spreads 0 to 255 across the width: five columns give 0, 63, 127, 191, 255. The max
            // keeps a picture one pixel wide from dividing by zero.
            px[0] = static_cast<std::uint8_t>(x * 255 / std::max(1, width - 1));
            px[1] = static_cast<std::uint8_t>(y * 255 / std::max(1, height - 1));
            px[2] = static_cast<std::uint8_t>(128 + (x + y) % 64);
            // Alpha takes values over the full range, starting at 0 in the corner (0, 0), so such
            // a picture has fully transparent pixels as well as partly transparent ones.
            px[3] = withAlpha ? static_cast<std::uint8_t>((x * 7 + y * 13) % 256) : 255;
        }
    }
    return p;
}

inline std::string EncodeJpeg(const engine::PixelBuffer& p, int quality = 95,
                              int subsampling = TJSAMP_444, int flags = TJFLAG_ACCURATEDCT) {
    tjhandle h = tjInitCompress();
    // A null buffer of size 0 makes TurboJPEG allocate the output itself, so it must be released
    // with tjFree, after the bytes are copied out.
    unsigned char* out = nullptr;
    unsigned long size = 0;
    std::string bytes;
    // Pitch 0 means the rows are packed with no padding, width x 4 bytes each. JPEG has no alpha,
    // so the fourth byte is ignored.
    if (tjCompress2(h, p.rgba.data(), p.width, 0, p.height, TJPF_RGBA, &out, &size, subsampling,
                    quality, flags) == 0) {
        bytes.assign(reinterpret_cast<const char*>(out), size);
    }
    tjFree(out);
    tjDestroy(h);
    return bytes;
}

// Rewrites the size in a JPEG's frame header, leaving the rest as it was.
inline std::string WithJpegSize(std::string jpeg, int width, int height) {
    // Starts after the two-byte start marker, and the bound keeps i + 8 inside the string.
    for (std::size_t i = 2; i + 9 < jpeg.size(); ++i) {
        const auto marker = static_cast<unsigned char>(jpeg[i + 1]);
        // 0xC0 is a baseline frame header and 0xC2 a progressive one. The marker, a two-byte
        // length and one precision byte come first, so height is at i + 5 and width at i + 7, high
        // byte first: 300 is stored as 0x01, 0x2C. With no such header the bytes come back
        // unchanged.
        if (static_cast<unsigned char>(jpeg[i]) == 0xFF && (marker == 0xC0 || marker == 0xC2)) {
            jpeg[i + 5] = static_cast<char>(height >> 8);
            jpeg[i + 6] = static_cast<char>(height & 0xFF);
            jpeg[i + 7] = static_cast<char>(width >> 8);
            jpeg[i + 8] = static_cast<char>(width & 0xFF);
            break;
        }
    }
    return jpeg;
}

// A PNG in any of its pixel formats. `rows` hold the samples as the format
// stores them (packed bits, big-endian 16-bit samples).
struct PngSpec {
    int width = 0;
    int height = 0;
    int colorType = PNG_COLOR_TYPE_RGBA;
    int bitDepth = 8;
    bool interlaced = false;
    std::vector<png_color> palette;
    std::vector<png_byte> paletteAlpha;  // tRNS for palette pictures
    // A flag of its own is needed because 0 is a valid transparent gray, namely black.
    bool grayTransparent = false;        // tRNS for gray pictures
    png_uint_16 transparentGray = 0;
};

inline PngSpec MakeSpec(int width, int height, int colorType = PNG_COLOR_TYPE_RGBA,
                        int bitDepth = 8) {
    PngSpec spec;
    spec.width = width;
    spec.height = height;
    spec.colorType = colorType;
    spec.bitDepth = bitDepth;
    return spec;
}

// `rows` must hold spec.height rows, each as long as the format needs, since libpng reads that
// much without checking: ten pixels of 1-bit gray take two bytes.
inline std::string EncodePng(const PngSpec& spec,
                             const std::vector<std::vector<std::uint8_t>>& rows) {
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here, so any failing call below ends in the empty
    // string.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t n) {
            static_cast<std::string*>(png_get_io_ptr(p))
                ->append(reinterpret_cast<const char*>(data), n);
        },
        nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(spec.width),
                 static_cast<png_uint_32>(spec.height), spec.bitDepth, spec.colorType,
                 spec.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // The palette goes in before its transparency, and all of this before png_write_info, which
    // writes these chunks ahead of the pixels.
    if (!spec.palette.empty()) {
        png_set_PLTE(png, info, spec.palette.data(), static_cast<int>(spec.palette.size()));
    }
    if (!spec.paletteAlpha.empty()) {
        png_set_tRNS(png, info, spec.paletteAlpha.data(),
                     static_cast<int>(spec.paletteAlpha.size()), nullptr);
    }
    if (spec.grayTransparent) {
        png_color_16 gray{};
        gray.gray = spec.transparentGray;
        png_set_tRNS(png, info, nullptr, 0, &gray);
    }
    png_write_info(png, info);
    std::vector<png_bytep> pointers;
    for (const auto& row : rows) {
        pointers.push_back(const_cast<png_bytep>(row.data()));
    }
    // Takes the whole picture at once, so it can make the seven Adam7 passes itself when the spec
    // is interlaced.
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// An 8-bit RGBA PNG of these pixels.
inline std::string EncodePng(const engine::PixelBuffer& p) {
    std::vector<std::vector<std::uint8_t>> rows;
    for (int y = 0; y < p.height; ++y) {
        rows.emplace_back(p.At(0, y), p.At(0, y) + static_cast<std::size_t>(p.width) * 4);
    }
    return EncodePng(MakeSpec(p.width, p.height), rows);
}

// A plain gray PNG of any size, cheap to make even when very wide.
inline std::string GrayPng(int width, int height) {
    std::vector<std::vector<std::uint8_t>> rows(
        static_cast<std::size_t>(height),
        std::vector<std::uint8_t>(static_cast<std::size_t>(width), 90));
    PngSpec spec;
    spec.width = width;
    spec.height = height;
    spec.colorType = PNG_COLOR_TYPE_GRAY;
    return EncodePng(spec, rows);
}

inline std::string GrayJpeg(int width, int height) {
    engine::PixelBuffer p(width, height);
    for (std::size_t i = 0; i < p.rgba.size(); ++i) {
        // Equal red, green and blue make a neutral gray, and TJSAMP_GRAY then stores brightness
        // only, giving a one-component JPEG.
        p.rgba[i] = 90;
    }
    return EncodeJpeg(p, 80, TJSAMP_GRAY, 0);
}

// Deflated bytes of `size` zeros: a few kilobytes that inflate to megabytes.
inline std::string DeflatedZeros(std::size_t size) {
    const std::string zeros(size, '\0');
    uLongf length = compressBound(static_cast<uLong>(size));
    std::string out(length, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &length,
              reinterpret_cast<const Bytef*>(zeros.data()), static_cast<uLong>(size), 9);
    out.resize(length);
    return out;
}

// The PNG with `count` chunks of this type and data put in after its header
// chunk (each with its CRC, as a writer would).
inline std::string WithChunks(std::string png, const std::string& type, const std::string& data,
                              int count) {
    std::string chunk;
    const auto length = static_cast<std::uint32_t>(data.size());
    for (int shift = 24; shift >= 0; shift -= 8) {
        chunk.push_back(static_cast<char>((length >> shift) & 0xff));
    }
    chunk += type + data;
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(chunk.data() + 4),
                            static_cast<uInt>(chunk.size() - 4));
    for (int shift = 24; shift >= 0; shift -= 8) {
        chunk.push_back(static_cast<char>((crc >> shift) & 0xff));
    }
    std::string chunks;
    chunks.reserve(chunk.size() * static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        chunks += chunk;
    }
    constexpr std::size_t kAfterHeader = 8 + 4 + 4 + 13 + 4;
    png.insert(kAfterHeader, chunks);
    return png;
}

// One pixel with `count` compressed text chunks that each inflate to
// `size` bytes: zTXt, or iTXt with its compression flag set.
inline std::string TextBombPng(const std::string& type, int count, std::size_t size) {
    const std::string text = DeflatedZeros(size);
    std::string data =
        type == "iTXt" ? std::string("Comment\0\1\0\0\0", 12) : std::string("Comment\0\0", 9);
    return WithChunks(GrayPng(1, 1), type, data + text, count);
}

}  // namespace salon_test
