// Prepared pictures: which prepared height a screen takes, and the names
// pictures are kept under.
#include "platform/media/PreparedPictures.h"

#include <gtest/gtest.h>

namespace {

using engine::PreparedPictures;

TEST(PreparedPicturesTest, AScreenTakesTheHeightAtOrAboveItsOwn) {
    const std::vector<int> heights = {2560, 960, 1440, 1920};  // in any order
    const struct {
        int canvas;
        int taken;
    } cases[] = {
        {500, 960},                  // below the smallest: the smallest
        {960, 960},                  // exactly one: that one
        {961, 1440},                 // just above: the next, scaled down rather than up
        {2532, 2560},                // a phone's 844 x 3
        {2560, 2560}, {4000, 2560},  // above the largest: the largest
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PreparedPictures::HeightFor(heights, c.canvas), c.taken) << c.canvas;
    }
    EXPECT_EQ(PreparedPictures::HeightFor({}, 1920), 0);
}

TEST(PreparedPicturesTest, TheKeyTellsDocumentsAndSizesApart) {
    const std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'/>";
    const std::string key = PreparedPictures::Key(svg, 30, 20);
    EXPECT_EQ(key.size(), 16u);
    EXPECT_EQ(PreparedPictures::Key(svg, 30, 20), key);
    EXPECT_NE(PreparedPictures::Key(svg, 20, 30), key);
    EXPECT_NE(PreparedPictures::Key(svg, 30, 21), key);
    EXPECT_NE(PreparedPictures::Key(svg + " ", 30, 20), key);
}

}  // namespace
