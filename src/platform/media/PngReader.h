#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/PixelBuffer.h"

namespace engine {

class MemoryShare;
struct PngText;

// One PNG read through libpng, for the picture decoder and the PNG codec
// alike: the header first, so that the caller can refuse the size before any
// pixel memory is taken, then the pixels as 8-bit RGBA whatever the file's
// own format (palette, grey, 16-bit, transparency, interlaced). libpng's
// error jumps stay inside; a failure leaves its reason in error().
class PngReader {
  public:
    struct Options {
        // libpng refuses a header with more pixels a side, before it takes
        // any memory.
        std::uint32_t maxWidth = 16384;
        std::uint32_t maxHeight = 16384;
        // What libpng and zlib take while reading, charged to the share
        // (none: not counted).
        MemoryShare* share = nullptr;
        // Asked before each read of the data: true gives the reading up.
        const std::function<bool()>* abandoned = nullptr;
        // Keep the text chunks (tEXt, zTXt, iTXt); without, every ancillary
        // chunk but the transparency is skipped unread.
        bool texts = false;
    };

    PngReader(std::span<const std::uint8_t> bytes, const Options& options);
    ~PngReader();
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    // False when libpng could not start (out of memory, or the share refused).
    bool started() const;
    // Reads the header; width() and height() are then the picture's.
    bool ReadHeader();
    std::uint32_t width() const;
    std::uint32_t height() const;
    // Reads every row into `pixels` (width() x height()) and the chunks after
    // them: a file cut short after its last row is still an error.
    bool ReadPixels(PixelBuffer& pixels);
    // The text chunks read (with Options::texts).
    std::vector<PngText> Texts() const;

    // Why the last step failed: libpng's message.
    const char* error() const;
    // The step failed because `abandoned` said so.
    bool gaveUp() const;
    // The step failed because the share had no memory left for libpng.
    bool memoryRefused() const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
