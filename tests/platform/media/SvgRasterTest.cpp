// Vector art into textures: straight alpha, upright, and bad input refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/media/SvgRaster.h"

using namespace engine;

namespace {

// A 20 x 10 document: its top half half-transparent red, a blue square at the
// bottom-right, the rest empty.
constexpr const char* kArt =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" viewBox="0 0 20 10">
         <rect x="0" y="0" width="20" height="5" fill="#ff0000" fill-opacity="0.5"/>
         <rect x="15" y="5" width="5" height="5" fill="#0000ff"/>
       </svg>)";

TEST(SvgRasterTest, DrawsUprightWithStraightAlphaAtTheSizeAskedFor) {
    Log log;
    auto tex = SvgRaster::Rasterize(kArt, 40, 20, log);  // twice the document's size
    ASSERT_TRUE(tex);
    ASSERT_EQ(tex->width(), 40);
    ASSERT_EQ(tex->height(), 20);
    // Texture rows go up from the bottom: the document's top half is rows 10..19.
    const Color32 top = tex->GetPixel32(5, 15);
    EXPECT_EQ(top.r, 255) << "un-premultiplied, not 128";
    EXPECT_EQ(top.g, 0);
    EXPECT_NEAR(top.a, 128, 1);
    EXPECT_EQ(tex->GetPixel32(35, 5), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(tex->GetPixel32(5, 5), (Color32{0, 0, 0, 0}));
    EXPECT_EQ(tex->TakePendingUpload(), (RectInt{0, 0, 40, 20})) << "due for upload";
    EXPECT_EQ(tex->shownRect(), (RectInt{0, 0, 40, 20}));
    // Only the box of what is drawn on shows: the margins are never drawn.
    auto dot = SvgRaster::Rasterize(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 20 10">
        <rect x="5" y="2" width="5" height="2" fill="#00ff00"/></svg>)",
                                    20, 10, log);
    ASSERT_TRUE(dot);
    EXPECT_EQ(dot->shownRect(), (RectInt{5, 6, 5, 2}));

    const auto size = SvgRaster::IntrinsicSize(kArt);
    ASSERT_TRUE(size);
    EXPECT_FLOAT_EQ(size->x, 20);
    EXPECT_FLOAT_EQ(size->y, 10);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(SvgRasterTest, BadArtOrSizesAreALogLineAndNoTexture) {
    Log log;
    EXPECT_FALSE(SvgRaster::Rasterize("<svg><rect", 10, 10, log, "broken.svg"));
    EXPECT_FALSE(SvgRaster::Rasterize("", 10, 10, log, "empty.svg"));
    EXPECT_FALSE(SvgRaster::Rasterize(kArt, 0, 10, log, "flat.svg"));
    EXPECT_FALSE(SvgRaster::Rasterize(kArt, 10, SvgRaster::kMaxSide + 1, log, "huge.svg"));
    EXPECT_FALSE(SvgRaster::RasterizeFile("/nonexistent/face.svg", 10, 10, log));
    EXPECT_FALSE(SvgRaster::IntrinsicSize("not svg"));
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].rfind("SVG broken.svg is not readable: ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[2], "SVG flat.svg: cannot draw at 0 x 10 pixels");
    EXPECT_EQ(lines[4], "SVG /nonexistent/face.svg cannot be opened");

    const auto file = std::filesystem::temp_directory_path() / "salon-svg-test.svg";
    std::ofstream(file) << kArt;
    EXPECT_TRUE(SvgRaster::RasterizeFile(file, 20, 10, log));
    std::filesystem::remove(file);
}

}  // namespace
