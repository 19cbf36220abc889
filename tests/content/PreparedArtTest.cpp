// The art library with prepared pictures (the page's): a prepared picture is
// taken instead of drawn, at the prepared scale, and each picture drawn for
// want of one is told once.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "art/Art.h"
#include "content/GameScene.h"
#include "platform/media/PreparedPictures.h"

namespace {

const std::string kDot =
    "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'>"
    "<circle cx='5' cy='5' r='5' fill='#ff0000'/></svg>";
const std::string kSquare =
    "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'>"
    "<rect width='10' height='10' fill='#0000ff'/></svg>";

// Holds green pictures of the documents it was given, at the sizes given.
class FakePrepared final : public engine::PreparedPictures {
  public:
    float PictureScale(float) override { return 1.5f; }
    std::shared_ptr<engine::Texture> Find(std::string_view svg, int w, int h,
                                          engine::Log&) override {
        if (!held.contains(Key(svg, w, h))) {
            return nullptr;
        }
        auto tex = engine::Texture::Create(w, h);
        tex->SetMaker([](engine::Texture& t) {
            std::fill_n(t.mutablePixels32(), t.width() * t.height(),
                        engine::Color32{0, 255, 0, 255});
        });
        tex->ReleasePixels();
        return tex;
    }
    void Rasterised(std::string_view svg, int w, int h, const engine::Texture& picture) override {
        ++told[Key(svg, w, h)];
        EXPECT_EQ(picture.width(), w);
        EXPECT_EQ(picture.height(), h);
    }
    std::map<std::string, int> held;
    std::map<std::string, int> told;
};

TEST(PreparedArtTest, PreparedPicturesAreTakenAndTheOthersDrawnOnce) {
    engine::Log log;
    FakePrepared prepared;
    // Drawn at the prepared scale (1.5), not the screen's (1.2): 40 x 40
    // canvas pixels are 60 x 60 texels.
    prepared.held[engine::PreparedPictures::Key(kDot, 60, 60)] = 1;
    content::Art art(log, content::DefaultAssetsFolder() / "art", 1.2f, &prepared);

    const auto dot = art.Sprite(kDot, 40, 40, "dot");
    ASSERT_EQ(dot->texture()->width(), 60);
    EXPECT_EQ(art.rasterised(), 0);
    // Its texels are the prepared ones, made when first read, not the document's red.
    EXPECT_EQ(dot->texture()->GetPixel32(30, 30), (engine::Color32{0, 255, 0, 255}));
    EXPECT_TRUE(prepared.told.empty());

    const auto square = art.Sprite(kSquare, 40, 40, "square");
    const auto again = art.Sprite(kSquare, 40, 40, "square");
    EXPECT_EQ(art.rasterised(), 1);
    EXPECT_EQ(prepared.told,
              (std::map<std::string, int>{{engine::PreparedPictures::Key(kSquare, 60, 60), 1}}));
    EXPECT_EQ(square->texture()->GetPixel32(30, 30), (engine::Color32{0, 0, 255, 255}));
}

}  // namespace
