#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Log.h"
#include "platform/core/PixelBuffer.h"
#include "platform/core/Rect.h"

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp };

class Texture;

// What a picture is made from, to make it again at its size on the 1080 x
// 1920 canvas: the screen draws art at its own scale, a photo at the
// canvas's, however small the window. Immutable once made, and made from on
// any thread (a photo is drawn on a thread of its own).
class PictureRecipe {
  public:
    virtual ~PictureRecipe() = default;
    // The picture's size on the canvas, in pixels.
    virtual int canvasWidth() const = 0;
    virtual int canvasHeight() const = 0;
    // The picture at that size, its pixels in place; null when it cannot
    // be made (`log` says why).
    virtual std::shared_ptr<Texture> MakeAtCanvasSize(Log& log) const = 0;
};

// A CPU-side 32-bit RGBA texture (8 bits per channel, no mipmaps). Pixel
// (0, 0) is the bottom-left corner; index = y * width + x.
//
// Writes land in the CPU copy and grow the rectangle changed since the last
// Apply(). Apply() hands that rectangle to the renderer, which uploads only
// it (the first upload of a texture is always whole).
//
// A picture that can be made again (rasterised art) need not keep its CPU
// copy once the renderer has its own: given a maker, ReleasePixels() lets
// the pixels go and any later read or write makes them again first, the
// same pixels, with nothing new due for upload.
// Pixels that a backend sends to the GPU itself, without them passing
// through a texture's memory (the page's decoded pictures, its video
// element). A renderer on the GPU gives them the texture's copy; reading the
// texture's pixels still asks its maker.
class DirectPixels {
  public:
    virtual ~DirectPixels() = default;
    // Sent: the whole picture (width x height, rows from the top, straight
    // RGBA) went into the GPU texture bound now. NotYet: it is on its way
    // (the texture is not drawn until it comes, and no frame waits for it).
    // Cannot: the texture's own pixels go instead.
    enum class Outcome { Sent, NotYet, Cannot };
    virtual Outcome SendToBoundTexture(int width, int height) = 0;
};

class Texture {
  public:
    static std::shared_ptr<Texture> Create(int width, int height);
    // From an image (rows from the top), flipped into the texture's layout.
    static std::shared_ptr<Texture> FromPixels(const PixelBuffer& image);
    // One whose pixels are made (by `maker`, see SetMaker) only when first
    // read or uploaded: nothing is held until then.
    static std::shared_ptr<Texture> Made(int width, int height,
                                         std::function<void(Texture&)> maker);

    Texture(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    FilterMode filterMode() const { return filter_; }
    void SetFilterMode(FilterMode m) { filter_ = m; }
    WrapMode wrapMode() const { return wrap_; }
    void SetWrapMode(WrapMode m) { wrap_ = m; }
    // Drawn at another scale than its texels (a paint layer, painted in the
    // canvas's texels, shown at the screen's): the renderer keeps a copy at
    // the size it is drawn, made again only where its changed rectangles
    // fall, and draws that copy unscaled.
    bool displayCopy() const { return displayCopy_; }
    void SetDisplayCopy(bool on) { displayCopy_ = on; }

    // Makes the pixels when they were let go (see ReleasePixels), as they
    // were; a texture written to afterwards (any write that marks a change)
    // forgets its maker and keeps its pixels.
    using Maker = std::function<void(Texture&)>;
    void SetMaker(Maker maker) { maker_ = std::move(maker); }
    bool remakeable() const { return static_cast<bool>(maker_); }
    // Lets the CPU copy go if the texture has a maker and holds no write not
    // applied yet (what is due for upload is made again as it was); false
    // (kept) otherwise.
    bool ReleasePixels();
    bool resident() const { return resident_; }

    // What the picture can be made from at the canvas's size (see
    // PictureRecipe); null when nothing but its pixels says what it is. A
    // write forgets it, as it forgets the maker.
    void SetRecipe(std::shared_ptr<const PictureRecipe> recipe) { recipe_ = std::move(recipe); }
    const std::shared_ptr<const PictureRecipe>& recipe() const { return recipe_; }

    // Out-of-range coordinates are clamped on read and ignored on write.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    Color32 GetPixel32(int x, int y) const;
    void SetPixel32(int x, int y, Color32 c);

    std::vector<Color> GetPixels() const;
    void SetPixels(std::span<const Color> pixels);  // must hold width * height
    std::span<const Color32> pixels32() const { return Pixels(); }
    void SetPixels32(std::span<const Color32> pixels);
    // Writes a block of rows (bottom row first, `rect.w` pixels per row).
    void SetPixels32(RectInt rect, std::span<const Color32> block);
    // Direct access for fast loops; the caller reports what it changed.
    Color32* mutablePixels32() { return Pixels().data(); }
    void MarkChanged(RectInt rect);

    // The part that may hold a visible texel (alpha above 0): every texel
    // outside it is transparent, so a renderer draws only this part, and
    // nothing of a texture whose shown part is empty. Whole unless the owner
    // narrows it; the pixel writers above grow it by what they write, but a
    // fast loop on mutablePixels32() that narrowed it keeps it true itself.
    RectInt shownRect() const { return shown_; }
    void SetShownRect(RectInt rect);
    // Narrows the shown part to the box of the texels drawn on (alpha above
    // 0), so that a picture's transparent margins are never drawn, and maps
    // its blocks (below).
    void ShowOnlyDrawnTexels();

    // What the picture holds, block by block: kBlock x kBlock texels from
    // the bottom-left corner (those at the right and top edges cut short),
    // row after row. Mapped by ShowOnlyDrawnTexels and forgotten at the
    // next write; empty when not mapped. A drawer skips the empty blocks
    // and copies the opaque ones without blending.
    enum class Block : std::uint8_t { Empty, Opaque, Mixed };
    static constexpr int kBlock = 32;
    std::span<const Block> blocks() const { return blocks_; }
    int blockColumns() const { return (width_ + kBlock - 1) / kBlock; }
    // Whether every texel of `rect` is known to be opaque (from the blocks).
    bool OpaqueIn(RectInt rect) const;

    // "Upload": what changed since the last Apply() becomes due for the GPU.
    void Apply();
    RectInt changedSinceApply() const { return changed_; }

    // For renderers: the rectangle applied but not yet uploaded; taking it
    // clears it.
    RectInt TakePendingUpload();
    RectInt pendingUpload() const { return pending_; }

    PixelBuffer ToPixelBuffer() const;  // rows from the top

    // What a GPU renderer uploads instead of the pixels (null: the pixels).
    // A write to the pixels lets them go: the texture is its pixels again.
    const std::shared_ptr<DirectPixels>& directPixels() const { return direct_; }
    void SetDirectPixels(std::shared_ptr<DirectPixels> pixels) { direct_ = std::move(pixels); }
    // The direct pixels show something new (a video's next picture): the
    // whole texture is due for upload again.
    void DirectPixelsChanged() { pending_ = {0, 0, width_, height_}; }

  private:
    // The pixels, made again first if they were let go.
    std::vector<Color32>& Pixels() const;

    int width_;
    int height_;
    FilterMode filter_ = FilterMode::Bilinear;
    WrapMode wrap_ = WrapMode::Clamp;
    bool displayCopy_ = false;
    mutable std::vector<Color32> pixels_;
    mutable bool resident_ = true;
    bool making_ = false;  // the maker is at work
    Maker maker_;
    std::shared_ptr<const PictureRecipe> recipe_;
    std::shared_ptr<DirectPixels> direct_;
    RectInt changed_{};
    RectInt pending_{};
    RectInt shown_{};
    std::vector<Block> blocks_;
};

}  // namespace engine
