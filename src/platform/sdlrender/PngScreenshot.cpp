/*
 * Saves a texture as a PNG by wrapping its pixels in a temporary SDL surface; an empty picture or
 * a failing SDL step gives one log line and false.
 */
#include "platform/sdlrender/PngScreenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/core/PixelBuffer.h"

namespace engine::sdlrender {

bool SavePng(const Texture& picture, const std::filesystem::path& file, Log& log) {
    PixelBuffer rows = picture.ToPixelBuffer();
    if (rows.empty()) {
        log.Write("Screenshot " + file.string() + ": the picture is empty");
        return false;
    }
    // The surface points into `rows` without copying, so the buffer must outlive it; a row is
    // width * 4 bytes.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rows.rgba.data(), rows.width, rows.height,
                                                        32, rows.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (s == nullptr) {
        log.Write(std::string("Screenshot ") + file.string() + ": " + SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(s, file.c_str()) == 0;
    SDL_FreeSurface(s);
    if (!ok) {
        log.Write("Screenshot " + file.string() + " could not be written: " + IMG_GetError());
    }
    return ok;
}

}  // namespace engine::sdlrender
