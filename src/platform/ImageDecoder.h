#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/PixelBuffer.h"

namespace engine {

enum class ImageFormat { Unknown, Jpeg, Png };

// Which format these bytes start like (by their magic bytes only).
ImageFormat DetectImageFormat(std::span<const std::uint8_t> bytes);

struct DecodedImage {
    PixelBuffer image;  // 8-bit RGBA, rows from the top; empty on failure
    std::string error;  // empty on success

    bool ok() const { return error.empty(); }
};

// Decodes JPEG and PNG bytes that may come from anywhere (the network): a
// picture wider or taller than the cap is refused from its header before any
// pixel memory is taken, and a truncated or damaged file is an error, never a
// partly grey picture. Stateless and safe to use from several threads.
class ImageDecoder {
  public:
    static constexpr int kDefaultMaxSide = 4096;

    explicit ImageDecoder(int maxSide = kDefaultMaxSide) : maxSide_(maxSide) {}

    DecodedImage Decode(std::span<const std::uint8_t> bytes) const;
    DecodedImage Decode(const std::string& bytes) const {
        return Decode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    }

    int maxSide() const { return maxSide_; }

  private:
    DecodedImage DecodeJpeg(std::span<const std::uint8_t> bytes) const;
    DecodedImage DecodePng(std::span<const std::uint8_t> bytes) const;
    // Empty when the size is acceptable, else the reason.
    std::string CheckSize(const char* format, std::uint64_t width, std::uint64_t height) const;

    int maxSide_;
};

}  // namespace engine
