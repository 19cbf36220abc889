#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::sdlrender {

// How a text stands in its box: the size it is drawn at, its lines, and
// whether they fit.
struct TextLayout {
    int pixels = 0;
    std::vector<std::string> lines;
    int width = 0;   // the widest line
    int height = 0;  // every line, one line skip each
    bool fits = false;
};

// What the layout asks of a font: a line's width at a size, and the
// distance from one line to the next.
struct TextMeasure {
    std::function<int(int pixels, const std::string& line)> width;
    std::function<int(int pixels)> lineSkip;
};

// The smallest a text is shrunk to so that it fits: this share of its own
// size. Below that it would be too small to read, and it is drawn at this
// size whether it fits or not.
inline constexpr double kLeastTextScale = 0.5;

// Lays out `text` in a box `boxWidth` x `boxHeight`: at `pixels` if it fits,
// else at the largest size down to kLeastTextScale of it that does. Lines
// break at the text's own line breaks and at spaces, never inside a word (a
// no-break space holds its neighbours together); a word wider than the box
// makes the text smaller instead.
TextLayout FitText(std::string_view text, int pixels, int boxWidth, int boxHeight,
                   const TextMeasure& measure);

}  // namespace engine::sdlrender
