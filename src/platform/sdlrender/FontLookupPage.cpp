#include <system_error>

#include "platform/sdlrender/FontLookup.h"

// The page carries its one font, DejaVu Sans (regular and bold), in its data
// at the folder where Debian keeps it (the web build packs it from there).
// There is no font service to ask: every family asked for is answered with
// it, as fontconfig answers a family it lacks with the best it has.

namespace engine::sdlrender {

namespace {
constexpr const char* kFolder = "/usr/share/fonts/truetype/dejavu/";
constexpr const char* kFamily = "DejaVu Sans";
}  // namespace

FontLookup::FontLookup() = default;

FontLookup::FontLookup(const std::filesystem::path&) {}

FontLookup::~FontLookup() = default;

std::optional<FontFace> FontLookup::Find(std::string_view, bool bold, std::string_view) const {
    const std::filesystem::path file =
        std::filesystem::path(kFolder) / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        return std::nullopt;
    }
    return FontFace{file, 0, kFamily};
}

}  // namespace engine::sdlrender
