/*
 * Keeps a picture's pixels in memory and tracks which part of them the renderer must fetch. Writes
 * grow changed_, Apply() moves that into pending_, and TakePendingUpload() hands it over and
 * clears it. Reads and writes reach the pixels through Pixels(), which runs the maker first if
 * they are not resident. MarkChanged() is where a write drops everything that described the old
 * picture: maker, recipe, direct pixels and block map.
 */
#include "platform/world/Texture.h"

#include <algorithm>
#include <cassert>

namespace engine {

std::shared_ptr<Texture> Texture::Create(int width, int height) {
    return std::make_shared<Texture>(width, height);
}

// Rows are mirrored: in an image 4 high, texture row 0 comes from image row 3.
std::shared_ptr<Texture> Texture::FromPixels(const PixelBuffer& image) {
    auto tex = Create(image.width, image.height);
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* row = image.At(0, image.height - 1 - y);
        for (int x = 0; x < image.width; ++x) {
            tex->pixels_[static_cast<std::size_t>(y) * image.width + x] =
                Color32{row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]};
        }
    }
    // Counts as a write not applied yet, so ReleasePixels() refuses until Apply() is called.
    tex->changed_ = {0, 0, tex->width_, tex->height_};
    return tex;
}

// Starts at 0 x 0 so that no pixel memory is allocated, then sets the real size. The maker must be
// callable, since the first Pixels() call runs it.
std::shared_ptr<Texture> Texture::Made(int width, int height, Maker maker) {
    auto tex = Create(0, 0);
    tex->width_ = std::max(width, 0);
    tex->height_ = std::max(height, 0);
    tex->pending_ = tex->shown_ = {0, 0, tex->width_, tex->height_};
    tex->maker_ = std::move(maker);
    tex->resident_ = false;
    return tex;
}

Texture::Texture(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * height_),
      // A new texture's first upload is whole.
      pending_{0, 0, width_, height_},
      shown_{0, 0, width_, height_} {}

std::vector<Color32>& Texture::Pixels() const {
    if (!resident_) {
        // Set before the maker runs: its own writes come back through Pixels() and would otherwise
        // start the maker again.
        resident_ = true;
        pixels_.assign(static_cast<std::size_t>(width_) * height_, Color32{});
        // The same pixels as before: nothing new is due, and the shown part
        // stays what it was.
        auto& self = const_cast<Texture&>(*this);
        const RectInt changed = changed_, pending = pending_, shown = shown_;
        // While this is set, MarkChanged() leaves maker_ alone, which must not be destroyed during
        // its own call.
        self.making_ = true;
        maker_(self);
        self.making_ = false;
        self.changed_ = changed;
        self.pending_ = pending;
        self.shown_ = shown;
    }
    return pixels_;
}

// The size, shown part and block map survive a release. Pointers and spans taken earlier from the
// pixels do not.
bool Texture::ReleasePixels() {
    // What is due for upload is made again as it was; what was written and
    // not applied yet would be lost.
    if (!maker_ || !resident_ || !changed_.empty()) {
        return false;
    }
    std::vector<Color32>().swap(pixels_);  // the memory itself goes
    resident_ = false;
    return true;
}

Color32 Texture::GetPixel32(int x, int y) const {
    // An empty texture has no texel to clamp to: the upper bound would be -1, below the lower one.
    if (width_ == 0 || height_ == 0) {
        return {};
    }
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return Pixels()[static_cast<std::size_t>(y) * width_ + x];
}

Color Texture::GetPixel(int x, int y) const {
    return Color::From(GetPixel32(x, y));
}

void Texture::SetPixel32(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    Pixels()[static_cast<std::size_t>(y) * width_ + x] = c;
    MarkChanged({x, y, 1, 1});
    // A transparent write leaves the shown part as it is; erasing never shrinks it.
    if (c.a > 0) {
        shown_ = shown_.Union({x, y, 1, 1});
    }
}

void Texture::SetPixel(int x, int y, Color c) {
    SetPixel32(x, y, c.To32());
}

std::vector<Color> Texture::GetPixels() const {
    std::vector<Color> out(Pixels().size());
    std::transform(Pixels().begin(), Pixels().end(), out.begin(), Color::From);
    return out;
}

void Texture::SetPixels(std::span<const Color> pixels) {
    assert(pixels.size() == Pixels().size());
    // Where asserts are compiled out, a short span fills only the first texels and the rest keep
    // their values.
    const std::size_t n = std::min(pixels.size(), Pixels().size());
    for (std::size_t i = 0; i < n; ++i) {
        Pixels()[i] = pixels[i].To32();
    }
    MarkChanged({0, 0, width_, height_});
    shown_ = {0, 0, width_, height_};
}

void Texture::SetPixels32(std::span<const Color32> pixels) {
    assert(pixels.size() == Pixels().size());
    std::copy_n(pixels.begin(), std::min(pixels.size(), Pixels().size()), Pixels().begin());
    MarkChanged({0, 0, width_, height_});
    // Alpha is not looked at here; ShowOnlyDrawnTexels() can narrow the part afterwards.
    shown_ = {0, 0, width_, height_};
}

void Texture::SetPixels32(RectInt rect, std::span<const Color32> block) {
    assert(block.size() >= static_cast<std::size_t>(rect.area()));
    for (int row = 0; row < rect.h; ++row) {
        const int y = rect.y + row;
        if (y < 0 || y >= height_) {
            continue;
        }
        for (int col = 0; col < rect.w; ++col) {
            const int x = rect.x + col;
            if (x >= 0 && x < width_) {
                // The block is indexed by its own width, so clipping keeps it aligned: with rect.x
                // = -1, column 0 is skipped and column 1 lands at x = 0.
                Pixels()[static_cast<std::size_t>(y) * width_ + x] =
                    block[static_cast<std::size_t>(row) * rect.w + col];
            }
        }
    }
    MarkChanged(rect);
    shown_ = shown_.Union(rect.Intersect({0, 0, width_, height_}));
}

void Texture::SetShownRect(RectInt rect) {
    shown_ = rect.Intersect({0, 0, width_, height_});
}

void Texture::ShowOnlyDrawnTexels() {
    const std::span<const Color32> pixels = Pixels();
    // An inverted box: if no texel is drawn on, x1 stays below x0 and the shown part becomes
    // empty.
    int x0 = width_, y0 = height_, x1 = -1, y1 = -1;
    const int columns = blockColumns();
    // Rounded up, so a height of 100 gives 4 rows, the last one 4 texels high.
    const int rows = (height_ + kBlock - 1) / kBlock;
    // Per block: whether it holds a texel drawn on, and one not opaque.
    std::vector<std::uint8_t> drawn(static_cast<std::size_t>(columns) * rows);
    std::vector<std::uint8_t> seeThrough(drawn.size());
    for (int y = 0; y < height_; ++y) {
        const Color32* row = pixels.data() + static_cast<std::size_t>(y) * width_;
        const std::size_t blockRow = static_cast<std::size_t>(y / kBlock) * columns;
        for (int x = 0; x < width_; ++x) {
            const std::uint8_t a = row[x].a;
            const std::size_t b = blockRow + static_cast<std::size_t>(x / kBlock);
            drawn[b] |= a != 0;
            seeThrough[b] |= a != 255;
            if (a != 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    SetShownRect(x1 < x0 ? RectInt{} : RectInt{x0, y0, x1 - x0 + 1, y1 - y0 + 1});
    blocks_.resize(drawn.size());
    for (std::size_t b = 0; b < drawn.size(); ++b) {
        // One transparent or half-transparent texel among opaque ones is enough to make a block
        // Mixed.
        blocks_[b] = !drawn[b] ? Block::Empty : seeThrough[b] ? Block::Mixed : Block::Opaque;
    }
}

// False can also mean unknown: the map may be missing, or the rectangle may touch a Mixed block
// whose other texels spoil it.
bool Texture::OpaqueIn(RectInt rect) const {
    rect = rect.Intersect({0, 0, width_, height_});
    if (blocks_.empty() || rect.empty()) {
        return false;
    }
    const int columns = blockColumns();
    // The -1 keeps to the last texel inside: y = 0 with a height of 32 checks block row 0 only.
    for (int by = rect.y / kBlock; by <= (rect.y + rect.h - 1) / kBlock; ++by) {
        for (int bx = rect.x / kBlock; bx <= (rect.x + rect.w - 1) / kBlock; ++bx) {
            if (blocks_[static_cast<std::size_t>(by) * columns + bx] != Block::Opaque) {
                return false;
            }
        }
    }
    return true;
}

void Texture::MarkChanged(RectInt rect) {
    // Clip to the texture.
    const int x0 = std::max(rect.x, 0), y0 = std::max(rect.y, 0);
    const int x1 = std::min(rect.x + rect.w, width_), y1 = std::min(rect.y + rect.h, height_);
    if (x1 > x0 && y1 > y0) {
        // The union is one bounding box, so two distant writes also make the texels between them
        // due.
        changed_ = changed_.Union({x0, y0, x1 - x0, y1 - y0});
        if (!making_ && maker_) {
            // Must come before the maker is dropped, as released pixels could not be made without
            // it.
            Pixels();     // what was not written is as it was made
            maker_ = {};  // written to: its maker no longer makes these pixels
        }
        if (!making_) {
            direct_.reset();  // nor its direct pixels
            recipe_.reset();  // nor does its recipe
            blocks_.clear();  // nor its map of blocks
        }
    }
}

void Texture::Apply() {
    // Joined rather than replaced, so several Apply() calls before an upload lose nothing.
    pending_ = pending_.Union(changed_);
    changed_ = {};
}

// The caller must upload what it takes, because the texture no longer remembers it.
RectInt Texture::TakePendingUpload() {
    const RectInt out = pending_;
    pending_ = {};
    return out;
}

// The reverse of FromPixels(), flipping the rows back; released pixels are made again for it.
PixelBuffer Texture::ToPixelBuffer() const {
    PixelBuffer out(width_, height_);
    for (int y = 0; y < height_; ++y) {
        std::uint8_t* row = out.At(0, height_ - 1 - y);
        for (int x = 0; x < width_; ++x) {
            const Color32 c = Pixels()[static_cast<std::size_t>(y) * width_ + x];
            row[x * 4] = c.r;
            row[x * 4 + 1] = c.g;
            row[x * 4 + 2] = c.b;
            row[x * 4 + 3] = c.a;
        }
    }
    return out;
}

}  // namespace engine
