#include "platform/media/ImageDecoder.h"

#include "platform/core/MemoryBudget.h"

#include <png.h>
#ifndef __EMSCRIPTEN__
#include <turbojpeg.h>
#endif

#include <algorithm>
#include <csetjmp>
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

bool StartsWith(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> magic) {
    return bytes.size() >= magic.size() &&
           std::memcmp(bytes.data(), magic.data(), magic.size()) == 0;
}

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
    bool found = false;
    bool buffered = false;  // decoded through a whole-image coefficient buffer
    int components = 0;
};

JpegFrame ScanJpegFrame(std::span<const std::uint8_t> bytes) {
    JpegFrame frame;
    std::size_t at = 2;  // after SOI
    while (at + 4 <= bytes.size()) {
        if (bytes[at] != 0xFF) {
            return frame;
        }
        const std::uint8_t marker = bytes[at + 1];
        if (marker == 0xFF) {
            ++at;  // fill byte
            continue;
        }
        const std::size_t length = (std::size_t{bytes[at + 2]} << 8) | bytes[at + 3];
        if (length < 2 || at + 2 + length > bytes.size()) {
            return frame;
        }
        const std::uint8_t* segment = bytes.data() + at + 4;
        const bool sof =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (sof && length >= 8) {
            frame.found = true;
            frame.components = segment[5];
            // SOF2, SOF6, SOF10, SOF14: progressive.
            frame.buffered = (marker & 0x03) == 0x02;
        } else if (marker == 0xDA && length >= 3) {
            if (frame.found && segment[0] < frame.components) {
                frame.buffered = true;
            }
            return frame;
        }
        at += 2 + length;
    }
    return frame;
}

std::uint64_t CoefficientBytes(std::uint64_t width, std::uint64_t height, int components) {
    return ((width + 7) / 8) * ((height + 7) / 8) * 64 * 2 * static_cast<std::uint64_t>(components);
}

#endif  // !__EMSCRIPTEN__

std::string MegabytesText(std::uint64_t bytes) {
    const std::uint64_t tenths = (bytes * 10 + (std::uint64_t{1} << 19)) >> 20;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " MiB";
}

// Takes what a decoding will allocate from the bounds' share; the reason
// when it does not fit.
std::string Reserve(const DecodeBounds& bounds, const char* format, int width, int height,
                    std::uint64_t bytes) {
    if (bounds.share == nullptr || bounds.share->Grow(static_cast<std::size_t>(bytes))) {
        return {};
    }
    return std::string(format) + " picture of " + std::to_string(width) + " x " +
           std::to_string(height) + " pixels would take " + MegabytesText(bytes) +
           " to decode, more than the memory left for pictures";
}

std::uint64_t PixelBytes(int width, int height, const DecodeBounds& bounds) {
    return std::uint64_t{static_cast<std::uint64_t>(width)} * static_cast<std::uint64_t>(height) *
           4 * static_cast<std::uint64_t>(std::max(bounds.pixelCopies, 1));
}

#ifndef __EMSCRIPTEN__
// The smallest TurboJPEG scale whose output still covers the shown size.
tjscalingfactor FitScale(int width, int height, const DecodeBounds& bounds) {
    tjscalingfactor best{1, 1};
    if (bounds.fitWidth <= 0 || bounds.fitHeight <= 0) {
        return best;
    }
    int count = 0;
    const tjscalingfactor* factors = tjGetScalingFactors(&count);
    for (int i = 0; factors != nullptr && i < count; ++i) {
        const tjscalingfactor f = factors[i];
        if (f.num > f.denom) {
            continue;
        }
        const int w = TJSCALED(width, f);
        const int h = TJSCALED(height, f);
        if (w >= bounds.fitWidth && h >= bounds.fitHeight &&
            static_cast<std::int64_t>(w) * h <
                static_cast<std::int64_t>(TJSCALED(width, best)) * TJSCALED(height, best)) {
            best = f;
        }
    }
    return best;
}
#endif  // !__EMSCRIPTEN__

// --- PNG -------------------------------------------------------------------
//
// libpng reports errors by longjmp. The functions that call setjmp hold only
// plain data, and every object with a destructor lives in their caller, so a
// jump never skips a destructor.

struct PngSource {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t pos = 0;
    const std::function<bool()>* abandoned = nullptr;
    bool gaveUp = false;
    char message[200] = {};
};

// What libpng and zlib allocate while decoding, each block charged to the
// share (when there is one) before it is taken. Every block carries its size
// in front of it, so that its release gives back what it took.
struct PngMemory {
    MemoryShare* share = nullptr;
    bool refused = false;
};

constexpr std::size_t kBlockHeader = alignof(std::max_align_t);

png_voidp PngAllocate(png_structp png, png_alloc_size_t size) {
    auto* memory = static_cast<PngMemory*>(png_get_mem_ptr(png));
    const std::size_t total = size + kBlockHeader;
    if (memory->share != nullptr && !memory->share->Grow(total)) {
        memory->refused = true;
        return nullptr;  // libpng turns this into an error
    }
    auto* block = static_cast<std::uint8_t*>(std::malloc(total));
    if (block == nullptr) {
        if (memory->share != nullptr) {
            memory->share->Shrink(total);
        }
        return nullptr;
    }
    std::memcpy(block, &total, sizeof total);
    return block + kBlockHeader;
}

void PngRelease(png_structp png, png_voidp pointer) {
    if (pointer == nullptr) {
        return;
    }
    auto* memory = static_cast<PngMemory*>(png_get_mem_ptr(png));
    std::uint8_t* block = static_cast<std::uint8_t*>(pointer) - kBlockHeader;
    std::size_t total = 0;
    std::memcpy(&total, block, sizeof total);
    std::free(block);
    if (memory->share != nullptr) {
        memory->share->Shrink(total);
    }
}

// The ancillary chunks a picture for the screen has no use for: their
// contents are never read, stored or inflated (tRNS, which makes pixels
// see-through, is the one that is read).
constexpr png_byte kSkippedChunks[] =
    "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0"
    "pHYs\0sBIT\0sCAL\0sPLT\0sRGB\0sTER\0tEXt\0tIME\0zTXt";
constexpr int kSkippedChunkCount = static_cast<int>(sizeof kSkippedChunks / 5);
// No chunk the decoder keeps (a palette, transparency) comes near this.
constexpr png_alloc_size_t kMaxChunkBytes = 1 << 20;

void PngOnError(png_structp png, png_const_charp message) {
    auto* source = static_cast<PngSource*>(png_get_error_ptr(png));
    std::snprintf(source->message, sizeof source->message, "%s",
                  message ? message : "unknown error");
    png_longjmp(png, 1);
}

// Warnings are about ancillary chunks (colour profiles, text); the picture
// itself is still sound, and damage to it comes as an error.
void PngOnWarning(png_structp, png_const_charp) {}

void PngRead(png_structp png, png_bytep out, png_size_t length) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (source->abandoned != nullptr && *source->abandoned && (*source->abandoned)()) {
        source->gaveUp = true;
        png_error(png, "given up");
    }
    if (length > source->size - source->pos) {
        png_error(png, "the file ends early");
    }
    std::memcpy(out, source->data + source->pos, length);
    source->pos += length;
}

struct PngReadStructs {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngReadStructs() {
        if (png) {
            png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        }
    }
};

// Reads the header and asks for 8-bit RGBA output. False on an error (the
// reason is in the source's message).
bool PngReadHeader(PngReadStructs& s, int maxSide, png_uint_32* width, png_uint_32* height) {
    if (setjmp(png_jmpbuf(s.png))) {
        return false;
    }
    png_set_user_limits(s.png, static_cast<png_uint_32>(maxSide),
                        static_cast<png_uint_32>(maxSide));
    png_set_keep_unknown_chunks(s.png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
    png_set_keep_unknown_chunks(s.png, PNG_HANDLE_CHUNK_NEVER, kSkippedChunks, kSkippedChunkCount);
    png_set_chunk_cache_max(s.png, 16);
    png_set_chunk_malloc_max(s.png, kMaxChunkBytes);
    png_read_info(s.png, s.info);

    int bitDepth = 0;
    int colorType = 0;
    png_get_IHDR(s.png, s.info, width, height, &bitDepth, &colorType, nullptr, nullptr, nullptr);
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
        png_set_palette_to_rgb(s.png);
    }
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) {
        png_set_expand_gray_1_2_4_to_8(s.png);
    }
    const bool hasTransparency = png_get_valid(s.png, s.info, PNG_INFO_tRNS) != 0;
    if (hasTransparency) {
        png_set_tRNS_to_alpha(s.png);
    }
    if (bitDepth == 16) {
        png_set_scale_16(s.png);
    }
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(s.png);
    }
    if ((colorType & PNG_COLOR_MASK_ALPHA) == 0 && !hasTransparency) {
        png_set_add_alpha(s.png, 0xFF, PNG_FILLER_AFTER);
    }
    png_set_interlace_handling(s.png);
    png_read_update_info(s.png, s.info);
    if (png_get_rowbytes(s.png, s.info) != static_cast<png_size_t>(*width) * 4) {
        png_error(s.png, "unexpected pixel layout after conversion to RGBA");
    }
    return true;
}

// Reads all rows and the chunks after them (a file cut short after its last
// row is still an error).
bool PngReadRows(PngReadStructs& s, png_bytepp rows) {
    if (setjmp(png_jmpbuf(s.png))) {
        return false;
    }
    png_read_image(s.png, rows);
    png_read_end(s.png, nullptr);
    return true;
}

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
    const tjscalingfactor scale = FitScale(width, height, bounds);
    const int outWidth = TJSCALED(width, scale);
    const int outHeight = TJSCALED(height, scale);
    JpegFrame frame = ScanJpegFrame(bytes);
    if (!frame.found) {
        // Markers this scan cannot follow: count the worst case.
        frame.buffered = true;
        frame.components = 4;
    }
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
    if (tjDecompress2(handle.get(), bytes.data(), static_cast<unsigned long>(bytes.size()),
                      image.rgba.data(), outWidth, 0, outHeight, TJPF_RGBA, flags) != 0 ||
        tjGetErrorCode(handle.get()) == TJERR_WARNING) {
        out.error = std::string("damaged JPEG: ") + tjGetErrorStr2(handle.get());
        return out;
    }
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
        out.error = "damaged PNG: no header chunk first";
        return out;
    }

    PngSource source;
    source.data = bytes.data();
    source.size = bytes.size();
    source.abandoned = &bounds.abandoned;
    PngMemory memory;
    memory.share = bounds.share;
    // After `memory`: the structs give their blocks back to it.
    PngReadStructs s;
    s.png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &source, PngOnError, PngOnWarning,
                                     &memory, PngAllocate, PngRelease);
    if (s.png) {
        s.info = png_create_info_struct(s.png);
    }
    if (!s.png || !s.info) {
        out.error = memory.refused ? "no memory left for pictures to decode a PNG picture"
                                   : "PNG decoder could not start";
        return out;
    }
    png_set_read_fn(s.png, &source, PngRead);
    const auto failure = [&] {
        if (source.gaveUp) {
            return std::string("PNG decoding given up");
        }
        if (memory.refused) {
            return std::string("PNG picture needs more memory to decode than is left for pictures");
        }
        return std::string("damaged PNG: ") + source.message;
    };

    png_uint_32 width = 0;
    png_uint_32 height = 0;
    if (!PngReadHeader(s, maxSide_, &width, &height)) {
        out.error = failure();
        return out;
    }
    out.error = CheckSize("PNG", width, height);
    if (!out.error.empty()) {
        return out;
    }
    PixelBuffer image(static_cast<int>(width), static_cast<int>(height));
    std::vector<png_bytep> rows(height);
    for (png_uint_32 y = 0; y < height; ++y) {
        rows[y] = image.At(0, static_cast<int>(y));
    }
    if (!PngReadRows(s, rows.data())) {
        out.error = failure();
        return out;
    }
    out.image = std::move(image);
    return out;
}

}  // namespace engine
