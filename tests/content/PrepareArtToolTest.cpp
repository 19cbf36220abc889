// The page's picture tool (salon-prepare-art): every picture of the scenes
// once, decodable, in a pack its index describes, the first frame's first,
// and each the desktop's own rasterisation.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>

#include <nlohmann/json.hpp>

#include "content/GameScene.h"
#include "platform/core/Log.h"
#include "platform/media/PngCodec.h"
#include "platform/media/PreparedPictures.h"
#include "platform/media/SvgRaster.h"
#include "support/StorageTestUtil.h"

namespace {

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PrepareArtToolTest, APackHoldsEveryPictureOnceAsTheDesktopDrawsIt) {
    storage_test::TempDir out;
    const std::string command =
        std::string(SALON_PREPARE_ART) + " '" + out.path().string() + "' 960 > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string pack = Read(out / "960.pack");
    const auto index = nlohmann::json::parse(Read(out / "960.json"));
    EXPECT_EQ(index["height"], 960);
    EXPECT_FLOAT_EQ(index["scale"].get<float>(), 0.5f);
    const auto& pictures = index["pictures"];
    ASSERT_GT(pictures.size(), 100u);

    // One after another from the start, each once, each a PNG of its size.
    std::size_t offset = 0;
    std::set<std::string> keys;
    for (const auto& p : pictures) {
        const std::string key = p[0];
        EXPECT_TRUE(keys.insert(key).second) << key;
        EXPECT_EQ(p[3].get<std::size_t>(), offset) << key;
        const std::size_t length = p[4];
        ASSERT_LE(offset + length, pack.size()) << key;
        std::string error;
        const auto png = engine::PngCodec::Decode(
            {reinterpret_cast<const std::uint8_t*>(pack.data()) + offset, length}, error);
        ASSERT_TRUE(png) << key << ": " << error;
        EXPECT_EQ(png->pixels.width, p[1].get<int>()) << key;
        EXPECT_EQ(png->pixels.height, p[2].get<int>()) << key;
        offset += length;
    }
    EXPECT_EQ(offset, pack.size());

    // The intro's background, the first thing drawn, comes first, exactly
    // as librsvg draws it at half the canvas (540 x 960).
    const std::string background =
        Read(content::DefaultAssetsFolder() / "art/start-background.svg");
    ASSERT_EQ(pictures[0][0], engine::PreparedPictures::Key(background, 540, 960));
    engine::Log log;
    const auto drawn = engine::SvgRaster::Rasterize(background, 540, 960, log);
    ASSERT_TRUE(drawn);
    std::string error;
    const auto first = engine::PngCodec::Decode(
        {reinterpret_cast<const std::uint8_t*>(pack.data()), pictures[0][4].get<std::size_t>()},
        error);
    ASSERT_TRUE(first) << error;
    EXPECT_EQ(first->pixels.rgba, drawn->ToPixelBuffer().rgba);
    const engine::RectInt shown = drawn->shownRect();
    EXPECT_EQ(pictures[0][5], (nlohmann::json{shown.x, shown.y, shown.w, shown.h}));
}

}  // namespace
