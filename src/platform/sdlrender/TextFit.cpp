/*
 * Breaks a text into lines greedily for one font size, and searches for the largest size whose
 * lines fit a box. FitText lays the whole text out again at each size it tries, because the line
 * breaks move with the size. Widths and line distances come from the two TextMeasure callbacks, so
 * the result is as good as what they return.
 */
#include "platform/sdlrender/TextFit.h"

#include <algorithm>
#include <cmath>

namespace engine::sdlrender {

namespace {

// Greedy lines at one size: as many words on a line as its width allows.
TextLayout LayOut(std::string_view text, int pixels, int boxWidth, int boxHeight,
                  const TextMeasure& measure) {
    TextLayout layout;
    layout.pixels = pixels;
    bool wordsFit = true;
    std::string_view rest = text;
    while (true) {
        const std::size_t end = rest.find('\n');
        const std::string_view paragraph = rest.substr(0, end);
        std::string line;
        std::string_view words = paragraph;
        while (!words.empty()) {
            const std::size_t space = words.find(' ');
            const std::string_view word = words.substr(0, space);
            words = space == std::string_view::npos ? std::string_view() : words.substr(space + 1);
            if (word.empty()) {
                continue;  // runs of spaces
            }
            const std::string longer =
                line.empty() ? std::string(word) : line + ' ' + std::string(word);
            // An empty line takes its word whatever the width, so a word wider than the box leaves
            // no blank line before it.
            if (line.empty() || measure.width(pixels, longer) <= boxWidth) {
                line = longer;
            } else {
                layout.lines.push_back(std::move(line));
                line = std::string(word);
            }
            wordsFit = wordsFit && measure.width(pixels, std::string(word)) <= boxWidth;
        }
        // Pushed even when empty: "a\n\nb" gives three lines and an empty text gives one, each
        // counted in the height.
        layout.lines.push_back(std::move(line));
        if (end == std::string_view::npos) {
            break;
        }
        rest = rest.substr(end + 1);
    }
    for (const std::string& line : layout.lines) {
        layout.width = std::max(layout.width, line.empty() ? 0 : measure.width(pixels, line));
    }
    layout.height = static_cast<int>(layout.lines.size()) * measure.lineSkip(pixels);
    layout.fits = wordsFit && layout.width <= boxWidth && layout.height <= boxHeight;
    return layout;
}

}  // namespace

TextLayout FitText(std::string_view text, int pixels, int boxWidth, int boxHeight,
                   const TextMeasure& measure) {
    // Rounded up so the least size is never under the share: 15 pixels gives 7.5, so 8.
    const int least = std::max(1, static_cast<int>(std::ceil(pixels * kLeastTextScale)));
    // The largest size that fits: sizes only shrink a text, so a search
    // between the least and the asked-for size finds it.
    TextLayout best = LayOut(text, pixels, boxWidth, boxHeight, measure);
    if (best.fits || least >= pixels) {
        return best;
    }
    TextLayout smallest = LayOut(text, least, boxWidth, boxHeight, measure);
    if (!smallest.fits) {
        return smallest;
    }
    int low = least, high = pixels;  // fits at low, not at high
    best = std::move(smallest);
    // With 20 asked for, least 10 and 16 the largest that fits, it tries 15 (fits), 17 (does not)
    // and 16 (fits); then low and high are neighbours and best holds the layout at low.
    while (high - low > 1) {
        const int mid = low + (high - low) / 2;
        TextLayout at = LayOut(text, mid, boxWidth, boxHeight, measure);
        if (at.fits) {
            low = mid;
            best = std::move(at);
        } else {
            high = mid;
        }
    }
    return best;
}

}  // namespace engine::sdlrender
