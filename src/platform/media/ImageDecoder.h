#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "platform/core/PixelBuffer.h"

namespace engine {

class MemoryShare;

enum class ImageFormat { Unknown, Jpeg, Png };

// Which format these bytes start like (by their magic bytes only).
ImageFormat DetectImageFormat(std::span<const std::uint8_t> bytes);

struct DecodedImage {
    PixelBuffer image;  // 8-bit RGBA, rows from the top; empty on failure
    std::string error;  // empty on success

    bool ok() const { return error.empty(); }
};

// What one decoding may cost and needs to deliver.
struct DecodeBounds {
    // The size the picture is shown at: a JPEG is decoded at the smallest
    // of its scales (1/8, 1/4, 3/8 ... 1) that still covers it; 0 for full
    // size. A PNG cannot be decoded smaller and comes at full size.
    int fitWidth = 0;
    int fitHeight = 0;
    // When given, what the decoding allocates (the decoder's own working
    // memory and the pixels, `pixelCopies` times: whoever keeps the picture
    // counts its own copies) is taken from this share first; a picture that
    // does not fit is refused from its header. After a failure the share
    // may still hold part of the cost: the caller drops it with the picture.
    MemoryShare* share = nullptr;
    int pixelCopies = 1;
    // Asked between reads of the file: true gives the decoding up (the game
    // is closing, the request was cancelled, its time is up). A PNG stops
    // within a few milliseconds; a JPEG is decoded in one call and is not
    // asked.
    std::function<bool()> abandoned;
};

// Decodes JPEG and PNG bytes that may come from anywhere (the network): a
// picture wider or taller than the cap is refused from its header before any
// pixel memory is taken, and a truncated or damaged file is an error, never a
// partly grey picture. A PNG's chunks other than the picture's own (text,
// colour profiles, unknown ones) are skipped unread, so a file of many
// small chunks that inflate to megabytes costs nothing, and everything
// libpng and zlib allocate is taken from the bounds' share as they go.
// Stateless and safe to use from several threads.
class ImageDecoder {
  public:
    static constexpr int kDefaultMaxSide = 4096;

    explicit ImageDecoder(int maxSide = kDefaultMaxSide) : maxSide_(maxSide) {}

    DecodedImage Decode(std::span<const std::uint8_t> bytes, const DecodeBounds& bounds = {}) const;
    DecodedImage Decode(const std::string& bytes, const DecodeBounds& bounds = {}) const {
        return Decode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                      bounds);
    }

    int maxSide() const { return maxSide_; }

  private:
    DecodedImage DecodeJpeg(std::span<const std::uint8_t> bytes, const DecodeBounds& bounds) const;
    DecodedImage DecodePng(std::span<const std::uint8_t> bytes, const DecodeBounds& bounds) const;
    // Empty when the size is acceptable, else the reason.
    std::string CheckSize(const char* format, std::uint64_t width, std::uint64_t height) const;

    int maxSide_;
};

}  // namespace engine
