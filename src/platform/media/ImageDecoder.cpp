/*
 * Turns JPEG or PNG bytes into an RGBA pixel buffer, or into an error text when it refuses or
 * fails. Decode picks the path from the leading bytes. Both paths work in the same order: learn
 * the size from the header, check it against the side limit, reserve the estimated memory from the
 * bounds' share, and only then allocate and decode pixels. A JPEG can come out smaller than its
 * stored size when the bounds name a size to fit, while a PNG keeps its full size. The memory
 * counted for pixels is still reserved when a picture is returned.
 */
#include "platform/media/ImageDecoder.h"

#include "platform/core/MemoryBudget.h"
#include "platform/media/PngReader.h"

#ifndef __EMSCRIPTEN__
#include <turbojpeg.h>
#endif

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace engine {

namespace {

constexpr std::uint8_t kJpegMagic[] = {0xFF, 0xD8, 0xFF};
constexpr std::uint8_t kPngMagic[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The size test comes first because memcmp would otherwise read past the end of data shorter than
// the signature.
bool StartsWith(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> magic) {
    return bytes.size() >= magic.size() &&
           std::memcmp(bytes.data(), magic.data(), magic.size()) == 0;
}

// The caller must have four bytes at p. Each byte is widened before its shift, so a first byte of
// 0x80 or more does not run into the sign of an int. The bytes 00 00 04 00 give 1024.
std::uint32_t BigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

// The browser build has no TurboJPEG: it decodes PNG only.
#ifndef __EMSCRIPTEN__
struct TjHandleCloser {
    void operator()(void* handle) const { tjDestroy(handle); }
};
using TjHandle = std::unique_ptr<void, TjHandleCloser>;

// --- JPEG frame --------------------------------------------------------------
//
// What TurboJPEG does not tell before it allocates: whether the file is
// decoded in several passes. A progressive file, or one whose first scan
// carries only some of the colour components, is buffered whole as DCT
// coefficients (two bytes for each of 64 per block, per component) at full
// size, whatever the scale of the output.

struct JpegFrame {
    // Set once a frame header has been read; while it is false the other two fields mean nothing.
    bool found = false;
    bool buffered = false;  // decoded through a whole-image coefficient buffer
    int components = 0;
};

// Walks the segments up to the first scan header, or until the bytes stop making sense, and
// returns what it has learned by then. A file that ends or breaks before its frame header leaves
// found false, which DecodeJpeg treats as the costliest case.
JpegFrame ScanJpegFrame(std::span<const std::uint8_t> bytes) {
    JpegFrame frame;
    std::size_t at = 2;  // after SOI
    // The marker and its length take four bytes, all read below.
    while (at + 4 <= bytes.size()) {
        if (bytes[at] != 0xFF) {
            return frame;
        }
        const std::uint8_t marker = bytes[at + 1];
        if (marker == 0xFF) {
            // Steps a single byte, so in FF FF C0 the second FF becomes the start of the marker.
            ++at;  // fill byte
            continue;
        }
        // The length counts its own two bytes but not the marker's two. Anything under 2 is
        // therefore malformed, and with at = 2 and a length of 16 the next marker is at 20.
        const std::size_t length = (std::size_t{bytes[at + 2]} << 8) | bytes[at + 3];
        if (length < 2 || at + 2 + length > bytes.size()) {
            return frame;
        }
        const std::uint8_t* segment = bytes.data() + at + 4;
        // C4, C8 and CC lie inside the range of frame markers but do not start a frame.
        const bool sof =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        // A length of 8 leaves six bytes of content, just enough for segment[5]: the component
        // count follows one byte of precision and two each of height and width.
        if (sof && length >= 8) {
            frame.found = true;
            frame.components = segment[5];
            // SOF2, SOF6, SOF10, SOF14: progressive.
            frame.buffered = (marker & 0x03) == 0x02;
        } else if (marker == 0xDA && length >= 3) {
            // A first scan with 1 of 3 components means the rest come in later scans, so even a
            // file that is not progressive has to be buffered.
            if (frame.found && segment[0] < frame.components) {
                frame.buffered = true;
            }
            return frame;
        }
        at += 2 + length;
    }
    return frame;
}

// Sides are rounded up to whole 8-pixel blocks, and each component is counted at full resolution,
// as if none were subsampled. For 1000 x 600 with 3 components: 125 * 75 * 128 * 3 = 3600000
// bytes.
std::uint64_t CoefficientBytes(std::uint64_t width, std::uint64_t height, int components) {
    return ((width + 7) / 8) * ((height + 7) / 8) * 64 * 2 * static_cast<std::uint64_t>(components);
}

#endif  // !__EMSCRIPTEN__

// Adds half a MiB to the tenfold value before the shift, which rounds to the nearest tenth:
// 3600000 bytes become 34 tenths, "3.4 MiB".
std::string MegabytesText(std::uint64_t bytes) {
    const std::uint64_t tenths = (bytes * 10 + (std::uint64_t{1} << 19)) >> 20;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " MiB";
}

// Takes what a decoding will allocate from the bounds' share; the reason
// when it does not fit.
std::string Reserve(const DecodeBounds& bounds, const char* format, int width, int height,
                    std::uint64_t bytes) {
    // An empty text means go ahead. Without a share nothing is counted and no picture is refused
    // for memory.
    if (bounds.share == nullptr || bounds.share->Grow(static_cast<std::size_t>(bytes))) {
        return {};
    }
    return std::string(format) + " picture of " + std::to_string(width) + " x " +
           std::to_string(height) + " pixels would take " + MegabytesText(bytes) +
           " to decode, more than the memory left for pictures";
}

// Four bytes a pixel, times the copies the caller expects to hold; a count below 1 is taken as 1.
// The sides are widened first so the product is not computed in int.
std::uint64_t PixelBytes(int width, int height, const DecodeBounds& bounds) {
    return std::uint64_t{static_cast<std::uint64_t>(width)} * static_cast<std::uint64_t>(height) *
           4 * static_cast<std::uint64_t>(std::max(bounds.pixelCopies, 1));
}

#ifndef __EMSCRIPTEN__
// The smallest TurboJPEG scale whose output still covers the shown size.
tjscalingfactor FitScale(int width, int height, const DecodeBounds& bounds) {
    // Full size is the answer when no fit is asked for, when the library lists no factors, or when
    // no reduced size covers the fit.
    tjscalingfactor best{1, 1};
    if (bounds.fitWidth <= 0 || bounds.fitHeight <= 0) {
        return best;
    }
    int count = 0;
    const tjscalingfactor* factors = tjGetScalingFactors(&count);
    for (int i = 0; factors != nullptr && i < count; ++i) {
        const tjscalingfactor f = factors[i];
        // Factors above 1 would enlarge the picture.
        if (f.num > f.denom) {
            continue;
        }
        const int w = TJSCALED(width, f);
        const int h = TJSCALED(height, f);
        // Both sides must cover the fit, and among those the smallest area wins. For 4000 x 3000
        // shown at 900 x 600, 1/4 gives 1000 x 750 and is taken, while 1/8 gives 500 x 375 and is
        // too small.
        if (w >= bounds.fitWidth && h >= bounds.fitHeight &&
            static_cast<std::int64_t>(w) * h <
                static_cast<std::int64_t>(TJSCALED(width, best)) * TJSCALED(height, best)) {
            best = f;
        }
    }
    return best;
}
#endif  // !__EMSCRIPTEN__

}  // namespace

ImageFormat DetectImageFormat(std::span<const std::uint8_t> bytes) {
    if (StartsWith(bytes, kJpegMagic)) {
        return ImageFormat::Jpeg;
    }
    if (StartsWith(bytes, kPngMagic)) {
        return ImageFormat::Png;
    }
    return ImageFormat::Unknown;
}

DecodedImage ImageDecoder::Decode(std::span<const std::uint8_t> bytes,
                                  const DecodeBounds& bounds) const {
    switch (DetectImageFormat(bytes)) {
        case ImageFormat::Jpeg:
            return DecodeJpeg(bytes, bounds);
        case ImageFormat::Png:
            return DecodePng(bytes, bounds);
        case ImageFormat::Unknown:
            break;
    }
    DecodedImage out;
    out.error = bytes.empty() ? "no picture data" : "not a JPEG or PNG picture";
    return out;
}

// Returns an empty text when the size is acceptable. The sides come in as 64-bit values so that a
// PNG's unsigned 32-bit sides are compared unchanged; DecodePng narrows them to int only after
// this check.
std::string ImageDecoder::CheckSize(const char* format, std::uint64_t width,
                                    std::uint64_t height) const {
    if (width == 0 || height == 0) {
        return std::string(format) + " picture has no pixels";
    }
    const auto cap = static_cast<std::uint64_t>(maxSide_);
    if (width > cap || height > cap) {
        return std::string(format) + " picture is " + std::to_string(width) + " x " +
               std::to_string(height) + " pixels, more than the " + std::to_string(cap) + " x " +
               std::to_string(cap) + " allowed";
    }
    return {};
}

DecodedImage ImageDecoder::DecodeJpeg(std::span<const std::uint8_t> bytes,
                                      const DecodeBounds& bounds) const {
    DecodedImage out;
#ifdef __EMSCRIPTEN__
    (void)bytes;
    (void)bounds;
    out.error = "JPEG pictures are not decoded in the browser (only PNG)";
    return out;
#else
    // The owner frees the decoder on each of the returns below.
    TjHandle handle(tjInitDecompress());
    if (!handle) {
        out.error = "JPEG decoder could not start";
        return out;
    }
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colorspace = 0;
    if (tjDecompressHeader3(handle.get(), bytes.data(), static_cast<unsigned long>(bytes.size()),
                            &width, &height, &subsampling, &colorspace) != 0) {
        out.error = std::string("damaged JPEG header: ") + tjGetErrorStr2(handle.get());
        return out;
    }
    out.error =
        CheckSize("JPEG", static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height));
    if (!out.error.empty()) {
        return out;
    }
    // Chosen before the cost is worked out, so the pixels are charged at the size that is really
    // produced. The side limit above still applies to the stored size.
    const tjscalingfactor scale = FitScale(width, height, bounds);
    const int outWidth = TJSCALED(width, scale);
    const int outHeight = TJSCALED(height, scale);
    JpegFrame frame = ScanJpegFrame(bytes);
    if (!frame.found) {
        // Markers this scan cannot follow: count the worst case.
        frame.buffered = true;
        frame.components = 4;
    }
    // A progressive 4000 x 3000 file with 3 components, scaled to 1000 x 750 with one pixel copy,
    // costs 3000000 bytes of pixels plus 72000000 of coefficients, since the latter ignore the
    // scale.
    std::uint64_t cost = PixelBytes(outWidth, outHeight, bounds);
    if (frame.buffered) {
        cost += CoefficientBytes(static_cast<std::uint64_t>(width),
                                 static_cast<std::uint64_t>(height), frame.components);
    }
    out.error = Reserve(bounds, "JPEG", width, height, cost);
    if (!out.error.empty()) {
        return out;
    }
    PixelBuffer image(outWidth, outHeight);
    // A warning (data ends early, a corrupt stretch of the scan) means rows
    // the decoder made up: refuse the picture rather than show grey rows.
    // LIMITSCANS refuses progressive files built to take minutes to decode.
    const int flags = TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS | TJFLAG_ACCURATEDCT;
    // The 0 after outWidth is the row pitch: rows are packed with no padding, which is the layout
    // the buffer must have.
    if (tjDecompress2(handle.get(), bytes.data(), static_cast<unsigned long>(bytes.size()),
                      image.rgba.data(), outWidth, 0, outHeight, TJPF_RGBA, flags) != 0 ||
        tjGetErrorCode(handle.get()) == TJERR_WARNING) {
        out.error = std::string("damaged JPEG: ") + tjGetErrorStr2(handle.get());
        return out;
    }
    // Gives back only what was added for coefficients, so the pixels of the returned image stay
    // counted.
    if (frame.buffered && bounds.share != nullptr) {
        // The coefficient buffer is gone with the decoder's run.
        bounds.share->Shrink(
            static_cast<std::size_t>(cost - PixelBytes(outWidth, outHeight, bounds)));
    }
    out.image = std::move(image);
    return out;
#endif
}

DecodedImage ImageDecoder::DecodePng(std::span<const std::uint8_t> bytes,
                                     const DecodeBounds& bounds) const {
    DecodedImage out;
    // The size from the header chunk, before libpng allocates anything.
    if (bytes.size() >= 24 && std::memcmp(bytes.data() + 12, "IHDR", 4) == 0) {
        // The width follows the 8-byte signature, the 4-byte chunk length and the 4-byte chunk
        // name, hence offset 16, with the height at 20 and 24 bytes needed in all.
        const std::uint32_t width = BigEndian32(bytes.data() + 16);
        const std::uint32_t height = BigEndian32(bytes.data() + 20);
        out.error = CheckSize("PNG", width, height);
        if (!out.error.empty()) {
            return out;
        }
        // Refused from its header: libpng has not allocated anything yet.
        out.error = Reserve(bounds, "PNG", static_cast<int>(width), static_cast<int>(height),
                            PixelBytes(static_cast<int>(width), static_cast<int>(height), bounds));
        if (!out.error.empty()) {
            return out;
        }
    } else if (bounds.share != nullptr) {
        // With a share to respect, a picture whose size cannot be read up front cannot be reserved
        // for. Without one, the reader below judges the file itself.
        out.error = "damaged PNG: no header chunk first";
        return out;
    }

    // The reader gets the address of the abandoned flag, so the bounds must outlive it.
    PngReader reader(bytes, {.maxWidth = static_cast<std::uint32_t>(maxSide_),
                             .maxHeight = static_cast<std::uint32_t>(maxSide_),
                             .share = bounds.share,
                             .abandoned = &bounds.abandoned});
    if (!reader.started()) {
        out.error = reader.memoryRefused() ? "no memory left for pictures to decode a PNG picture"
                                           : "PNG decoder could not start";
        return out;
    }
    // Giving up and running out of memory are asked about first, so that neither is reported as a
    // damaged file.
    const auto failure = [&] {
        if (reader.gaveUp()) {
            return std::string("PNG decoding given up");
        }
        if (reader.memoryRefused()) {
            return std::string("PNG picture needs more memory to decode than is left for pictures");
        }
        return std::string("damaged PNG: ") + reader.error();
    };

    if (!reader.ReadHeader()) {
        out.error = failure();
        return out;
    }
    // Checked again on the reader's own values, because these size the buffer and the early check
    // is skipped when the header chunk was not found and there is no share.
    out.error = CheckSize("PNG", reader.width(), reader.height());
    if (!out.error.empty()) {
        return out;
    }
    PixelBuffer image(static_cast<int>(reader.width()), static_cast<int>(reader.height()));
    if (!reader.ReadPixels(image)) {
        out.error = failure();
        return out;
    }
    out.image = std::move(image);
    return out;
}

}  // namespace engine
