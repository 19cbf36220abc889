#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Color.h"
#include "platform/Physics2D.h"
#include "salon/ProductID.h"

namespace engine {
class SpriteRenderer;
class Texture;
}  // namespace engine

namespace game {

class BrushTool;
class ColourEntry;

// A pixel position in a paint layer's texture.
struct Vector2Int {
    int x = 0;
    int y = 0;
    friend bool operator==(Vector2Int, Vector2Int) = default;
};

// What the eight paint layers share. A paint layer is a sprite over one face
// region whose image is pre-coloured in one colour of a category. It starts
// fully transparent; while the player drags its tool over the region it is
// revealed (or, for colours used before, hidden again) inside a circular brush
// along the stroke. Only alpha ever changes: each pixel is either hidden (0) or
// shows the image's own alpha.
//
// A member class names its scene references and says, through the hooks
// below, when it runs (its gate), which tool it follows, whether it takes the
// tool's world or local position, which region tag it paints on and which
// alpha its painting writes.
//
// Scene values: the object carries a SpriteRenderer whose sprite's texture is
// the region image; `_brushSize` (radius in texture pixels) and `_productID`
// (whose name is the region tag looked for when erasing, and by the members
// that paint on it) are set here; the references are the member's.
//
// Cost: a painted frame visits only the work box of its stroke segment (the
// segment's bounding rectangle grown by the radius), writes in place into the
// texture's own pixels, and hands only that box to the renderer. A layer that
// was never painted (or was hidden since) keeps no pixels: its working
// texture (4 bytes a pixel) is made at its first stroke, and its image is
// read only where it is revealed; a layer whose gate is closed costs
// nothing. Drawing follows what
// shows: the texture's shown part (Texture::shownRect) is the union of the
// boxes revealed since the layer was last hidden, so a layer with nothing
// painted is not drawn and a painted one draws only that rectangle.
class PaintLayer : public engine::Behaviour {
  public:
    enum class FrameStep { Normal, Late };

    // Copies the region image into a texture of its own and hides it whole.
    void Start() override;
    void Update() final;
    void LateUpdate() final;

    game::ProductID ProductID() const { return _productID; }
    // The working texture painted on (null until the layer starts), read-only:
    // for tools and state dumps.
    const engine::Texture* CurrentTexture() const { return _currentTexture.get(); }

    // One frame of painting, or of erasing, at the drag tool's position: only
    // while the tool is in use and its point lies on the layer's region.
    void UpdateCurrentTexture();
    void EraseCurrentTexture();
    // Hides the whole layer (every alpha 0). The stroke state is kept: a stroke
    // still held continues from its last point.
    void SetCurrentTextureInvisible();

    int _brushSize = 0;
    game::ProductID _productID = game::ProductID::Blush;

  protected:
    explicit PaintLayer(FrameStep step) : step_(step) {}
    // A copy takes the scene values only; it makes its own texture when it
    // starts.
    PaintLayer(const PaintLayer& other);

    // The per-frame step, run in the normal or the late step (FrameStep):
    // checks the member's gate and calls UpdateCurrentTexture() or
    // EraseCurrentTexture().
    virtual void PerFrameStep() = 0;
    virtual const BrushTool* MovingTool() const = 0;
    // UpdateCurrentTexture takes the tool's world position when true, its
    // local position when false. Erasing always takes the local position.
    virtual bool PaintsAtWorldPosition() const = 0;
    // The tag compared by UpdateCurrentTexture; erasing always compares the
    // name of `_productID`. An empty tag matches no region.
    virtual std::string_view PaintRegionTag() const { return ProductIDName(_productID); }
    // Whether painting reveals the image's alpha (the colour being painted,
    // gloss, skin tones) or hides (a colour used before, not the current one).
    virtual bool RevealsImageAlpha() const = 0;
    // The colour entry of a colour layer (null for gloss and skin tones). A
    // stroke that reveals the layer marks it used: a colour that paints is a
    // colour used, so a colour painted later hides it under the brush, even
    // after a removal that cleared the flag while the colour stayed picked.
    virtual ColourEntry* Entry() const { return nullptr; }

  private:
    enum class Stroke { Paint, Erase };
    void RunStroke(Stroke stroke);
    // UpdateTexture() and EraseTexture(): one segment of the stroke, writing
    // `alphaFromImage ? image alpha : 0` under the brush.
    void StrokeStep(bool alphaFromImage);
    void RecreateSprite();

    engine::SpriteRenderer* _currentSprite = nullptr;
    // The working texture, whose own pixels are edited in place (row by row
    // from the bottom, index = y * width + x). While the layer is hidden
    // whole it keeps none: they are the image's colours with alpha 0, made
    // when a stroke first writes.
    std::shared_ptr<engine::Texture> _currentTexture;
    // The region image as the scene gave it: the alpha that painting reveals
    // (its colours are the working texture's). Read only while painting, so
    // a pre-coloured image made on demand is made for the colours used.
    std::shared_ptr<const engine::Texture> _originalPixelsColor;
    engine::RaycastHit2D _hit;
    Vector2Int _lastPosition;
    bool _revealTexture = false;  // a stroke is in progress on this layer
    FrameStep step_;
};

}  // namespace game
