#pragma once

// The salon's controls and tools, drawn in code: each function returns a
// whole SVG document in a square or stated box, to be rasterised at the size
// it is shown.

#include <string>
#include <string_view>

#include "platform/Color.h"

namespace content {

// The fifteen categories of the table, for their button icons and labels.
enum class Category {
    Skintone,
    Eyebrows,
    Blush,
    Iris,
    Eyelashes,
    Fard,
    Lipstick,
    Eyeliner,
    Earrings,
    Crowns,
    Glitter,
    Gloss,
    Hair,
    Stickers,
    Stones,
};
std::string CategoryIconSvg(Category category);  // 200 x 200
std::string_view CategoryLabel(Category category);

// A rounded tile (w x h) with a border: category buttons, item buttons,
// panels.
std::string TileSvg(int w, int h, engine::Color fill, engine::Color border, int radius = 36);
// A soft round colour swatch in white (tinted by the button's colour).
// A more-games slot before its picture comes: a tile with a play mark.
std::string GameTileSvg();  // 340 x 340
std::string SwatchSvg();    // 100 x 100
// The selection mark around a picked button.
std::string ShadeSvg();  // 100 x 100
// The lock badge of a video-locked item: a play sign on a ribbon.
std::string VideoBadgeSvg();  // 100 x 100
// Paging arrows of the pick list: up or down.
std::string ArrowSvg(bool up);  // 100 x 100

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
};
// A round button with an icon.
std::string IconButtonSvg(Icon icon, engine::Color fill);  // 120 x 120

// The drag tools, each drawn with its tip at the top centre of its box.
std::string BrushHandleSvg();                // 80 x 300
std::string BrushTipSvg(Category category);  // 80 x 90
std::string LipstickSvg();                   // 80 x 240
// The small brush standing on a category button (its up and down clips move it).
std::string ButtonBrushSvg(bool lipstick);  // 60 x 160
// The tutorial hand.
std::string HandSvg();  // 120 x 140
// A decorative frame for the finish page's photo (style 1..4).
std::string FrameSvg(int style);  // 1000 x 1200

}  // namespace content
