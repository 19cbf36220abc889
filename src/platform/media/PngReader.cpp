#include "platform/media/PngReader.h"

#include <png.h>

#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/core/MemoryBudget.h"
#include "platform/media/PngCodec.h"

namespace engine {

namespace {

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

// What libpng and zlib allocate while reading, each block charged to the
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
// No chunk a picture needs (a palette, transparency) comes near this.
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

// Reads the header and asks for 8-bit RGBA output. False on an error (the
// reason is in the source's message).
bool RunReadHeader(png_structp png, png_infop info, const PngReader::Options& options,
                   png_uint_32* width, png_uint_32* height) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_user_limits(png, options.maxWidth, options.maxHeight);
    if (!options.texts) {
        png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
        png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kSkippedChunks,
                                    kSkippedChunkCount);
        png_set_chunk_cache_max(png, 16);
        png_set_chunk_malloc_max(png, kMaxChunkBytes);
    }
    png_read_info(png, info);

    int bitDepth = 0;
    int colorType = 0;
    png_get_IHDR(png, info, width, height, &bitDepth, &colorType, nullptr, nullptr, nullptr);
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
        png_set_palette_to_rgb(png);
    }
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) {
        png_set_expand_gray_1_2_4_to_8(png);
    }
    const bool hasTransparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (hasTransparency) {
        png_set_tRNS_to_alpha(png);
    }
    if (bitDepth == 16) {
        png_set_scale_16(png);
    }
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(png);
    }
    if ((colorType & PNG_COLOR_MASK_ALPHA) == 0 && !hasTransparency) {
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(*width) * 4) {
        png_error(png, "unexpected pixel layout after conversion to RGBA");
    }
    return true;
}

// Reads all rows and the chunks after them (text chunks may follow the
// pixels).
bool RunReadRows(png_structp png, png_infop endInfo, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_read_image(png, rows);
    png_read_end(png, endInfo);
    return true;
}

}  // namespace

struct PngReader::State {
    Options options;
    PngSource source;
    PngMemory memory;
    png_structp png = nullptr;
    png_infop info = nullptr;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    // Before `memory` goes: the structs give their blocks back to it.
    ~State() {
        if (png != nullptr) {
            png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
        }
    }
};

PngReader::PngReader(std::span<const std::uint8_t> bytes, const Options& options)
    : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.options = options;
    s.source.data = bytes.data();
    s.source.size = bytes.size();
    s.source.abandoned = options.abandoned;
    s.memory.share = options.share;
    s.png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &s.source, PngOnError, PngOnWarning,
                                     &s.memory, PngAllocate, PngRelease);
    if (s.png != nullptr) {
        s.info = png_create_info_struct(s.png);
    }
    if (s.png != nullptr && s.info != nullptr) {
        png_set_read_fn(s.png, &s.source, PngRead);
    }
}

PngReader::~PngReader() = default;

bool PngReader::started() const {
    return state_->png != nullptr && state_->info != nullptr;
}

bool PngReader::ReadHeader() {
    State& s = *state_;
    return started() && RunReadHeader(s.png, s.info, s.options, &s.width, &s.height);
}

std::uint32_t PngReader::width() const {
    return state_->width;
}
std::uint32_t PngReader::height() const {
    return state_->height;
}

bool PngReader::ReadPixels(PixelBuffer& pixels) {
    State& s = *state_;
    std::vector<png_bytep> rows(s.height);
    for (png_uint_32 y = 0; y < s.height; ++y) {
        rows[y] = pixels.At(0, static_cast<int>(y));
    }
    return started() && RunReadRows(s.png, s.options.texts ? s.info : nullptr, rows.data());
}

std::vector<PngText> PngReader::Texts() const {
    std::vector<PngText> out;
    png_textp text = nullptr;
    int count = 0;
    png_get_text(state_->png, state_->info, &text, &count);
    for (int i = 0; i < count; ++i) {
        const std::size_t length = text[i].compression >= PNG_ITXT_COMPRESSION_NONE
                                       ? text[i].itxt_length
                                       : text[i].text_length;
        out.push_back(
            {text[i].key, text[i].text != nullptr ? std::string(text[i].text, length) : ""});
    }
    return out;
}

const char* PngReader::error() const {
    return state_->source.message;
}
bool PngReader::gaveUp() const {
    return state_->source.gaveUp;
}
bool PngReader::memoryRefused() const {
    return state_->memory.refused;
}

}  // namespace engine
