/*
 * Turns JPEG or PNG bytes into RGBA pixels, choosing the decoder by the leading bytes. Both paths
 * check the size in the header, allocate the pixel buffer, decode into it and move it into the
 * result only when everything succeeded, so a failure returns an error text and an untouched
 * image. TurboJPEG reports failure through return codes, while libpng jumps back to the setjmp in
 * PngReadHeader or PngReadRows. All decoder state is local to one call.
 */
#include "platform/ImageDecoder.h"

#include <png.h>
#include <turbojpeg.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace engine {

namespace {

constexpr std::uint8_t kJpegMagic[] = {0xFF, 0xD8, 0xFF};
constexpr std::uint8_t kPngMagic[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The length is tested first, so memcmp never reads past the end of a short or empty input.
bool StartsWith(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> magic) {
    return bytes.size() >= magic.size() &&
           std::memcmp(bytes.data(), magic.data(), magic.size()) == 0;
}

// PNG stores integers with the highest byte first: 00 00 04 00 gives 1024. Each byte is widened
// before the shift, so a high first byte cannot run into the sign bit of an int.
std::uint32_t BigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

struct TjHandleCloser {
    void operator()(void* handle) const { tjDestroy(handle); }
};
using TjHandle = std::unique_ptr<void, TjHandleCloser>;

// --- PNG -------------------------------------------------------------------
//
// libpng reports errors by longjmp. The functions that call setjmp hold only
// plain data, and every object with a destructor lives in their caller, so a
// jump never skips a destructor.

struct PngSource {
    // Borrowed from the caller, so the bytes must stay alive for the whole decode. pos never
    // exceeds size; PngRead's subtraction depends on that.
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t pos = 0;
    // Holds up to 199 characters and the terminator. It is a copy, so DecodePng can still read the
    // reason after the jump.
    char message[200] = {};
};

// libpng does not allow an error handler to return, so this one saves the text and jumps to the
// setjmp of the function now running.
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
    // Compares with what is left instead of adding length to pos, which could wrap around. At
    // position 90 of 100 bytes, a read of 10 passes and one of 11 fails.
    if (length > source->size - source->pos) {
        png_error(png, "the file ends early");
    }
    std::memcpy(out, source->data + source->pos, length);
    source->pos += length;
}

// Frees libpng's state on every return path of DecodePng, also when the info struct could not be
// created.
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
    // setjmp returns 0 when called directly and nonzero when PngOnError jumps here. PngReadRows
    // needs its own, because a jump target is invalid once the function that set it has returned.
    if (setjmp(png_jmpbuf(s.png))) {
        return false;
    }
    // Has to come before png_read_info, which then rejects an oversized header as an error.
    png_set_user_limits(s.png, static_cast<png_uint_32>(maxSide),
                        static_cast<png_uint_32>(maxSide));
    png_read_info(s.png, s.info);

    int bitDepth = 0;
    int colorType = 0;
    png_get_IHDR(s.png, s.info, width, height, &bitDepth, &colorType, nullptr, nullptr, nullptr);
    // The conversions from here on bring each colour type to four bytes a pixel. Grey at 2 bits
    // without transparency, for instance, widens to 8 bits, becomes RGB and then gets an opaque
    // alpha byte.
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
    // A tRNS chunk has already been turned into an alpha channel above, so the opaque filler is
    // only for pictures with neither.
    if ((colorType & PNG_COLOR_MASK_ALPHA) == 0 && !hasTransparency) {
        png_set_add_alpha(s.png, 0xFF, PNG_FILLER_AFTER);
    }
    png_set_interlace_handling(s.png);
    // Applies the conversions requested so far; only after this does png_get_rowbytes describe the
    // output rows.
    png_read_update_info(s.png, s.info);
    // The row pointers from DecodePng have room for width * 4 bytes each, 400 for a width of 100.
    // Longer rows would overrun the buffer.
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

DecodedImage ImageDecoder::Decode(std::span<const std::uint8_t> bytes) const {
    switch (DetectImageFormat(bytes)) {
        case ImageFormat::Jpeg:
            return DecodeJpeg(bytes);
        case ImageFormat::Png:
            return DecodePng(bytes);
        case ImageFormat::Unknown:
            break;
    }
    DecodedImage out;
    out.error = bytes.empty() ? "no picture data" : "not a JPEG or PNG picture";
    return out;
}

// Both limits are inclusive: with a cap of 4096, 4096 x 4096 passes and 4097 x 1 is refused.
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

DecodedImage ImageDecoder::DecodeJpeg(std::span<const std::uint8_t> bytes) const {
    DecodedImage out;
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
    // The sizes arrive as ints; a negative one would become a huge unsigned number and fail the
    // cap.
    out.error =
        CheckSize("JPEG", static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height));
    if (!out.error.empty()) {
        return out;
    }
    PixelBuffer image(width, height);
    // A warning (data ends early, a corrupt stretch of the scan) means rows
    // the decoder made up: refuse the picture rather than show grey rows.
    // LIMITSCANS refuses progressive files built to take minutes to decode.
    const int flags = TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS | TJFLAG_ACCURATEDCT;
    // A pitch of 0 means rows packed without padding, width * 4 bytes apart for TJPF_RGBA.
    if (tjDecompress2(handle.get(), bytes.data(), static_cast<unsigned long>(bytes.size()),
                      image.rgba.data(), width, 0, height, TJPF_RGBA, flags) != 0 ||
        tjGetErrorCode(handle.get()) == TJERR_WARNING) {
        out.error = std::string("damaged JPEG: ") + tjGetErrorStr2(handle.get());
        return out;
    }
    out.image = std::move(image);
    return out;
}

DecodedImage ImageDecoder::DecodePng(std::span<const std::uint8_t> bytes) const {
    DecodedImage out;
    // The size from the header chunk, before libpng allocates anything.
    if (bytes.size() >= 24 && std::memcmp(bytes.data() + 12, "IHDR", 4) == 0) {
        // The signature takes 8 bytes, then come the chunk length, the name at 12, the width at 16
        // and the height at 20, hence the minimum of 24 bytes.
        out.error =
            CheckSize("PNG", BigEndian32(bytes.data() + 16), BigEndian32(bytes.data() + 20));
        if (!out.error.empty()) {
            return out;
        }
    }

    // Declared before the read structs so that it is destroyed after them: libpng keeps a pointer
    // to it for errors and reads.
    PngSource source;
    source.data = bytes.data();
    source.size = bytes.size();
    PngReadStructs s;
    s.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, PngOnError, PngOnWarning);
    if (s.png) {
        s.info = png_create_info_struct(s.png);
    }
    if (!s.png || !s.info) {
        out.error = "PNG decoder could not start";
        return out;
    }
    png_set_read_fn(s.png, &source, PngRead);

    png_uint_32 width = 0;
    png_uint_32 height = 0;
    if (!PngReadHeader(s, maxSide_, &width, &height)) {
        out.error = std::string("damaged PNG: ") + source.message;
        return out;
    }
    // Repeats the check with libpng's own numbers, as the early one is skipped when IHDR is not
    // found at byte 12.
    out.error = CheckSize("PNG", width, height);
    if (!out.error.empty()) {
        return out;
    }
    PixelBuffer image(static_cast<int>(width), static_cast<int>(height));
    // The row pointers lead straight into the image, so libpng writes the final pixels with no
    // copy in between.
    std::vector<png_bytep> rows(height);
    for (png_uint_32 y = 0; y < height; ++y) {
        rows[y] = image.At(0, static_cast<int>(y));
    }
    if (!PngReadRows(s, rows.data())) {
        out.error = std::string("damaged PNG: ") + source.message;
        return out;
    }
    out.image = std::move(image);
    return out;
}

}  // namespace engine
