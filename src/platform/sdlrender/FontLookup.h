#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct _FcConfig;

namespace engine::sdlrender {

// A font file and the face in it, as TTF_OpenFontIndex takes them.
struct FontFace {
    std::filesystem::path file;
    int index = 0;
    std::string family;
};

// Finds the texts' font through fontconfig, so the game draws with what the
// system has wherever its distribution keeps it: the family asked for
// ("DejaVu Sans") if it is there, else the best match fontconfig offers that
// has every glyph of the sample, else nothing.
//
// Holds its own fontconfig configuration (the system's, or one file's, for
// tests), never the library's shared one. Loading it reads the font cache:
// make one when the first text is drawn and keep it.
class FontLookup {
  public:
    // The system's fonts (fontconfig's usual files and cache).
    FontLookup();
    // Only what this fonts.conf file configures.
    explicit FontLookup(const std::filesystem::path& configFile);
    ~FontLookup();
    FontLookup(const FontLookup&) = delete;
    FontLookup& operator=(const FontLookup&) = delete;

    // The glyphs every text of the game needs: printable ASCII.
    static constexpr std::string_view kSample =
        " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`"
        "abcdefghijklmnopqrstuvwxyz{|}~";

    std::optional<FontFace> Find(std::string_view family, bool bold,
                                 std::string_view sample = kSample) const;

  private:
    [[maybe_unused]] _FcConfig* config_ = nullptr;  // none in the page (FontLookupPage.cpp)
};

}  // namespace engine::sdlrender
