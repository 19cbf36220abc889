/*
 * Turns RGBA pixels and text chunks into PNG bytes and back, in memory or through a file. Encode
 * validates its input, builds the C arrays libpng wants, then lets RunEncode drive libpng, which
 * hands its output to OnWrite piece by piece. Decode leaves the libpng work to PngReader and must
 * keep its order: header, size check, pixels, then texts. WriteFile and ReadFile put AtomicFile
 * around these two.
 */
#include "platform/media/PngCodec.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

#include "platform/core/AtomicFile.h"
#include "platform/media/PngReader.h"

namespace engine {

namespace {

// libpng reports errors by a longjmp back to the setjmp of the call that
// failed. Everything that call touches is kept trivially destructible: the
// contexts below hold only plain data and pointers, and the functions that
// call setjmp (Run...) own no objects, so a jump never skips a destructor.
// The objects (buffers, row pointers, the png structs' guards) live in the
// callers of those functions.

constexpr std::size_t kMessageSize = 256;

struct ErrorContext {
    char message[kMessageSize];
};

// strncpy adds no terminator when the text fills the 255 bytes it may copy, so the last byte is
// set by hand and longer messages are cut.
void CopyMessage(ErrorContext& ctx, const char* text) {
    std::strncpy(ctx.message, text != nullptr ? text : "unknown error", kMessageSize - 1);
    ctx.message[kMessageSize - 1] = '\0';
}

// libpng does not allow an error handler to return: the message is saved first, then the jump
// makes the setjmp in RunEncode return 1.
void OnError(png_structp png, png_const_charp message) {
    CopyMessage(*static_cast<ErrorContext*>(png_get_error_ptr(png)), message);
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// ---- Writing ------------------------------------------------------------------

struct WriteContext {
    // libpng gets this member's address as its error pointer and the whole context as its io
    // pointer; OnError and OnWrite must cast to exactly those types.
    ErrorContext error;
    std::vector<std::uint8_t>* out;
};

// Growing the vector can throw, and an exception must not travel through libpng's C frames. It is
// caught and noted in a flag, and png_error is called only after the handler has ended, because a
// jump out of a catch block would skip the end of the exception.
void OnWrite(png_structp png, png_bytep data, png_size_t size) {
    auto* ctx = static_cast<WriteContext*>(png_get_io_ptr(png));
    bool stored = true;
    try {
        ctx->out->insert(ctx->out->end(), data, data + size);
    } catch (...) {
        stored = false;
    }
    if (!stored) {
        png_error(png, "out of memory");  // nothing of this frame needs destroying
    }
}

// The output is a vector in memory, so there is nothing to flush.
void OnFlush(png_structp) {}

struct WriteStructs {
    png_structp png = nullptr;
    png_infop info = nullptr;
    // Runs on every return from Encode after the structs are declared, including when only `png`
    // was created; libpng accepts null pointers here.
    ~WriteStructs() { png_destroy_write_struct(&png, &info); }
};

bool RunEncode(png_structp png, png_infop info, WriteContext* ctx, const PixelBuffer& pixels,
               png_text* texts, int textCount, png_bytepp rows, int level) {
    // Zero on the first pass; a later libpng error lands here again with 1, and Encode then reads
    // the reason from the context.
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_write_fn(png, ctx, &OnWrite, &OnFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(pixels.width),
                 static_cast<png_uint_32>(pixels.height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (textCount > 0) {
        png_set_text(png, info, texts, textCount);
    }
    // Has to come before the first row is compressed. png_write_end gets the same info, but libpng
    // marks the texts png_write_info wrote and does not repeat them.
    png_set_compression_level(png, level);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, info);
    return true;
}

bool IsAscii(std::string_view text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) > 0x7e) {
            return false;
        }
    }
    return true;
}

// Decodes each sequence to its code point and checks that. For C3 A9, the lead byte gives 3 and
// the next adds 0x29: 3 * 64 + 41 = 233, which is within range for two bytes.
bool IsUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        int more = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xe0) == 0xc0) {
            more = 1;
            cp = c & 0x1f;
        } else if ((c & 0xf0) == 0xe0) {
            more = 2;
            cp = c & 0x0f;
        } else if ((c & 0xf8) == 0xf0) {
            more = 3;
            cp = c & 0x07;
        } else {
            // A continuation byte with no lead (80 to BF), or F8 and above.
            return false;
        }
        // The sequence would run past the end: a lone C3 as the last byte needs one more.
        if (i + static_cast<std::size_t>(more) >= text.size()) {
            return false;
        }
        for (int k = 1; k <= more; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((cc & 0xc0) != 0x80) {
                return false;
            }
            cp = (cp << 6) | (cc & 0x3f);
        }
        // Smallest code point for each count of following bytes. C0 80 decodes to 0, below 0x80,
        // so this overlong form is refused, as are surrogates and values above 0x10ffff.
        const std::uint32_t minimum[] = {0, 0x80, 0x800, 0x10000};
        if (cp < minimum[more] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) {
            return false;
        }
        i += static_cast<std::size_t>(more) + 1;
    }
    return true;
}

}  // namespace

bool PngCodec::IsValidKeyword(std::string_view keyword) {
    if (keyword.empty() || keyword.size() > 79 || keyword.front() == ' ' || keyword.back() == ' ' ||
        keyword.find("  ") != std::string_view::npos) {
        return false;
    }
    for (const char c : keyword) {
        // Bytes from 0x80 up fail whether char is signed (negative, below 0x20) or unsigned (above
        // 0x7e).
        if (c < 0x20 || c > 0x7e) {
            return false;
        }
    }
    return true;
}

std::optional<std::vector<std::uint8_t>> PngCodec::Encode(const PixelBuffer& pixels,
                                                          std::span<const PngText> texts,
                                                          std::string& error, int level) {
    // The row pointers below rely on this: libpng reads width * 4 bytes from each, so a 2 x 2
    // picture must hold exactly 16.
    if (pixels.empty() ||
        pixels.rgba.size() != static_cast<std::size_t>(pixels.width) * pixels.height * 4) {
        error = "no picture to encode (" + std::to_string(pixels.width) + " x " +
                std::to_string(pixels.height) + " pixels, " + std::to_string(pixels.rgba.size()) +
                " bytes)";
        return std::nullopt;
    }
    for (const PngText& t : texts) {
        if (!IsValidKeyword(t.keyword)) {
            error = "\"" + t.keyword + "\" cannot be a PNG text keyword";
            return std::nullopt;
        }
        // libpng takes the text as a C string, so a zero byte inside would cut it short.
        if (t.text.find('\0') != std::string::npos || !IsUtf8(t.text)) {
            error = "the text of \"" + t.keyword + "\" is not UTF-8 text";
            return std::nullopt;
        }
    }
    // libpng takes mutable C strings: copies that live for the whole write.
    std::vector<std::string> keys;
    std::vector<std::string> values;
    // Both vectors are filled before any data() pointer is taken: growing one moves its strings,
    // and a short string's characters move with it.
    for (const PngText& t : texts) {
        keys.push_back(t.keyword);
        values.push_back(t.text);
    }
    std::vector<png_text> chunks(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        png_text& c = chunks[i];
        // Leaves the iTXt language fields null, which libpng writes as empty.
        std::memset(&c, 0, sizeof c);
        c.key = keys[i].data();
        c.text = values[i].data();
        if (IsAscii(values[i])) {
            c.compression = PNG_TEXT_COMPRESSION_NONE;
            c.text_length = values[i].size();
        } else {
            c.compression = PNG_ITXT_COMPRESSION_NONE;
            c.itxt_length = values[i].size();
        }
    }
    std::vector<png_bytep> rows(static_cast<std::size_t>(pixels.height));
    for (int y = 0; y < pixels.height; ++y) {
        // libpng only reads from the rows while writing.
        rows[static_cast<std::size_t>(y)] = const_cast<png_bytep>(pixels.At(0, y));
    }
    std::vector<std::uint8_t> out;
    // Only a starting guess of a quarter of the raw size; OnWrite grows the vector when the file
    // needs more.
    out.reserve(pixels.rgba.size() / 4 + 1024);

    WriteContext ctx{};
    ctx.out = &out;
    WriteStructs s;
    s.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &ctx.error, &OnError, &OnWarning);
    if (s.png == nullptr || (s.info = png_create_info_struct(s.png)) == nullptr) {
        error = "out of memory";
        return std::nullopt;
    }
    if (!RunEncode(s.png, s.info, &ctx, pixels, chunks.data(), static_cast<int>(chunks.size()),
                   rows.data(), level)) {
        error = std::string("PNG encoding failed: ") + ctx.error.message;
        return std::nullopt;
    }
    return out;
}

std::optional<PngImage> PngCodec::Decode(std::span<const std::uint8_t> bytes, std::string& error,
                                         const PngLimits& limits) {
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
        error = "not a PNG file";
        return std::nullopt;
    }
    PngReader reader(bytes, {.maxWidth = static_cast<std::uint32_t>(limits.maxWidth),
                             .maxHeight = static_cast<std::uint32_t>(limits.maxHeight),
                             .texts = true});
    if (!reader.started()) {
        error = "out of memory";
        return std::nullopt;
    }
    if (!reader.ReadHeader()) {
        error = std::string("bad PNG: ") + reader.error();
        return std::nullopt;
    }
    const png_uint_32 width = reader.width();
    const png_uint_32 height = reader.height();
    // Each side may pass the reader's limits while the product does not: by default 8192 x 8192 is
    // just accepted, 16384 x 16384 is four times too many.
    if (static_cast<std::size_t>(width) * height > limits.maxPixels) {
        error = "the PNG is too large (" + std::to_string(width) + " x " + std::to_string(height) +
                " pixels)";
        return std::nullopt;
    }
    PngImage image;
    image.pixels = PixelBuffer(static_cast<int>(width), static_cast<int>(height));
    if (!reader.ReadPixels(image.pixels)) {
        error = std::string("bad PNG: ") + reader.error();
        return std::nullopt;
    }
    // Taken after the pixels, since text chunks may follow them and ReadPixels collects those too.
    image.texts = reader.Texts();
    return image;
}

bool PngCodec::WriteFile(const std::filesystem::path& path, const PixelBuffer& pixels,
                         std::span<const PngText> texts, std::string_view tempPrefix,
                         std::string& error) {
    const std::optional<std::vector<std::uint8_t>> bytes = Encode(pixels, texts, error);
    // When encoding fails, Replace is not called and the file at `path` stays as it was.
    return bytes && AtomicFile::Replace(path, *bytes, 0644, tempPrefix, error);
}

std::optional<PngImage> PngCodec::ReadFile(const std::filesystem::path& path, std::string& error,
                                           const PngLimits& limits) {
    std::vector<std::uint8_t> bytes;
    switch (AtomicFile::Read(path, bytes, std::size_t{512} * 1024 * 1024, error)) {
        case AtomicFile::ReadStatus::Missing:
            error = "\"" + path.string() + "\" does not exist";
            return std::nullopt;
        case AtomicFile::ReadStatus::Failed:
            // `error` is passed on as Read left it.
            return std::nullopt;
        case AtomicFile::ReadStatus::Ok:
            break;
    }
    std::optional<PngImage> image = Decode(bytes, error, limits);
    if (!image) {
        // Puts the path before Decode's reason, as in "a.png": not a PNG file.
        error = "\"" + path.string() + "\": " + error;
    }
    return image;
}

}  // namespace engine
