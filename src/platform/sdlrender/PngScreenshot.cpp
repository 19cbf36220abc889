#include "platform/sdlrender/PngScreenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/core/AtomicFile.h"
#include "platform/core/PixelBuffer.h"
#include "platform/core/Printable.h"

namespace engine::sdlrender {

bool SavePng(const Texture& picture, const std::filesystem::path& file, Log& log) {
    PixelBuffer rows = picture.ToPixelBuffer();
    if (rows.empty()) {
        log.Write("Screenshot " + Printable(file.string()) + ": the picture is empty");
        return false;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rows.rgba.data(), rows.width, rows.height,
                                                        32, rows.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (s == nullptr) {
        log.Write("Screenshot " + Printable(file.string()) + ": " + Printable(SDL_GetError()));
        return false;
    }
    // Opened by us, without blocking and only as a regular or new file: a
    // FIFO under the name would hold the program forever.
    std::string why;
    const int fd = AtomicFile::OpenForWriting(file, 0644, why);
    std::FILE* stream = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (fd >= 0 && stream == nullptr) {
        ::close(fd);
        why = "cannot write " + Printable(file.string());
    }
    SDL_RWops* rw = stream != nullptr ? SDL_RWFromFP(stream, SDL_TRUE) : nullptr;
    if (stream != nullptr && rw == nullptr) {
        std::fclose(stream);
        why = SDL_GetError();
    }
    const bool ok = rw != nullptr && IMG_SavePNG_RW(s, rw, 1) == 0;
    SDL_FreeSurface(s);
    if (!ok) {
        log.Write("Screenshot " + Printable(file.string()) +
                  " could not be written: " + (rw != nullptr ? Printable(IMG_GetError()) : why));
    }
    return ok;
}

}  // namespace engine::sdlrender
