// The texts' font found through fontconfig: DejaVu Sans by name, another
// family with the game's letters when it is not installed, nothing when no
// font has them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/sdlrender/FontLookup.h"

namespace {

namespace fs = std::filesystem;
using engine::sdlrender::FontLookup;

TEST(FontLookupTest, DejaVuSansAndItsBoldFaceAreFoundByName) {
    const FontLookup system;
    const auto regular = system.Find("DejaVu Sans", false);
    const auto bold = system.Find("DejaVu Sans", true);
    ASSERT_TRUE(regular && bold) << "fonts-dejavu-core is installed on the test machines";
    EXPECT_EQ(regular->family, "DejaVu Sans");
    EXPECT_EQ(regular->file.filename(), "DejaVuSans.ttf");
    EXPECT_EQ(bold->family, "DejaVu Sans");
    EXPECT_EQ(bold->file.filename(), "DejaVuSans-Bold.ttf");
}

// A font configuration of its own: one folder holding the given fonts.
class OneFolderOfFonts {
  public:
    explicit OneFolderOfFonts(const std::string& name) {
        root_ = fs::temp_directory_path() / ("salon-fonts-" + std::to_string(::getpid()) + name);
        fs::remove_all(root_);
        fs::create_directories(root_ / "fonts");
        std::ofstream(root_ / "fonts.conf")
            << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
            << "<fontconfig><dir>" << (root_ / "fonts").string() << "</dir><cachedir>"
            << (root_ / "cache").string() << "</cachedir></fontconfig>\n";
    }
    ~OneFolderOfFonts() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    void Add(const fs::path& font) { fs::copy_file(font, root_ / "fonts" / font.filename()); }
    fs::path config() const { return root_ / "fonts.conf"; }

  private:
    fs::path root_;
};

TEST(FontLookupTest, WithoutDejaVuSansAnotherFamilyWithTheLettersIsTakenAndWithoutAnyNothing) {
    const auto serif = FontLookup().Find("DejaVu Serif", false);
    ASSERT_TRUE(serif) << "fonts-dejavu-core has DejaVu Serif";

    OneFolderOfFonts onlySerif("serif");
    onlySerif.Add(serif->file);
    const auto fallback = FontLookup(onlySerif.config()).Find("DejaVu Sans", true);
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->family, "DejaVu Serif");
    // A letter that the only font lacks leaves nothing to draw with.
    EXPECT_FALSE(FontLookup(onlySerif.config()).Find("DejaVu Sans", false, "A\xf4\x8f\xbf\xbd"));

    OneFolderOfFonts empty("empty");
    EXPECT_FALSE(FontLookup(empty.config()).Find("DejaVu Sans", false));
}

}  // namespace
