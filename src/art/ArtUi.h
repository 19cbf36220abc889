#pragma once

// The salon's controls and tools. Their pictures are SVG files in the art
// folder (assets/art), named here; only the tiles, which come in many sizes
// and colours, are written in code. Each picture is rasterised at the size
// it is shown.

#include <string>
#include <string_view>

#include "platform/core/Color.h"
#include "salon/Categories.h"

namespace content {

using game::Category;
std::string CategoryIconFile(Category category);  // 200 x 200

// A rounded tile (w x h) with a border: category buttons, item buttons,
// panels.
std::string TileSvg(int w, int h, engine::Color fill, engine::Color border, int radius = 36);
// Pictures of the pick lists and panels.
inline constexpr std::string_view kSwatchFile = "ui/swatch.svg";  // white, tinted by the button
inline constexpr std::string_view kShadeFile = "ui/shade.svg";    // the ring around a pick
inline constexpr std::string_view kTileShadeFile = "ui/tile-shade.svg";    // around a picked tile
inline constexpr std::string_view kVideoBadgeFile = "ui/video-badge.svg";  // a video-locked item
inline constexpr std::string_view kArrowUpFile = "ui/arrow-up.svg";        // paging
inline constexpr std::string_view kArrowDownFile = "ui/arrow-down.svg";
inline constexpr std::string_view kGameTileFile = "ui/game-tile.svg";  // a more-games slot
// A more-games slot while the feed cannot be reached.
inline constexpr std::string_view kGameTileOfflineFile = "ui/game-tile-offline.svg";

enum class Icon {
    Menu,
    Home,
    Sound,
    NoSound,  // the bar drawn over the sound icon
    Remove,
    Replay,
    Photo,
    Camera,
    Back,
    Frames,
    Rate,
    Play,
    MoreGames,
    Exit,
    Close,
    Skip,
    Undo,      // a curved arrow back
    GrownUps,  // a pale "i": the grown-ups' info
};
// A round button with its icon, in the colour it always has.
std::string IconFile(Icon icon);  // 120 x 120

// The drag tools, each drawn with its tip at the top centre of its box.
inline constexpr std::string_view kBrushHandleFile = "tools/brush-handle.svg";  // 80 x 300
std::string BrushTipFile(Category category);                                    // 80 x 90
inline constexpr std::string_view kLipstickFile = "tools/lipstick.svg";         // 80 x 240
// The small brush or lipstick standing on a category button (its up and
// down clips move it).
inline constexpr std::string_view kButtonBrushFile = "tools/button-brush.svg";  // 60 x 160
inline constexpr std::string_view kButtonLipstickFile = "tools/button-lipstick.svg";
// The tutorial hand.
inline constexpr std::string_view kHandFile = "tools/hand.svg";  // 120 x 140
// A decorative frame for the finish page's photo (style 1..4).
std::string FrameFile(int style);  // 1000 x 1200

}  // namespace content
