/*
 * Makes a photo of a scene in two steps that may run on different threads. Take flattens the scene
 * into a draw list whose pictures are private copies, or blanks with a recipe noted beside them;
 * Draw fills the blanks in a copy of that list and paints it into a surface in memory. The blanks
 * are found by their index, so the list and the notes must change together. Thumbnail works apart
 * from both, on plain pixels.
 */
#include "platform/sdlrender/CanvasPhoto.h"

#include <SDL.h>

#include <cmath>
#include <unordered_map>

#include "platform/core/Input.h"

namespace engine::sdlrender {

namespace {

// The photo's own copy of a picture the game may change or let go after the
// photo is taken. A picture whose pixels were let go is made for the copy
// and let go again.
std::shared_ptr<Texture> CopyOf(Texture& texture) {
    // Asked before pixels32(), which may bring released pixels back; asked after it, the answer
    // would no longer say whether to release them.
    const bool resident = texture.resident();
    auto copy = Texture::Create(texture.width(), texture.height());
    copy->SetPixels32(texture.pixels32());
    copy->SetShownRect(texture.shownRect());
    copy->SetFilterMode(texture.filterMode());
    copy->Apply();
    if (!resident) {
        texture.ReleasePixels();
    }
    return copy;
}

// A rectangle of a picture's texels at another size of the same picture.
RectInt Rescaled(RectInt r, int fromW, int fromH, int toW, int toH) {
    const float kx = toW / static_cast<float>(fromW), ky = toH / static_cast<float>(fromH);
    // Edges are rounded, not sizes, so parts that touch still touch. From 100 to 150 wide, x 3 and
    // w 3 give edges 5 and 9, where a neighbour at x 6 starts; a rounded width of 5 would overlap
    // it.
    const int x0 = static_cast<int>(std::lround(r.x * kx));
    const int y0 = static_cast<int>(std::lround(r.y * ky));
    const int x1 = static_cast<int>(std::lround((r.x + r.w) * kx));
    const int y1 = static_cast<int>(std::lround((r.y + r.h) * ky));
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

PhotoSnapshot PhotoSnapshot::Take(const Scene& scene, SdlCanvas* texts) {
    PhotoSnapshot shot;
    DrawListBuilder builder;
    builder.Build(scene, Screen::Letterboxed(Screen::kCanvasWidth, Screen::kCanvasHeight),
                  shot.list_, DrawListBuilder::Purpose::Photo);
    std::unordered_map<const Texture*, std::shared_ptr<Texture>> copies;
    std::vector<DrawItem> items;
    items.reserve(shot.list_.items.size());
    for (DrawItem& item : shot.list_.items) {
        if (item.kind == DrawItem::Kind::Text) {
            if (texts != nullptr) {
                DrawItem picture = texts->TextAsPicture(item);
                if (picture.texture) {
                    items.push_back(std::move(picture));
                }
            }
            continue;
        }
        if (item.texture && item.texture->recipe()) {
            // The index is the place this item takes in the new list just below, not its place in
            // the builder's: after one dropped text, the second item is noted as 0. The size is
            // kept because item.source counts texels of this texture.
            shot.remade_.push_back({items.size(), item.texture->recipe(), item.texture->width(),
                                    item.texture->height()});
            item.texture = nullptr;  // made when the photo is drawn
        } else if (item.texture) {
            std::shared_ptr<Texture>& copy = copies[item.texture.get()];
            if (!copy) {
                copy = CopyOf(*item.texture);
            }
            item.texture = copy;
        }
        items.push_back(std::move(item));
    }
    shot.list_.items = std::move(items);
    return shot;
}

std::shared_ptr<Texture> PhotoSnapshot::Draw(Log& log, const SdlCanvas::Options& options) const {
    DrawList list = list_;
    // Each picture made once, however many items draw it (the salon's stars).
    std::unordered_map<const PictureRecipe*, std::shared_ptr<Texture>> made;
    std::vector<std::size_t> unmade;
    for (const Remade& r : remade_) {
        std::shared_ptr<Texture>& picture = made[r.recipe.get()];
        if (!picture) {
            picture = r.recipe->MakeAtCanvasSize(log);
        }
        DrawItem& item = list.items[r.item];
        if (!picture) {
            // Only noted here: erasing now would shift the indices the remaining notes use.
            unmade.push_back(r.item);
            continue;
        }
        item.texture = picture;
        item.source = Rescaled(item.source, r.width, r.height, picture->width(), picture->height());
        if (item.cropWhenMade) {
            CropToShown(item);
        }
    }
    // A picture that could not be made (said in the log) is left out, not
    // drawn as a flat rectangle.
    for (auto it = unmade.rbegin(); it != unmade.rend(); ++it) {
        // Highest index first, as remade_ runs in rising order: with 2 and 5 to drop, erasing 2
        // first would move item 5 to 4.
        list.items.erase(list.items.begin() + static_cast<std::ptrdiff_t>(*it));
    }

    constexpr int w = Screen::kCanvasWidth, h = Screen::kCanvasHeight;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    std::shared_ptr<Texture> photo;
    if (renderer == nullptr) {
        log.Warn(std::string("The photo could not be drawn: ") + SDL_GetError());
    } else {
        // The canvas lives only in this block: its textures belong to the renderer and must go
        // before it is destroyed below.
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

std::shared_ptr<Texture> DrawCanvasPhoto(const Scene& scene, SdlCanvas* texts, Log& log,
                                         const SdlCanvas::Options& options) {
    return PhotoSnapshot::Take(scene, texts).Draw(log, options);
}

std::shared_ptr<Texture> Thumbnail(const Texture& photo, int width, int height) {
    if (width <= 0 || height <= 0 || photo.width() <= 0 || photo.height() <= 0) {
        return nullptr;
    }
    PixelBuffer from = photo.ToPixelBuffer();
    PixelBuffer to(width, height);
    // Both surfaces borrow the buffers' memory, so the buffers must outlive them, and freeing a
    // surface leaves the pixels in place.
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(
        from.rgba.data(), from.width, from.height, 32, from.width * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormatFrom(to.rgba.data(), to.width, to.height, 32,
                                                          to.width * 4, SDL_PIXELFORMAT_RGBA32);
    // The whole photo fills the whole target, so its shape is kept only if the caller's sizes
    // match: 1080 x 1920 fits 270 x 480, but is squashed at 270 x 270.
    const bool made =
        src != nullptr && dst != nullptr && SDL_SoftStretchLinear(src, nullptr, dst, nullptr) == 0;
    SDL_FreeSurface(src);
    SDL_FreeSurface(dst);
    if (!made) {
        return nullptr;
    }
    auto thumbnail = Texture::FromPixels(to);
    thumbnail->Apply();
    return thumbnail;
}

}  // namespace engine::sdlrender
