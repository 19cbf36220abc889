#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Input.h"
#include "platform/core/Math.h"
#include "platform/core/Rect.h"
#include "platform/ui/UI.h"
#include "platform/world/Sprite.h"
#include "platform/world/Texture.h"

namespace engine {

class Scene;

// One thing to draw, already placed on the screen.
struct DrawItem {
    enum class Kind { Sprite, Text };
    Kind kind = Kind::Sprite;
    // Sprite: the texture and the part of it drawn; no texture draws a flat
    // rectangle of `color`.
    std::shared_ptr<Texture> texture;
    RectInt source;  // texture pixels, origin bottom-left
    // Screen pixels, origin bottom-left, before rotation. For a text, the
    // rectangle it is laid out in.
    Rect dest;
    Vec2 pivot;          // screen pixels: the point rotation turns about
    float rotation = 0;  // degrees, counter-clockwise
    bool flipX = false, flipY = false;
    Color color = Color::White();  // tint; alpha blends
    // Text only.
    std::string text;
    float fontPixels = 0;
    bool bold = false;
    TextAlign align = TextAlign::Center;
    const void* owner = nullptr;  // the Text component (a renderer's cache key)
    // A world sprite of a photo left whole for now: it is cut to the part
    // its picture shows (CropToShown) once the picture is made at its
    // canvas size.
    bool cropWhenMade = false;
    // A piece of a picture cut into its blocks other than the first one
    // drawn: the pieces are one sprite to a renderer that counts draws.
    bool morePiece = false;

    friend bool operator==(const DrawItem&, const DrawItem&) = default;
};

// A frame's picture as a list: the canvas background, then the items in
// drawing order (world sprites and particles, then the UI). What a backend
// does with it is only where the pixels go.
struct DrawList {
    Screen screen;
    Color background{0, 0, 0, 1};  // inside the canvas; the bars are black
    std::vector<DrawItem> items;
};

// Screen pixels within which a float rectangle counts as a whole one: the
// list's rectangles carry the rounding of the camera's and the canvas's
// scales (a picture as wide as the canvas comes out 1079.9999 wide, from
// 0.00006).
constexpr float kWholePixelTolerance = 1e-2f;

// Whether an upright sprite's rectangle covers the whole canvas, to within
// that rounding (its pixels may still be see-through: that is the
// renderer's to tell).
bool CoversCanvas(const DrawItem& item, const Rect& canvas);

// Whether two lists draw the same picture: the same screen, background and
// items, item for item, with no texture of `next` holding pixels not yet
// uploaded. A window whose frame draws what it showed last need not draw.
bool SamePicture(const DrawList& shown, const DrawList& next);

// Narrows a sprite item to the part of its texture that may show: the source
// and, in proportion, the destination (mirrored along with the sprite); the
// pivot stays where it is, so a turned sprite turns the same. A texture that
// shows nothing leaves an empty source (the item draws nothing).
void CropToShown(DrawItem& item);

// Appends a sprite item to `out` cut into the rectangles of its picture's
// blocks (Texture::blocks) that hold texels, the opaque ones first (a
// renderer copies those without blending), then the others; the empty ones
// are left out. The pieces do not overlap and keep texel for pixel where
// the whole item would put them, so they draw the same picture. Cut only
// when the sprite is upright, unmirrored and drawn at its texels' own size
// and its picture has a map of blocks; otherwise appended whole.
void AppendCutIntoBlocks(DrawItem&& item, std::vector<DrawItem>& out);

// The same, keeping its working space from one item to the next (a list
// builder cuts a hundred a frame).
class BlockCutter {
  public:
    void Append(DrawItem&& item, std::vector<DrawItem>& out);

  private:
    struct Piece {
        RectInt rect;
        Texture::Block kind;
    };
    std::vector<Piece> pieces_;
    std::vector<std::size_t> open_, grown_;  // the pieces that reach a row
};

// Builds the draw list of a scene, the same for every backend:
//  - world (only when the scene has a main camera): SpriteRenderers and
//    ParticleSystems of active objects, by sorting order, then by depth
//    (farther first: the camera looks along +z, so larger z first), then by
//    creation order;
//  - then the UI elements (CollectUIElements: by sorting order, then
//    creation order), each its Image, then its Text.
// Items wholly outside the canvas, or fully transparent, are left out. A
// world sprite draws only the part of its rectangle that its texture may
// show (Texture::shownRect): a paint layer with nothing painted is no item,
// and a painted one draws only the rectangle that holds paint.
//
// A photo's list (Purpose::Photo) also leaves out what the ad network laid
// over the game (AdOverlay) and the game's controls (LeftOutOfPhoto), and
// keeps whole the world sprites whose picture has a recipe: the photo makes
// them again at the canvas's size, and only then knows their shown part.
class DrawListBuilder {
  public:
    struct Options {
        // False draws every sprite's whole rectangle, shown or not (to
        // measure what that costs).
        bool shownPartOnly = true;
    };
    enum class Purpose { Screen, Photo };
    DrawListBuilder() = default;
    explicit DrawListBuilder(Options options) : options_(options) {}

    void Build(const Scene& scene, const Screen& screen, DrawList& out,
               Purpose purpose = Purpose::Screen);

    // The soft round dot drawn for particles whose system has no sprite.
    const std::shared_ptr<Sprite>& defaultParticleSprite();

  private:
    struct WorldKey {
        int order;
        float depth;
        std::size_t seq;
    };
    Options options_;
    std::shared_ptr<Sprite> dot_;
    std::vector<WorldKey> keys_;
    std::vector<DrawItem> world_;
    std::vector<DrawItem> pieces_;
    BlockCutter cutter_;
};

}  // namespace engine
