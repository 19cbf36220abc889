/*
 * Builds animation clip names from pages counted from 0.
 */
#include "navigation/PageClips.h"

namespace game {

std::string PageClips::Of(std::int32_t page) const {
    return "Page" + std::to_string(page + 1) + std::string(action) + "Animation";
}

std::vector<std::string> PageClips::For(std::size_t pages) const {
    std::vector<std::string> clips;
    // With firstPage 1 and three pages this names Page2 and Page3; with one page, nothing.
    for (std::size_t k = firstPage; k < pages; ++k) {
        clips.push_back(Of(static_cast<std::int32_t>(k)));
    }
    return clips;
}

}  // namespace game
