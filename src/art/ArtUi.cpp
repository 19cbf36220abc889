/*
 * Names the art files of the controls and tools, and writes the one picture made in code, the
 * tile. The file functions build paths relative to the art folder without checking that the file
 * exists; Art::File puts the folder in front and deals with a missing one.
 */
#include "art/ArtUi.h"

#include "art/Art.h"

namespace content {

namespace {

using engine::Color;

std::string Doc(int w, int h, const std::string& body) {
    return SvgDocument({0, 0, static_cast<float>(w), static_cast<float>(h)}, body);
}

}  // namespace

std::string CategoryIconFile(Category category) {
    // The row's art name also builds the brush tip and face region paths, so changing it means
    // renaming those files too.
    return "icons/category-" + std::string(game::RowOf(category).art) + ".svg";
}

std::string TileSvg(int w, int h, Color fill, Color border, int radius) {
    SvgText s;
    s << "<defs><linearGradient id='t' x1='0' y1='0' x2='0' y2='1'><stop offset='0' stop-color='"
      << Shade(fill, 0.35f) << "'/><stop offset='1' stop-color='" << fill
      << "'/></linearGradient></defs>";
    // The shadow is drawn first and 5 px lower, so the tile covers all but its foot. With h = 200
    // it ends at 197, while the tile ends at 192 and its border, 3 px outside the edge, at 195. w
    // must be more than 10 and h more than 12.
    s << "<rect x='5' y='9' width='" << w - 10 << "' height='" << h - 12 << "' rx='" << radius
      << "' fill='" << Shade(border, -0.25f) << "' opacity='0.35'/>";
    s << "<rect x='5' y='4' width='" << w - 10 << "' height='" << h - 12 << "' rx='" << radius
      << "' fill='url(#t)' stroke='" << border << "' stroke-width='6'/>";
    return Doc(w, h, s.str());
}

std::string IconFile(Icon icon) {
    switch (icon) {
        case Icon::Menu:
            return "buttons/menu.svg";
        case Icon::Home:
            return "buttons/home.svg";
        case Icon::Sound:
            return "buttons/sound.svg";
        case Icon::NoSound:
            return "buttons/no-sound.svg";
        case Icon::Remove:
            return "buttons/remove.svg";
        case Icon::Replay:
            return "buttons/replay.svg";
        case Icon::Photo:
            return "buttons/photo.svg";
        case Icon::Camera:
            return "buttons/camera.svg";
        case Icon::Back:
            return "buttons/back.svg";
        case Icon::Frames:
            return "buttons/frames.svg";
        case Icon::Rate:
            return "buttons/rate.svg";
        case Icon::Play:
            return "buttons/play.svg";
        case Icon::MoreGames:
            return "buttons/more-games.svg";
        case Icon::Exit:
            return "buttons/exit.svg";
        case Icon::Close:
            return "buttons/close.svg";
        case Icon::Skip:
            return "buttons/skip.svg";
        case Icon::Undo:
            return "buttons/undo.svg";
        case Icon::GrownUps:
            return "buttons/grown-ups.svg";
    }
    // Reached only by a value outside the enum, since each icon has its case.
    return "";
}

std::string BrushTipFile(Category category) {
    return "tools/brush-tip-" + std::string(game::RowOf(category).art) + ".svg";
}

std::string FrameFile(int style) {
    return "frames/frame-" + std::to_string(style) + ".svg";
}

}  // namespace content
