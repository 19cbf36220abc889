#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/Rect.h"
#include "platform/world/Physics2D.h"
#include "salon/Categories.h"

namespace engine {
class SpriteRenderer;
class Texture;
}  // namespace engine

namespace game {

class BrushTool;
class ColourEntry;
class MakeupSalonManager;
class SkinToneNumber;

// A pixel position in a paint layer's texture.
struct Vector2Int {
    int x = 0;
    int y = 0;
    friend bool operator==(Vector2Int, Vector2Int) = default;
};

// A paint layer: a sprite over one face region whose image is pre-coloured
// in one colour of a category. It starts fully transparent; while the player
// drags its tool over the region it is revealed (or, for colours used before,
// hidden again) inside a circular brush along the stroke. Only alpha ever
// changes. Where the brush covers fully a pixel is hidden (0) or shows the
// image's own alpha, as a hard brush leaves it; over the brush's outer
// `_fadeWidth` texels its coverage fades out to nothing, each texel of that
// rim keeping its coverage of the image as its alpha (between 0 and the
// image's), so strokes blend with the skin and with each other.
//
// One class serves the eight kinds; its category's paint row
// (salon/Categories.h) names it (ChangingBlushColors...) and says when it runs
// (its gate), in which step, which tool it follows, which point of the tool
// it takes and which region tag it paints on:
//  - a colour layer runs while its category is being changed and its entry
//    is the colour being painted or one used before; painting reveals the
//    image where the entry is the one being painted and hides it where the
//    entry was only used, so a new colour covers the older ones under the
//    brush;
//  - the gloss runs while it is being changed, and always reveals;
//  - the skin tone runs in the late step whatever category is picked: it
//    paints (revealing) while its tone is picked and erases otherwise.
// A closed gate leaves the layer's whole state untouched.
//
// Scene values: the object carries a SpriteRenderer whose sprite's texture is
// the region image; `_brushSize` (radius in texture pixels), `_fadeWidth` (its
// soft rim, in texture pixels inside that radius; 0 for a hard edge) are set
// here, with the references the row's gate reads. It paints and erases on the
// face region tagged as its category's row says (RegionTagOf).
//
// Cost: a painted frame visits only the work box of its stroke segment (the
// segment's bounding rectangle grown by the radius), writes in place into
// the texture's own pixels (the rim's coverage is their alpha: no
// buffer beside them), and hands only that box to the renderer. A layer that
// was never painted (or was hidden since) keeps no pixels: its working
// texture (4 bytes a pixel) is made at its first stroke, and its image is
// read only once it is revealed; a layer whose gate is closed costs
// nothing. Drawing follows what shows: the texture's shown part (Texture::shownRect) is the union
// of the boxes revealed since the layer was last hidden, so a layer with nothing painted is not
// drawn and a painted one draws only that rectangle.
class PaintLayer : public engine::Behaviour,
                   public DrivenByRow<PaintRow, PaintOf, &PaintRow::layerClass> {
  public:
    // Its scene fields, what each must hold, and what a dump shows.
    const engine::FieldTable* fields() const override;
    explicit PaintLayer(Category category) : DrivenByRow(category) {}
    // A copy takes the scene values only; it makes its own texture when it
    // starts.
    PaintLayer(const PaintLayer& other);

    // Copies the region image into a texture of its own and hides it whole.
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // The working texture painted on (null until the layer starts), read-only:
    // for tools and state dumps.
    const engine::Texture* CurrentTexture() const { return currentTexture_.get(); }

    // One frame of painting, or of erasing, at the drag tool's position: only
    // while the tool is in use and its point lies on the layer's region.
    void UpdateCurrentTexture();
    void EraseCurrentTexture();
    // Hides the whole layer (every alpha 0). The stroke state is kept: a stroke
    // still held continues from its last point.
    void SetCurrentTextureInvisible();

    // What the layer shows, kept to be put back after a wipe: the alpha of
    // the box it has revealed since it was last hidden (outside it every
    // texel is hidden), one byte a texel, so it costs no more than the
    // painted box.
    struct SavedPaint {
        engine::RectInt box;
        std::vector<std::uint8_t> alpha;  // row by row from the bottom of the box
    };
    // Empty when nothing shows.
    SavedPaint SavePaint() const;
    // Shows exactly what was saved, hiding the rest (a layer painted since
    // loses that paint). An empty save hides the layer.
    void RestorePaint(const SavedPaint& saved);

    int _brushSize = 0;
    int _fadeWidth = 0;
    MakeupSalonManager* _makeupSalonManager = nullptr;
    BrushTool* _movingObject = nullptr;         // the brush, or the lipstick
    ColourEntry* _colourEntry = nullptr;        // with the colour-entry gate
    SkinToneNumber* _skintoneNumber = nullptr;  // with the skin-tone gate

  private:
    // The per-frame step: checks the row's gate and calls
    // UpdateCurrentTexture() or EraseCurrentTexture().
    void PerFrameStep();
    // Whether painting reveals the image's alpha (the colour being painted,
    // gloss, skin tones) or hides (a colour used before, not the current one).
    bool RevealsImageAlpha() const;

    enum class Stroke { Paint, Erase };
    void RunStroke(Stroke stroke);
    // UpdateTexture() and EraseTexture(): one segment of the stroke, writing
    // `alphaFromImage ? image alpha : 0` under the brush.
    void StrokeStep(bool alphaFromImage);
    void RecreateSprite();

    engine::SpriteRenderer* currentSprite_ = nullptr;
    // The working texture, whose own pixels are edited in place (row by row
    // from the bottom, index = y * width + x). While the layer is hidden
    // whole it keeps none: they are the image's colours with alpha 0, made
    // when a stroke first writes.
    std::shared_ptr<engine::Texture> currentTexture_;
    // The region image as the scene gave it: the alpha that painting reveals
    // (its colours are the working texture's). Read only while painting, so
    // a pre-coloured image made on demand is made for the colours used.
    std::shared_ptr<const engine::Texture> image_;
    engine::RaycastHit2D hit_;
    Vector2Int lastPosition_;
    bool strokeInProgress_ = false;  // a stroke is in progress on this layer
    // The rim's coverage by whole squared distance from the stroke, for the
    // brush of this radius and fade (made at the first soft stroke).
    std::vector<std::uint8_t> rimCoverage_;
    std::int64_t rimRadius_ = -1;
    std::int64_t rimFade_ = -1;
};

}  // namespace game
