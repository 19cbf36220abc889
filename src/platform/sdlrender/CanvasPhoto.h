#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/Log.h"
#include "platform/sdlrender/SdlCanvas.h"
#include "platform/ui/DrawList.h"
#include "platform/world/Texture.h"

namespace engine {
class Scene;
}

namespace engine::sdlrender {

// A photo of the game, taken on the main thread at the end of a frame and
// drawn later on any thread: the scene's draw list laid out on the whole
// 1080 x 1920 canvas (whatever the window's size), without the ad network's
// overlays and the game's controls (DrawListBuilder::Purpose::Photo), holding
// its own copies of what it draws, so that the game may go on changing its
// pictures meanwhile.
//
// Pictures with a recipe (the art) are not copied: drawing the photo makes
// them at their size on the canvas, in full detail however small the screen
// drew them, and lets them go with it. Texts come as pictures made by the
// screen's canvas when the photo is taken: the font engine stays on the main
// thread.
class PhotoSnapshot {
  public:
    // `texts`: the canvas whose fonts draw the photo's texts (the screen's);
    // null leaves the texts out.
    static PhotoSnapshot Take(const Scene& scene, SdlCanvas* texts);

    // The photo, drawn by the software renderer on a target of its own.
    // Null and a log line when the target cannot be made.
    std::shared_ptr<Texture> Draw(Log& log, const SdlCanvas::Options& options) const;

    const DrawList& list() const { return list_; }

  private:
    // An item whose picture is made again at its canvas size when drawn.
    struct Remade {
        std::size_t item;
        std::shared_ptr<const PictureRecipe> recipe;
        int width, height;  // of the picture the screen drew
    };
    DrawList list_;
    std::vector<Remade> remade_;
};

// Takes a photo and draws it on the spot (the main-thread way).
std::shared_ptr<Texture> DrawCanvasPhoto(const Scene& scene, SdlCanvas* texts, Log& log,
                                         const SdlCanvas::Options& options);

// The photo made small (linear filtering), for the screen; null if either
// size is not positive.
std::shared_ptr<Texture> Thumbnail(const Texture& photo, int width, int height);

}  // namespace engine::sdlrender
