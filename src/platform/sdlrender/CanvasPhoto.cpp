#include "platform/sdlrender/CanvasPhoto.h"

#include <SDL.h>

#include "platform/core/Input.h"
#include "platform/ui/DrawList.h"

namespace engine::sdlrender {

std::shared_ptr<Texture> DrawCanvasPhoto(const Scene& scene, Log& log,
                                         const SdlCanvas::Options& options) {
    constexpr int w = Screen::kCanvasWidth, h = Screen::kCanvasHeight;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    std::shared_ptr<Texture> photo;
    if (renderer == nullptr) {
        log.Warn(std::string("The photo could not be drawn: ") + SDL_GetError());
    } else {
        DrawListBuilder builder;
        DrawList list;
        builder.Build(scene, Screen::Letterboxed(w, h), list, DrawListBuilder::AdOverlays::Leave);
        SdlCanvas canvas(renderer, log, options);
        canvas.Draw(list);
        photo = canvas.Read({0, 0, w, h});
    }
    if (renderer != nullptr) {
        SDL_DestroyRenderer(renderer);
    }
    if (surface != nullptr) {
        SDL_FreeSurface(surface);
    }
    return photo;
}

}  // namespace engine::sdlrender
