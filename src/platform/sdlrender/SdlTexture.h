#pragma once

#include <memory>

struct SDL_Texture;

namespace engine {

// An SDL texture that is destroyed with its holder; the renderer that made
// it must outlive it.
struct SdlTextureDeleter {
    void operator()(SDL_Texture* texture) const;
};
using SdlTexture = std::unique_ptr<SDL_Texture, SdlTextureDeleter>;

}  // namespace engine
