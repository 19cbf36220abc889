#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/PixelBuffer.h"

namespace engine {

// A text chunk of a PNG file ("Title", "Description" ...).
struct PngText {
    std::string keyword;
    std::string text;
    bool operator==(const PngText&) const = default;
};

struct PngImage {
    PixelBuffer pixels;  // 8-bit RGBA whatever the file's own format
    std::vector<PngText> texts;
};

// What a decode accepts, checked from the header before any pixel memory is
// taken.
struct PngLimits {
    int maxWidth = 16384;
    int maxHeight = 16384;
    std::size_t maxPixels = std::size_t{64} * 1024 * 1024;
};

// PNG files through libpng. Errors come back as a reason in `error`; libpng's
// error jumps stay inside this codec and never cross a frame that owns
// anything.
class PngCodec {
  public:
    // RGBA pixels to PNG bytes. Text chunks are written before the pixels;
    // ASCII text goes in tEXt chunks, other UTF-8 text in iTXt. `level`:
    // zlib's 0 to 9. A photo is stored in the frame it is taken: level 3
    // halves the time of the default level for files about a third larger.
    static std::optional<std::vector<std::uint8_t>> Encode(const PixelBuffer& pixels,
                                                           std::span<const PngText> texts,
                                                           std::string& error, int level = 3);
    // Any PNG (palette, grey, 16-bit, interlaced...) to 8-bit RGBA, with its
    // text chunks (tEXt, zTXt, iTXt).
    static std::optional<PngImage> Decode(std::span<const std::uint8_t> bytes, std::string& error,
                                          const PngLimits& limits = PngLimits());

    // Encode, then replace the file atomically (AtomicFile, its temporary
    // named with `tempPrefix`).
    static bool WriteFile(const std::filesystem::path& path, const PixelBuffer& pixels,
                          std::span<const PngText> texts, std::string_view tempPrefix,
                          std::string& error);
    static std::optional<PngImage> ReadFile(const std::filesystem::path& path, std::string& error,
                                            const PngLimits& limits = PngLimits());

    // A keyword as PNG allows it: 1 to 79 printable characters, no leading,
    // trailing or doubled spaces.
    static bool IsValidKeyword(std::string_view keyword);
};

}  // namespace engine
