/*
 * Drives the PNG encoder and decoder against each other, against libpng's own writer and against
 * damaged streams. Pictures of seeded noise are encoded in memory, then decoded back, split into
 * chunks to see the layout, or cut and altered to see them refused. A refusal is an empty result
 * plus a message in the caller's error string, so the tests for bad input look at both. Streams in
 * other pixel formats come from libpng's simplified write API, which keeps the decoder from being
 * judged on the encoder's output alone. The last test takes the same round trip through files in a
 * temporary folder.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstring>
#include <random>

#include "platform/media/PngCodec.h"
#include "support/StorageTestUtil.h"

namespace {

using engine::PixelBuffer;
using engine::PngCodec;
using engine::PngText;

// The generator is seeded, so a given size and seed give the same picture on each run. Only the
// low byte of each draw is kept. Noise hardly compresses, so the pixel data stays long enough for
// the damage tests to cut and flip bytes inside it.
PixelBuffer Noise(int w, int h, unsigned seed) {
    PixelBuffer p(w, h);
    std::mt19937 rng(seed);
    for (auto& byte : p.rgba) {
        byte = static_cast<std::uint8_t>(rng());
    }
    return p;
}

struct Chunk {
    std::string type;
    std::string data;
};

// The chunks of a PNG stream, in file order.
std::vector<Chunk> Chunks(const std::vector<std::uint8_t>& png) {
    std::vector<Chunk> chunks;
    // Chunks start after the 8-byte PNG signature.
    std::size_t at = 8;
    // An empty chunk still takes 12 bytes: 4 of length, 4 of type and 4 of checksum. With fewer
    // left there is no whole chunk to read.
    while (at + 12 <= png.size()) {
        // The length is big-endian. The first byte is widened to unsigned before its shift, since
        // 24 places could push a plain int into its sign bit.
        const std::uint32_t length =
            (std::uint32_t{png[at]} << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3];
        // A chunk whose data runs past the end is dropped, and the chunks before it are still
        // returned.
        if (at + 12 + length > png.size()) {
            break;
        }
        chunks.push_back({std::string(png.begin() + at + 4, png.begin() + at + 8),
                          std::string(png.begin() + at + 8, png.begin() + at + 8 + length)});
        // The checksum is stepped over without being compared.
        at += 12 + length;
    }
    return chunks;
}

// Uses EXPECT because gtest's ASSERT macros return without a value and so do not compile in a
// function that returns one. After a failure the caller carries on with an empty stream, which
// Chunks() turns into an empty list.
std::vector<std::uint8_t> Encode(const PixelBuffer& p, std::vector<PngText> texts = {}) {
    std::string error;
    std::optional<std::vector<std::uint8_t>> png = PngCodec::Encode(p, texts, error);
    EXPECT_TRUE(png) << error;
    return png.value_or(std::vector<std::uint8_t>());
}

TEST(PngCodecTest, PixelsAndTextsSurviveEncodingAndDecoding) {
    // Width and height differ, so swapping them would show.
    const PixelBuffer original = Noise(37, 23, 1);
    const std::vector<PngText> texts = {{"Title", "Name"},
                                        {"Description", "Description"},
                                        {"Comment", "G\xc3\xbcl\xc3\xbc\xc5\x9f \xe2\x9c\xbf"}};
    const std::vector<std::uint8_t> png = Encode(original, texts);
    std::string error;
    const std::optional<engine::PngImage> back = PngCodec::Decode(png, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->pixels.width, 37);
    EXPECT_EQ(back->pixels.height, 23);
    EXPECT_EQ(back->pixels.rgba, original.rgba);
    EXPECT_EQ(back->texts, texts);
}

// The accented author name is the one value here outside ASCII, and it is expected in an iTXt
// chunk while the other two stay in tEXt.
TEST(PngCodecTest, AsciiTextGoesInTextChunksBeforeThePixels) {
    const std::vector<std::uint8_t> png =
        Encode(Noise(4, 4, 2),
               {{"Title", "Name"}, {"Description", "Description"}, {"Author", "\xc3\x89lodie"}});
    const std::vector<Chunk> chunks = Chunks(png);
    // Stops the test before front() and back() could be called on an empty list.
    ASSERT_GE(chunks.size(), 5u);
    EXPECT_EQ(chunks.front().type, "IHDR");
    EXPECT_EQ(chunks.back().type, "IEND");
    std::vector<std::string> seen;
    bool pixelsSeen = false;
    for (const Chunk& c : chunks) {
        if (c.type == "IDAT") {
            pixelsSeen = true;
        } else if (c.type == "tEXt" || c.type == "iTXt") {
            EXPECT_FALSE(pixelsSeen) << "text after the pixels";
            // Both chunk types begin with the keyword, ended by a zero byte.
            seen.push_back(c.type + ":" + c.data.substr(0, c.data.find('\0')));
            // In tEXt the value follows that zero directly. In iTXt compression and language
            // fields come between, so its value is not read here.
            if (c.type == "tEXt") {
                const std::string text = c.data.substr(c.data.find('\0') + 1);
                EXPECT_TRUE(text == "Name" || text == "Description") << text;
            }
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"tEXt:Title", "tEXt:Description", "iTXt:Author"}));
}

TEST(PngCodecTest, WhatCannotBeEncodedIsAnError) {
    std::string error;
    EXPECT_FALSE(PngCodec::Encode(PixelBuffer(), {}, error));
    EXPECT_FALSE(error.empty());
    PixelBuffer wrongSize(4, 4);
    // Leaves 63 bytes where 4 x 4 RGBA pixels take 64.
    wrongSize.rgba.pop_back();
    EXPECT_FALSE(PngCodec::Encode(wrongSize, {}, error));

    const PixelBuffer ok = Noise(2, 2, 3);
    // The first six entries break the keyword: empty, too long, a leading space, a double space, a
    // newline, a letter outside ASCII. The other four break the value: an embedded zero byte, then
    // three kinds of malformed UTF-8. The zero-byte string is given its length, or it would end at
    // "a".
    const std::vector<PngText> bad[] = {
        {{"", "x"}},
        {{std::string(80, 'k'), "x"}},
        {{" Title", "x"}},
        {{"Ti  tle", "x"}},
        {{"Ti\ntle", "x"}},
        {{"T\xc3\xadtulo", "x"}},
        {{"Title", std::string("a\0b", 3)}},
        {{"Title", "\xff\xfe"}},
        {{"Title", "\xc3"}},
        {{"Title", "\xed\xa0\x80"}},  // a UTF-16 surrogate
    };
    for (const auto& texts : bad) {
        // Without this the message from the previous case would satisfy the check below.
        error.clear();
        EXPECT_FALSE(PngCodec::Encode(ok, texts, error)) << texts[0].keyword;
        EXPECT_FALSE(error.empty());
    }
    // The other side of the limit: 79 characters pass where 80 failed, and an empty value is
    // allowed.
    EXPECT_TRUE(PngCodec::Encode(ok, std::vector<PngText>{{std::string(79, 'k'), ""}}, error));
}

// Files written by another encoder in the formats a PNG may come in.
std::vector<std::uint8_t> WriteSimplified(png_uint_32 format, int w, int h, const void* pixels,
                                          const void* colormap = nullptr, int colours = 0) {
    png_image image;
    // libpng expects the control structure zeroed, apart from the fields set below.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = format;
    image.colormap_entries = static_cast<png_uint_32>(colours);
    png_alloc_size_t size = 0;
    // The first call only measures. The zero before the pixels keeps 16-bit input at 16 bits, and
    // the zero after them means tightly packed rows.
    EXPECT_TRUE(png_image_write_get_memory_size(image, size, 0, pixels, 0, colormap));
    std::vector<std::uint8_t> out(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, pixels, 0, colormap));
    // The write sets size to the bytes really used, so any spare room is cut off.
    out.resize(size);
    return out;
}

TEST(PngCodecTest, EveryFormatDecodesToRgba) {
    std::string error;
    // Each grey value is repeated into red, green and blue, and the absent alpha becomes 255: 128
    // turns into 128, 128, 128, 255.
    const std::uint8_t grey[] = {0, 128, 255, 7};
    auto image = PngCodec::Decode(WriteSimplified(PNG_FORMAT_GRAY, 2, 2, grey), error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->pixels.rgba, (std::vector<std::uint8_t>{0, 0, 0, 255, 128, 128, 128, 255, 255,
                                                             255, 255, 255, 7, 7, 7, 255}));

    const std::uint8_t rgb[] = {1, 2, 3, 250, 251, 252};
    image = PngCodec::Decode(WriteSimplified(PNG_FORMAT_RGB, 2, 1, rgb), error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->pixels.rgba, (std::vector<std::uint8_t>{1, 2, 3, 255, 250, 251, 252, 255}));

    const std::uint16_t wide[] = {0, 65535, 65535, 0};  // 16-bit grey + alpha
    image = PngCodec::Decode(WriteSimplified(PNG_FORMAT_LINEAR_Y_ALPHA, 2, 1, wide), error);
    ASSERT_TRUE(image) << error;
    // Bytes 3 and 7 are the alphas of the two pixels: 65535 narrows to 255 and 0 stays 0. The
    // colour of the fully clear pixel is not checked.
    EXPECT_EQ(image->pixels.rgba[3], 255);
    EXPECT_EQ(image->pixels.rgba[7], 0);
    EXPECT_EQ(image->pixels.rgba[0], 0);

    // A palette with see-through entries (tRNS).
    const std::uint8_t palette[] = {255, 0, 0, 255, 0, 0, 255, 0, 10, 20, 30, 128};
    // Each index picks four palette bytes: index 2 starts at byte 8 and gives 10, 20, 30, 128.
    const std::uint8_t indexes[] = {0, 1, 2, 0};
    image = PngCodec::Decode(WriteSimplified(PNG_FORMAT_RGBA_COLORMAP, 4, 1, indexes, palette, 3),
                             error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->pixels.rgba, (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 0, 255, 0, 10, 20,
                                                             30, 128, 255, 0, 0, 255}));
}

// Rewrites the IHDR width of a valid stream, with a matching checksum.
std::vector<std::uint8_t> WithWidth(std::vector<std::uint8_t> png, std::uint32_t width) {
    // The width starts at byte 16, after the signature (8), the chunk length (4) and the type (4).
    png[16] = static_cast<std::uint8_t>(width >> 24);
    png[17] = static_cast<std::uint8_t>(width >> 16);
    png[18] = static_cast<std::uint8_t>(width >> 8);
    png[19] = static_cast<std::uint8_t>(width);
    // The checksum covers the type and the 13 header bytes, 17 in all from byte 12, and is stored
    // at byte 29. With the old one left in place, the decoder could refuse the stream for its
    // checksum and the width would go untested.
    const uLong crc = crc32(0, png.data() + 12, 17);
    png[29] = static_cast<std::uint8_t>(crc >> 24);
    png[30] = static_cast<std::uint8_t>(crc >> 16);
    png[31] = static_cast<std::uint8_t>(crc >> 8);
    png[32] = static_cast<std::uint8_t>(crc);
    return png;
}

TEST(PngCodecTest, BadDataIsAnErrorNeverACrash) {
    const std::vector<std::uint8_t> good = Encode(Noise(40, 30, 4), {{"Title", "Name"}});
    std::vector<std::vector<std::uint8_t>> bad = {
        {},
        {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'},
        WithWidth(good, 100000),  // a header that claims far more than the data
        WithWidth(good, 0),
    };
    // 8 leaves just the signature, 16 stops before the header's data, and 33 ends exactly after
    // the header chunk (8 + 25).
    for (std::size_t cut : {8u, 16u, 33u, 50u, 200u}) {
        bad.emplace_back(good.begin(), good.begin() + static_cast<long>(cut));
    }
    bad.emplace_back(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    // The end chunk is empty and so 12 bytes long. The pixels are all present, yet the stream must
    // still be refused.
    bad.emplace_back(good.begin(), good.end() - 12);  // without its end chunk
    std::vector<std::uint8_t> flipped = good;
    flipped[good.size() / 2] ^= 0x55;  // inside the pixel data: its checksum fails
    bad.push_back(flipped);
    std::vector<std::uint8_t> badHeaderCrc = good;
    // Byte 32 is the last of the header's checksum, so the header fields themselves stay correct.
    badHeaderCrc[32] ^= 1;
    bad.push_back(badHeaderCrc);

    for (std::size_t i = 0; i < bad.size(); ++i) {
        std::string error;
        EXPECT_FALSE(PngCodec::Decode(bad[i], error)) << "case " << i;
        EXPECT_FALSE(error.empty()) << "case " << i;
    }
}

TEST(PngCodecTest, LimitsAreCheckedFromTheHeader) {
    const std::vector<std::uint8_t> png = Encode(Noise(100, 10, 5));
    std::string error;
    // The picture is 100 x 10, or 1000 pixels. Heights up to 9 and totals up to 999 miss by one,
    // while limits equal to the picture pass below, so the limits are inclusive.
    EXPECT_FALSE(PngCodec::Decode(png, error, {.maxWidth = 64}));
    EXPECT_FALSE(PngCodec::Decode(png, error, {.maxHeight = 9}));
    EXPECT_FALSE(PngCodec::Decode(png, error, {.maxPixels = 999}));
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
    EXPECT_TRUE(
        PngCodec::Decode(png, error, {.maxWidth = 100, .maxHeight = 10, .maxPixels = 1000}));
}

TEST(PngCodecTest, FilesRoundTripAndMissingFilesAreErrors) {
    storage_test::TempDir dir;
    const PixelBuffer picture = Noise(9, 7, 6);
    std::string error;
    ASSERT_TRUE(PngCodec::WriteFile(dir / "a.png", picture, std::vector<PngText>{{"Title", "T"}},
                                    ".test-tmp.", error))
        << error;
    const std::optional<engine::PngImage> back = PngCodec::ReadFile(dir / "a.png", error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->pixels.rgba, picture.rgba);
    // The picture must be the only thing left in the folder after the write.
    EXPECT_EQ(storage_test::ListFolder(dir.path()), std::vector<std::string>{"a.png"});

    EXPECT_FALSE(PngCodec::ReadFile(dir / "missing.png", error));
    EXPECT_NE(error.find("missing.png"), std::string::npos);
    // This file exists but holds plain text, which must give a different message from a missing
    // one.
    storage_test::WriteText(dir / "text.png", "hello");
    EXPECT_FALSE(PngCodec::ReadFile(dir / "text.png", error));
    EXPECT_NE(error.find("not a PNG"), std::string::npos);
}

}  // namespace
