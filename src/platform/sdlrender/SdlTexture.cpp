/*
 * Hands a texture back to SDL when its SdlTexture holder ends.
 */
#include "platform/sdlrender/SdlTexture.h"

#include <SDL.h>

namespace engine {

void SdlTextureDeleter::operator()(SDL_Texture* texture) const {
    SDL_DestroyTexture(texture);
}

}  // namespace engine
