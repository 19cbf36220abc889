/*
 * Checks that encoded JPEG and PNG bytes become top-down RGBA pixels, or an error with no picture.
 * The sources are built in memory with the support encoders, so a test knows the expected pixels
 * before it decodes. The tests go from exact formats to cut, oversized and randomly damaged input,
 * then to memory: a MemoryBudget hands out a share, the decoder charges it, and the test reads the
 * share, the budget and the process's own peak afterwards. Budgets and shares are made anew for
 * each case, so no charge carries over to the next.
 */
#include "platform/media/ImageDecoder.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/core/MemoryBudget.h"
#include "support/ImageDecoderTestFiles.h"

namespace {

using engine::DecodedImage;
using engine::ImageDecoder;
using engine::PixelBuffer;
using salon_test::EncodeJpeg;
using salon_test::EncodePng;
using salon_test::Gradient;
using salon_test::MakeSpec;
using salon_test::PngSpec;
using Rows = std::vector<std::vector<std::uint8_t>>;

// Packs samples of 1, 2 or 4 bits into bytes, first sample in the high bits.
std::vector<std::uint8_t> Pack(const std::vector<int>& samples, int bits) {
    // Adding 7 before the division rounds up to whole bytes: 11 samples of 1 bit give 18 / 8 = 2
    // bytes, and the 5 bits left over stay zero as padding.
    std::vector<std::uint8_t> out((samples.size() * bits + 7) / 8, 0);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const std::size_t bit = i * bits;
        // With 2-bit samples, sample 1 starts at bit 2 and is shifted by 8 - 2 - 2 = 4, just below
        // sample 0. The widths must divide 8, or a sample would straddle two bytes, and a sample
        // must fit its width, or it would spill into its neighbour.
        out[bit / 8] |= static_cast<std::uint8_t>(samples[i] << (8 - bits - bit % 8));
    }
    return out;
}

// Compares channel by channel and stops at the first difference beyond the tolerance. A failed
// ASSERT returns from this helper alone, so the calling test runs on after it.
void ExpectSamePixels(const PixelBuffer& expected, const PixelBuffer& actual, int tolerance = 0) {
    ASSERT_EQ(expected.width, actual.width);
    ASSERT_EQ(expected.height, actual.height);
    // Checked before the loop reads pixels, so that a short buffer fails here instead of being
    // read past its end. The cast makes the product a size_t rather than an int.
    ASSERT_EQ(actual.rgba.size(), static_cast<std::size_t>(actual.width) * actual.height * 4);
    for (int y = 0; y < expected.height; ++y) {
        for (int x = 0; x < expected.width; ++x) {
            for (int c = 0; c < 4; ++c) {
                ASSERT_LE(std::abs(expected.At(x, y)[c] - actual.At(x, y)[c]), tolerance)
                    << "pixel " << x << "," << y << " channel " << c;
            }
        }
    }
}

TEST(ImageDecoderTest, JpegDecodesToRgbaWithRowsFromTheTop) {
    const PixelBuffer source = Gradient(24, 16);
    // Even at quality 100 a JPEG is lossy through rounding and colour conversion, which is why the
    // comparison below allows 8 levels a channel instead of asking for equality.
    const std::string jpeg = EncodeJpeg(source, 100);
    ASSERT_FALSE(jpeg.empty());
    EXPECT_EQ(engine::DetectImageFormat(
                  std::span(reinterpret_cast<const std::uint8_t*>(jpeg.data()), jpeg.size())),
              engine::ImageFormat::Jpeg);

    const DecodedImage decoded = ImageDecoder().Decode(jpeg);
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    // Green grows downwards in the source: a flipped picture fails at once.
    ExpectSamePixels(source, decoded.image, 8);
}

// One PNG layout to test. The maker fills both the encoded file and the pixels it must decode to,
// so that the two are derived from the same values.
struct PngCase {
    const char* name;
    std::function<void(std::string& png, PixelBuffer& expected)> make;
};

std::vector<PngCase> PngCases() {
    return {
        {"rgba8",
         [](std::string& png, PixelBuffer& expected) {
             expected = Gradient(5, 4, true);
             png = EncodePng(expected);
         }},
        {"rgb8",
         [](std::string& png, PixelBuffer& expected) {
             expected = Gradient(5, 4);
             Rows rows;
             for (int y = 0; y < 4; ++y) {
                 rows.emplace_back();
                 for (int x = 0; x < 5; ++x) {
                     // Copies three of the four bytes of a pixel, leaving the alpha out of the
                     // file. The decoder has to supply it, and the comparison covers that channel
                     // too.
                     rows.back().insert(rows.back().end(), expected.At(x, y),
                                        expected.At(x, y) + 3);
                 }
             }
             png = EncodePng(MakeSpec(5, 4, PNG_COLOR_TYPE_RGB, 8), rows);
         }},
        {"gray8 and gray with alpha",
         [](std::string& png, PixelBuffer& expected) {
             expected = PixelBuffer(6, 3);
             Rows rows;
             for (int y = 0; y < 3; ++y) {
                 rows.emplace_back();
                 for (int x = 0; x < 6; ++x) {
                     // Both values stay within a byte: grey reaches at most 5 * 40 + 2 * 7 = 214,
                     // and alpha goes down to 255 - 5 * 30 = 105.
                     const auto g = static_cast<std::uint8_t>(x * 40 + y * 7);
                     const auto a = static_cast<std::uint8_t>(255 - x * 30);
                     rows.back().push_back(g);
                     rows.back().push_back(a);
                     std::uint8_t* px = expected.At(x, y);
                     px[0] = px[1] = px[2] = g;
                     px[3] = a;
                 }
             }
             png = EncodePng(MakeSpec(6, 3, PNG_COLOR_TYPE_GRAY_ALPHA, 8), rows);
         }},
        {"gray 1-bit",
         [](std::string& png, PixelBuffer& expected) {
             expected = PixelBuffer(11, 2);
             Rows rows;
             for (int y = 0; y < 2; ++y) {
                 std::vector<int> bits;
                 for (int x = 0; x < 11; ++x) {
                     // Eleven pixels end three bits into the second byte, so the row padding is
                     // tested as well. A set bit must widen to 255, not to 1.
                     bits.push_back((x + y) % 3 == 0 ? 1 : 0);
                     std::uint8_t* px = expected.At(x, y);
                     px[0] = px[1] = px[2] = bits.back() ? 255 : 0;
                     px[3] = 255;
                 }
                 rows.push_back(Pack(bits, 1));
             }
             png = EncodePng(MakeSpec(11, 2, PNG_COLOR_TYPE_GRAY, 1), rows);
         }},
        {"gray8 with a transparent value",
         [](std::string& png, PixelBuffer& expected) {
             expected = PixelBuffer(4, 1);
             const std::uint8_t values[] = {0, 60, 0, 200};
             for (int x = 0; x < 4; ++x) {
                 std::uint8_t* px = expected.At(x, 0);
                 px[0] = px[1] = px[2] = values[x];
                 // The grey value 0 stands for transparent here, so pixels 0 and 2 expect alpha 0,
                 // while 60 and 200 stay opaque.
                 px[3] = values[x] == 0 ? 0 : 255;
             }
             PngSpec spec = MakeSpec(4, 1, PNG_COLOR_TYPE_GRAY, 8);
             spec.grayTransparent = true;
             // The inner braces hold two pointers, which build one row from the range between
             // them: four samples of one byte.
             png = EncodePng(spec, Rows{{values, values + 4}});
         }},
        {"palette 2-bit with transparency",
         [](std::string& png, PixelBuffer& expected) {
             PngSpec spec = MakeSpec(7, 2, PNG_COLOR_TYPE_PALETTE, 2);
             spec.palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {10, 20, 30}};
             spec.paletteAlpha = {0, 128, 255};  // the fourth entry stays opaque
             expected = PixelBuffer(7, 2);
             Rows rows;
             for (int y = 0; y < 2; ++y) {
                 std::vector<int> indices;
                 for (int x = 0; x < 7; ++x) {
                     // Row 0 runs 0 1 2 3 0 1 2 and row 1 runs 2 3 0 1 2 3 0, so both rows use all
                     // four palette entries, among them the one without an alpha of its own.
                     const int index = (x + y * 2) % 4;
                     indices.push_back(index);
                     std::uint8_t* px = expected.At(x, y);
                     px[0] = spec.palette[index].red;
                     px[1] = spec.palette[index].green;
                     px[2] = spec.palette[index].blue;
                     // The alpha list is shorter than the palette; the test on the index keeps
                     // entry 3 from reading past its end.
                     px[3] = index < 3 ? spec.paletteAlpha[index] : 255;
                 }
                 rows.push_back(Pack(indices, 2));
             }
             png = EncodePng(spec, rows);
         }},
        {"rgba16",
         [](std::string& png, PixelBuffer& expected) {
             expected = Gradient(3, 3, true);
             Rows rows;
             for (int y = 0; y < 3; ++y) {
                 rows.emplace_back();
                 for (std::size_t i = 0; i < 12; ++i) {
                     // The index runs over the 12 bytes of a whole row, 3 pixels of 4 channels,
                     // and so relies on the pixels of a row lying next to each other. Writing a
                     // byte twice makes 0x80 into 0x8080, which reduces to exactly 0x80 again, so
                     // no tolerance is needed.
                     const std::uint8_t v = expected.At(0, y)[i];
                     rows.back().push_back(v);  // v * 257, big-endian
                     rows.back().push_back(v);
                 }
             }
             png = EncodePng(MakeSpec(3, 3, PNG_COLOR_TYPE_RGBA, 16), rows);
         }},
        {"interlaced rgba8",
         [](std::string& png, PixelBuffer& expected) {
             // Neither 9 nor 7 is a multiple of the 8 x 8 tile that PNG interlacing works in, so
             // the passes have to cope with partial tiles at the right and bottom edges.
             expected = Gradient(9, 7, true);
             Rows rows;
             for (int y = 0; y < 7; ++y) {
                 rows.emplace_back(expected.At(0, y), expected.At(0, y) + 9 * 4);
             }
             PngSpec spec = MakeSpec(9, 7);
             spec.interlaced = true;
             png = EncodePng(spec, rows);
         }},
    };
}

TEST(ImageDecoderTest, PngPixelFormatsExpandToRgba8) {
    for (const PngCase& c : PngCases()) {
        // The checks in the helper and below don't know which layout they are looking at; the
        // trace adds its name to their failure messages.
        SCOPED_TRACE(c.name);
        std::string png;
        PixelBuffer expected;
        c.make(png, expected);
        ASSERT_FALSE(png.empty());
        const DecodedImage decoded = ImageDecoder().Decode(png);
        ASSERT_TRUE(decoded.ok()) << decoded.error;
        ExpectSamePixels(expected, decoded.image);
    }
}

TEST(ImageDecoderTest, RefusesWhatIsNotASoundPicture) {
    const std::string jpeg = EncodeJpeg(Gradient(32, 32), 90, TJSAMP_420);
    const std::string progressive =
        EncodeJpeg(Gradient(32, 32), 90, TJSAMP_420, TJFLAG_PROGRESSIVE);
    const std::string png = EncodePng(Gradient(32, 32, true));
    // The cuts follow the formats' own structure: a PNG signature is 8 bytes, its end chunk is 12
    // (length, type and checksum, with no data), and a JPEG's end marker is 2. The files lacking
    // just their end still hold all their pixel data and must be refused all the same.
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"gif", "GIF89a\x01\x00\x01\x00\x80\x00\x00"},
        {"text", "<html>not found</html>"},
        {"jpeg magic only", "\xFF\xD8\xFF"},
        {"png signature only", png.substr(0, 8)},
        {"jpeg cut in its header", jpeg.substr(0, 100)},
        {"jpeg cut in half", jpeg.substr(0, jpeg.size() / 2)},
        {"progressive jpeg cut in half", progressive.substr(0, progressive.size() / 2)},
        {"jpeg without its end marker", jpeg.substr(0, jpeg.size() - 2)},
        {"png cut in half", png.substr(0, png.size() / 2)},
        {"png without its end chunk", png.substr(0, png.size() - 12)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedImage decoded = ImageDecoder().Decode(c.bytes);
        EXPECT_FALSE(decoded.ok());
        // A refused file must not leave half a picture behind: both the image and its pixel
        // storage have to be empty.
        EXPECT_TRUE(decoded.image.empty());
        EXPECT_TRUE(decoded.image.rgba.empty());
    }
    // The whole progressive file decodes, so its half was refused for the cut and not for being
    // progressive.
    EXPECT_TRUE(ImageDecoder().Decode(progressive).ok());
}

TEST(ImageDecoderTest, SizeCapIsCheckedFromTheHeader) {
    std::string hugePng = salon_test::GrayPng(8, 8);
    // IHDR width and height at bytes 16..23; libpng would also see a bad CRC,
    // but the size check has to come first.
    const unsigned char big[] = {0x00, 0x01, 0x86, 0xA0};  // 100000
    // The width follows 8 bytes of signature, 4 of chunk length and 4 of chunk type, hence offset
    // 16, with the height at 20. The count of 4 has to be passed because the first byte is zero
    // and would end a C string at once.
    hugePng.replace(16, 4, reinterpret_cast<const char*>(big), 4);
    hugePng.replace(20, 4, reinterpret_cast<const char*>(big), 4);
    // The pictures at the limit are one pixel thin, which shows that the cap holds for each side
    // and not for the area: 4097 x 1 is tiny and still refused.
    struct Case {
        const char* name;
        std::string bytes;
        bool accepted;
    } cases[] = {
        {"jpeg 4096 wide", salon_test::GrayJpeg(4096, 1), true},
        {"jpeg 4097 wide", salon_test::GrayJpeg(4097, 1), false},
        {"jpeg 4097 tall", salon_test::GrayJpeg(1, 4097), false},
        {"jpeg header claiming 65000 x 65000",
         salon_test::WithJpegSize(EncodeJpeg(Gradient(16, 16)), 65000, 65000), false},
        {"png 4096 tall", salon_test::GrayPng(1, 4096), true},
        {"png 4097 tall", salon_test::GrayPng(1, 4097), false},
        {"png 4097 wide", salon_test::GrayPng(4097, 1), false},
        {"png header claiming 100000 x 100000", hugePng, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedImage decoded = ImageDecoder().Decode(c.bytes);
        EXPECT_EQ(decoded.ok(), c.accepted) << decoded.error;
        if (!c.accepted) {
            // The message has to name the cap, which also proves that the refusal came from the
            // size check and not from some other damage, such as the wrong checksum in the altered
            // PNG.
            EXPECT_NE(decoded.error.find("4096 x 4096"), std::string::npos) << decoded.error;
            EXPECT_TRUE(decoded.image.empty());
        }
    }
    // Index 3 is the JPEG with the claimed 65000 x 65000, so a case inserted before it would shift
    // this check to another file.
    const DecodedImage claimed = ImageDecoder().Decode(cases[3].bytes);
    EXPECT_NE(claimed.error.find("65000 x 65000"), std::string::npos) << claimed.error;

    // The cap is the decoder's own setting.
    EXPECT_FALSE(ImageDecoder(16).Decode(EncodePng(Gradient(17, 4))).ok());
    // The cap is inclusive: a side of 16 passes, while 17 fails as a width in the PNG above and as
    // a height in the JPEG below.
    EXPECT_TRUE(ImageDecoder(16).Decode(EncodePng(Gradient(16, 16))).ok());
    EXPECT_FALSE(ImageDecoder(16).Decode(EncodeJpeg(Gradient(4, 17))).ok());
}

// Bytes from the network can be anything: random cuts and flipped bytes of a
// sound file must give an error or a whole picture, never a crash or a read
// out of bounds (this runs under the address sanitizer too). A file cut
// short is always an error.
TEST(ImageDecoderTest, DamagedFilesGiveAnErrorOrAWholePicture) {
    const std::vector<std::pair<const char*, std::string>> sources = {
        {"baseline jpeg", EncodeJpeg(Gradient(40, 30), 85, TJSAMP_420)},
        {"progressive jpeg", EncodeJpeg(Gradient(40, 30), 85, TJSAMP_422, TJFLAG_PROGRESSIVE)},
        {"png", EncodePng(Gradient(40, 30, true))},
        {"interlaced palette png",
         [] {
             PngSpec spec = MakeSpec(23, 17, PNG_COLOR_TYPE_PALETTE, 4);
             spec.interlaced = true;
             // Sixteen entries cover every 4-bit index, so no index in the undamaged file points
             // outside the palette. The red values end at 15 * 16 = 240 and fit a byte.
             for (int i = 0; i < 16; ++i) {
                 spec.palette.push_back(png_color{static_cast<png_byte>(i * 16), 40, 200});
             }
             spec.paletteAlpha = {0, 50, 100};
             Rows rows;
             for (int y = 0; y < 17; ++y) {
                 std::vector<int> indices;
                 for (int x = 0; x < 23; ++x) {
                     indices.push_back((x * y) % 16);
                 }
                 rows.push_back(Pack(indices, 4));
             }
             return EncodePng(spec, rows);
         }()},
    };
    // The seed is fixed and the raw generator is used without a distribution, so each run damages
    // the files in the same way and a failure can be repeated.
    std::mt19937 random(20240611);
    // One decoder serves all rounds, so a failed decoding must not disturb the ones after it.
    const ImageDecoder decoder;
    for (const auto& [name, original] : sources) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(decoder.Decode(original).ok());
        int decodedWhole = 0;
        for (int round = 0; round < 3000; ++round) {
            std::string bytes = original;
            // Rounds go in threes: remainder 0 only cuts, 1 only flips, 2 does both. That makes
            // 1000 rounds of each kind per source.
            const bool cut = round % 3 != 1;
            const bool flip = round % 3 != 0;
            if (flip) {
                const int flips = 1 + static_cast<int>(random() % 6);
                for (int i = 0; i < flips; ++i) {
                    // A position can come up twice and the new byte can equal the old one, so a
                    // flipped file may in fact be unchanged and decode properly.
                    bytes[random() % bytes.size()] = static_cast<char>(random() % 256);
                }
            }
            if (cut) {
                // The remainder is at most the size minus one, so the file really gets shorter,
                // possibly down to nothing.
                bytes.resize(random() % bytes.size());
            }
            const DecodedImage decoded = decoder.Decode(bytes);
            if (decoded.ok()) {
                ++decodedWhole;
                // Only a pure cut is certain to be an error. Once bytes were flipped as well,
                // success is allowed and just the shape of the result is checked.
                ASSERT_FALSE(cut && !flip) << "a file cut to " << bytes.size() << " bytes decoded";
                ASSERT_GT(decoded.image.width, 0);
                // A flipped header byte may change the size, so the check is for the permitted
                // range and not for the source's own width and height.
                ASSERT_LE(decoded.image.width, ImageDecoder::kDefaultMaxSide);
                ASSERT_LE(decoded.image.height, ImageDecoder::kDefaultMaxSide);
                ASSERT_EQ(decoded.image.rgba.size(),
                          static_cast<std::size_t>(decoded.image.width) * decoded.image.height * 4);
            } else {
                ASSERT_FALSE(decoded.error.empty());
                ASSERT_TRUE(decoded.image.rgba.empty());
            }
        }
        // Most damage is caught; this mostly shows the loop really decoded.
        EXPECT_LT(decodedWhole, 3000);
    }
}

}  // namespace

namespace {

// A picture shown at a given size: a JPEG comes at the smallest of its
// scales that still covers it, never larger than it is; what the decoding
// takes (pixels three times, and a progressive file's whole coefficient
// buffer while it runs) comes from the share, and a picture that does not
// fit is refused before anything is allocated.
TEST(ImageDecoderTest, PicturesAreDecodedAtTheShownSizeWithinTheirBudget) {
    constexpr std::size_t kMiB = std::size_t{1} << 20;
    const std::string big = salon_test::GrayJpeg(4096, 4096);
    const std::string small = EncodeJpeg(Gradient(100, 80));
    const std::string progressive =
        EncodeJpeg(Gradient(1024, 1024), 80, TJSAMP_444, TJFLAG_PROGRESSIVE);
    const std::string png = salon_test::GrayPng(1024, 1024);
    // The fit asks for the smallest scale that covers it: 4096 / 8 = 512 covers 340, but 600 needs
    // 1024. For 2100, even a picture of exactly that size would take 2100 * 2100 * 12 = 52,920,000
    // bytes, more than the 33,554,432 of 32 MiB. PNGs are not scaled, so the 1024 one needs 12 MiB
    // whatever the fit, and 8 MiB refuses it.
    const struct {
        const char* what;
        std::string bytes;
        int fit;
        std::size_t budget;
        int width;  // 0: refused
        std::size_t holds;
    } cases[] = {
        {"4096 JPEG for 340", big, 340, 32 * kMiB, 512, 512 * 512 * 4 * 3},
        {"4096 JPEG for 600", big, 600, 32 * kMiB, 1024, 1024 * 1024 * 4 * 3},
        {"4096 JPEG for 2100", big, 2100, 32 * kMiB, 0, 0},  // 4096 x 4096 x 12 bytes
        {"100 JPEG for 340", small, 340, 32 * kMiB, 100, 100 * 80 * 4 * 3},
        // 1024 at 3/8 = 384 pixels, but 6 MiB of coefficients while decoding.
        {"progressive 1024 for 340", progressive, 340, 32 * kMiB, 384, 384 * 384 * 4 * 3},
        {"progressive 1024, small budget", progressive, 340, 6 * kMiB, 0, 0},
        {"baseline 1024, the same budget", EncodeJpeg(Gradient(1024, 1024)), 340, 6 * kMiB, 384,
         384 * 384 * 4 * 3},
        {"1024 PNG", png, 340, 32 * kMiB, 1024, 1024 * 1024 * 4 * 3},
        {"1024 PNG, small budget", png, 340, 8 * kMiB, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const engine::MemoryBudget budget(c.budget);
        engine::MemoryShare share = budget.NewShare();
        // The 3 is the number of times the pixels are charged, matching the factor in the expected
        // holds. The progressive file also needs 1024 * 1024 * 3 channels * 2 bytes = 6 MiB of
        // coefficients, which uses up the small budget before any pixel is counted.
        const DecodedImage d = ImageDecoder().Decode(c.bytes, {c.fit, c.fit, &share, 3, {}});
        // Checked before the branch, so it holds for refused pictures too: a refusal must not
        // overshoot the budget first.
        EXPECT_LE(budget.peak(), c.budget);
        if (c.width == 0) {
            EXPECT_FALSE(d.ok());
            EXPECT_NE(d.error.find("more than the memory left for pictures"), std::string::npos)
                << d.error;
            continue;
        }
        ASSERT_TRUE(d.ok()) << d.error;
        EXPECT_EQ(d.image.width, c.width);
        // The charge for the pixels outlives the call and stays with the share while the picture
        // is in use.
        EXPECT_EQ(share.bytes(), c.holds);
        EXPECT_EQ(budget.used(), c.holds) << "the coefficients are given back";
    }
}

}  // namespace

namespace {

// The process's peak resident memory in KiB since the last ResetPeakKb().
long PeakKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmHWM:")) {
            // Skips the 6 characters of the label; strtol then passes over the blanks and stops at
            // the unit after the number.
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    // Tells a missing line apart from a real reading, which can't be negative.
    return -1;
}

// Starts the peak over from what is resident now.
bool ResetPeakKb() {
    // On Linux, writing 5 to this file sets the peak resident size back to the current one.
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    // The stream buffers the write, so an error from the kernel shows up only after the flush;
    // without it the result would report success too early.
    clear.flush();
    return clear.good();
}

// A picture of one pixel padded with chunks that ask libpng for megabytes:
// text that inflates to 7.9 MB a chunk, a colour profile as large, tens of
// thousands of unknown chunks. Whatever the decoder allocates comes from its
// share, and the process's own peak shows that nothing else was taken
// beside it (blocks of 128 KiB and more are mapped and unmapped on their
// own here, so a kept text would show in the peak).
TEST(ImageDecoderTest, ChunksBesideThePicturesStayWithinTheBudget) {
    constexpr std::size_t kMiB = std::size_t{1} << 20;
    // Just under libpng's own cap on one chunk (8,000,000 bytes).
    constexpr std::size_t kBomb = 7'900'000;
    ::mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    const std::string pixel = salon_test::GrayPng(1, 1);
    // A profile chunk starts with a name, a zero byte and the compression method, here 0. The
    // explicit length of 5 keeps both zeros, which a plain literal would lose.
    const std::string profile = std::string("icc\0\0", 5) + salon_test::DeflatedZeros(kBomb);
    const struct {
        const char* what;
        std::string bytes;
        bool decodes;
    } cases[] = {
        {"16 zTXt of 7.9 MB", salon_test::TextBombPng("zTXt", 16, kBomb), true},
        {"16 iTXt of 7.9 MB", salon_test::TextBombPng("iTXt", 16, kBomb), true},
        {"2 tEXt of 7.9 MB",
         salon_test::WithChunks(pixel, "tEXt",
                                std::string("Comment\0", 8) + std::string(kBomb, 'a'), 2),
         true},
        {"a 7.9 MB iCCP", salon_test::WithChunks(pixel, "iCCP", profile, 1), true},
        {"60000 unknown chunks", salon_test::WithChunks(pixel, "prIv", std::string(16, 'x'), 60000),
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The budget of 4 MiB is smaller than a single expanded chunk, so a picture can decode
        // here only if these chunks are not kept in full.
        const engine::MemoryBudget budget(4 * kMiB);
        engine::MemoryShare share = budget.NewShare();
        // Reset after the table is built, so the large input files already count in the starting
        // value and are not mistaken for memory taken by the decoder.
        ASSERT_TRUE(ResetPeakKb());
        const long before = PeakKb();
        const DecodedImage d = ImageDecoder().Decode(c.bytes, {0, 0, &share, 3, {}});
        const long grown = PeakKb() - before;
        // Two separate limits: the budget sees what the decoder declared, the growth sees what the
        // process really took. The latter gets 1 MiB of slack, (4 + 1) MiB / 1024 = 5120 KiB.
        EXPECT_LE(budget.peak(), budget.capacity());
        EXPECT_LT(grown, static_cast<long>((budget.capacity() + kMiB) / 1024))
            << "the process took " << grown << " KiB while decoding";
        EXPECT_EQ(d.ok(), c.decodes) << d.error;
        // Twelve bytes are one RGBA pixel of 4 bytes charged three times.
        EXPECT_EQ(share.bytes(), d.ok() ? 12u : share.bytes()) << "only the pixels stay";
    }
}

// A decoding given up (the game closing, the request cancelled) ends at the
// next read of the file.
TEST(ImageDecoderTest, AnAbandonedPngStopsAtItsNextRead) {
    const std::string png = salon_test::GrayPng(512, 512);
    // Counts the questions: the callback answers no to the first two and yes to the third. The
    // picture must be large enough for the decoder to ask three times before it is done.
    int asked = 0;
    const DecodedImage d =
        ImageDecoder().Decode(png, {0, 0, nullptr, 1, [&asked] { return ++asked > 2; }});
    EXPECT_FALSE(d.ok());
    EXPECT_EQ(d.error, "PNG decoding given up");
    EXPECT_TRUE(d.image.empty());
    // Exactly three means that the decoder stopped at the first yes and did not ask again on its
    // way out.
    EXPECT_EQ(asked, 3);
}

}  // namespace
