#pragma once

#include <memory>

#include "platform/core/Log.h"
#include "platform/sdlrender/SdlCanvas.h"
#include "platform/world/Texture.h"

namespace engine {
class Scene;
}

namespace engine::sdlrender {

// The scene's picture for a photo: its draw list laid out on the whole
// 1080 x 1920 canvas (whatever the window's size), without the ad network's
// overlays, drawn by the software renderer into an off-screen target of its
// own. Null and a log line if the target cannot be made.
std::shared_ptr<Texture> DrawCanvasPhoto(const Scene& scene, Log& log,
                                         const SdlCanvas::Options& options);

}  // namespace engine::sdlrender
