#pragma once

#include <string>
#include <vector>

#include "platform/media/PreparedPictures.h"

namespace engine::web {

// The page's art drawn by its build (salon-prepare-art) for a few canvas
// heights: beside the page, pictures/<height>.json (the index) and
// pictures/<height>.pack (the PNG files). A screen takes the smallest height
// at or above its own (HeightFor), so pictures stay sharp: the renderer
// scales them down. The pack arrives and is decoded in a worker of the
// page's, picture after picture in the order the scenes ask for them, while
// the game runs; a picture's pixels are taken (copied once into the program)
// when it is first drawn or read. A picture that the index lacks is
// rasterised by the caller; one whose pack cannot arrive is drawn from its
// document then.
class PreparedPicturesPage final : public PreparedPictures {
  public:
    // `heights`: the canvas heights the build prepared, in any order.
    PreparedPicturesPage(std::vector<int> heights, Log& log);

    float PictureScale(float canvasScale) override;
    std::shared_ptr<Texture> Find(std::string_view svg, int w, int h, Log& log) override;

  private:
    std::vector<int> heights_;
    Log& log_;
    int height_ = 0;         // the one in use, chosen with the screen
    double lastBreath_ = 0;  // when the browser last had the page's thread (ms)
};

}  // namespace engine::web
