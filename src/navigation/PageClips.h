#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The clips that slide the category table's pages for one action (the
// photo, the replay, the restart): one clip per page, named after the page
// counted from 1, "Page3FotoAnimation" for page 2 of "Foto".
struct PageClips {
    std::string_view action;
    // Pages before this one have no clip for the action.
    std::size_t firstPage = 0;

    // The clip of page `page` (from 0).
    std::string Of(std::int32_t page) const;
    // Every clip of the action for a table of `pages` pages.
    std::vector<std::string> For(std::size_t pages) const;
};

}  // namespace game
