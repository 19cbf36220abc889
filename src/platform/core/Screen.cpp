/*
 * Fits the fixed-size canvas, centred, into a drawable of any size; the point conversions and the
 * hit test all read the rectangle that Letterboxed computes, so they agree on where the canvas
 * lies.
 */
#include <algorithm>
#include <cmath>

#include "platform/core/Input.h"

namespace engine {

Screen Screen::Letterboxed(int drawableWidth, int drawableHeight) {
    Screen s;
    s.width = std::max(drawableWidth, 0);
    s.height = std::max(drawableHeight, 0);
    const double scale = std::min(s.width / static_cast<double>(kCanvasWidth),
                                  s.height / static_cast<double>(kCanvasHeight));
    // Rounding may not push the canvas past the drawable, or the margins below would turn
    // negative.
    const int w = std::clamp(static_cast<int>(std::lround(kCanvasWidth * scale)), 0, s.width);
    const int h = std::clamp(static_cast<int>(std::lround(kCanvasHeight * scale)), 0, s.height);
    // Whole-pixel halving: a spare of 5 leaves 2 before the canvas and 3 after it.
    s.canvas = {static_cast<float>((s.width - w) / 2), static_cast<float>((s.height - h) / 2),
                static_cast<float>(w), static_cast<float>(h)};
    return s;
}

Vec2 Screen::CanvasToScreen(Vec2 p) const {
    return {canvas.x + p.x * canvas.width / kCanvasWidth,
            canvas.y + p.y * canvas.height / kCanvasHeight};
}

Vec2 Screen::ScreenToCanvas(Vec2 p) const {
    // An empty drawable has a zero-sized canvas; dividing by 1 keeps the result finite.
    const float w = canvas.width > 0 ? canvas.width : 1.0f;
    const float h = canvas.height > 0 ? canvas.height : 1.0f;
    return {(p.x - canvas.x) * kCanvasWidth / w, (p.y - canvas.y) * kCanvasHeight / h};
}

bool Screen::OnCanvas(Vec2 p) const {
    return p.x >= canvas.x && p.x <= canvas.x + canvas.width && p.y >= canvas.y &&
           p.y <= canvas.y + canvas.height;
}

}  // namespace engine
