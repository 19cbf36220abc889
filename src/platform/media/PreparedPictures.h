#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"
#include "platform/world/Texture.h"

namespace engine {

// Pictures drawn before the program runs, found by their SVG document and
// size: the page's build draws its art with the desktop's rasteriser for a
// few screen sizes, so the page decodes pictures instead of drawing them. A
// backend that has some provides this service; without it every picture is
// rasterised as it is asked for.
class PreparedPictures {
  public:
    virtual ~PreparedPictures() = default;

    // The scale the pictures are drawn at on a screen of `canvasScale`
    // (screen pixels per canvas pixel): the prepared size at or above it.
    virtual float PictureScale(float canvasScale) = 0;
    // The picture of `svg` at exactly w x h pixels (straight alpha, rows from
    // the bottom, only the drawn texels shown, applied), or null when none
    // was prepared: the caller rasterises it then.
    virtual std::shared_ptr<Texture> Find(std::string_view svg, int w, int h, Log& log) = 0;
    // Told of each picture the caller rasterised because none was found.
    virtual void Rasterised(std::string_view svg, int w, int h, const Texture& picture) {
        (void)svg, (void)w, (void)h, (void)picture;
    }

    // The name a prepared picture is kept under: 16 hex digits from the
    // document's bytes and the size.
    static std::string Key(std::string_view svg, int w, int h);
    // Of the canvas heights pictures were prepared for, the one a canvas
    // `canvasHeight` pixels high takes: the smallest at or above it, so that
    // pictures are scaled down, never up, or else the largest; 0 when there
    // are none. `heights` in any order.
    static int HeightFor(std::vector<int> heights, int canvasHeight);
};

}  // namespace engine
