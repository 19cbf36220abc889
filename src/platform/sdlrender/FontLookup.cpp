/*
 * Picks a font file for a family name by asking fontconfig. The constructors load a configuration
 * into config_, or leave it null on failure, and Find() then answers with nothing. Find()
 * describes the wanted font as a pattern, lets fontconfig sort its fonts by closeness, and returns
 * the first scalable one that has a file and every glyph of the sample.
 */
#include "platform/sdlrender/FontLookup.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <string>

namespace engine::sdlrender {

namespace {

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};

// The pattern keeps ownership of the string, so it is copied; a missing value gives an empty
// string.
std::string Text(FcPattern* font, const char* key) {
    FcChar8* value = nullptr;
    return FcPatternGetString(font, key, 0, &value) == FcResultMatch && value != nullptr
               ? std::string(reinterpret_cast<const char*>(value))
               : std::string();
}

// Decodes the sample as UTF-8, one character at a time. Malformed bytes count as a missing glyph,
// and an empty sample fits any font that has a character set.
bool HasGlyphs(FcPattern* font, std::string_view sample) {
    FcCharSet* glyphs = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &glyphs) != FcResultMatch || glyphs == nullptr) {
        return false;
    }
    const auto* bytes = reinterpret_cast<const FcChar8*>(sample.data());
    int left = static_cast<int>(sample.size());
    while (left > 0) {
        FcChar32 c = 0;
        const int used = FcUtf8ToUcs4(bytes, &c, left);
        if (used <= 0 || !FcCharSetHasChar(glyphs, c)) {
            return false;
        }
        bytes += used;
        left -= used;
    }
    return true;
}

}  // namespace

FontLookup::FontLookup() : config_(FcInitLoadConfigAndFonts()) {}

FontLookup::FontLookup(const std::filesystem::path& configFile) : config_(FcConfigCreate()) {
    if (config_ != nullptr &&
        (FcConfigParseAndLoad(config_, reinterpret_cast<const FcChar8*>(configFile.c_str()),
                              FcTrue) == FcFalse ||
         FcConfigBuildFonts(config_) == FcFalse)) {
        FcConfigDestroy(config_);
        config_ = nullptr;
    }
}

FontLookup::~FontLookup() {
    if (config_ != nullptr) {
        FcConfigDestroy(config_);
    }
}

std::optional<FontFace> FontLookup::Find(std::string_view family, bool bold,
                                         std::string_view sample) const {
    if (config_ == nullptr) {
        return std::nullopt;
    }
    std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
    // A string_view need not end in a zero byte, which fontconfig expects.
    const std::string name(family);
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    // Both substitutions must precede the sort: they apply the configuration's aliases and fill in
    // the values left open.
    FcConfigSubstitute(config_, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    // Every font, best match first: the family asked for leads when it is
    // installed, and the first with all the glyphs is taken.
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcFontSet, FontSetDeleter> fonts(
        FcFontSort(config_, pattern.get(), FcFalse, nullptr, &result));
    if (!fonts) {
        return std::nullopt;
    }
    for (int i = 0; i < fonts->nfont; ++i) {
        FcPattern* font = fonts->fonts[i];
        const std::string file = Text(font, FC_FILE);
        FcBool scalable = FcFalse;
        if (file.empty() || !HasGlyphs(font, sample) ||
            FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) != FcResultMatch || !scalable) {
            continue;
        }
        // Stays 0, the file's first face, if the pattern names no index.
        int index = 0;
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        return FontFace{file, index, Text(font, FC_FAMILY)};
    }
    return std::nullopt;
}

}  // namespace engine::sdlrender
