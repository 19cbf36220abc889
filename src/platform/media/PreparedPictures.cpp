#include "platform/media/PreparedPictures.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace engine {

// FNV-1a (64 bits): the build and the page compute it with this same code,
// and a clash between two of a game's few hundred pictures is out of reach.
std::string PreparedPictures::Key(std::string_view svg, int w, int h) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    const auto mix = [&hash](unsigned char byte) {
        hash ^= byte;
        hash *= 0x100000001b3ull;
    };
    for (const char c : svg) {
        mix(static_cast<unsigned char>(c));
    }
    for (const int v : {w, h}) {
        for (int shift = 0; shift < 32; shift += 8) {
            mix(static_cast<unsigned char>((static_cast<std::uint32_t>(v) >> shift) & 0xFF));
        }
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

int PreparedPictures::HeightFor(std::vector<int> heights, int canvasHeight) {
    std::sort(heights.begin(), heights.end());
    const auto atOrAbove = std::lower_bound(heights.begin(), heights.end(), canvasHeight);
    if (atOrAbove != heights.end()) {
        return *atOrAbove;
    }
    return heights.empty() ? 0 : heights.back();
}

}  // namespace engine
