#include "painting/PaintLayer.h"

#include <algorithm>
#include <cmath>

#include "painting/BrushTool.h"
#include "painting/MovingLipstick.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/Scene.h"
#include "platform/world/BoxCollider2D.h"
#include "platform/world/Sprite.h"
#include "platform/world/SpriteRenderer.h"
#include "platform/world/Texture.h"
#include "salon/ColourEntry.h"
#include "salon/MakeupSalonManager.h"
#include "salon/SkinToneNumber.h"

// The stroke's float expressions must round as written, without fused
// multiply-adds, so that every build paints the same pixels. (GCC does not
// contract in ISO C++ mode, which the build uses.)
#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#endif

namespace game {

namespace {

// Float to pixel coordinate, truncated toward zero. A degenerate region (a box
// of zero size gives NaN or infinity) must not turn into undefined behaviour:
// NaN maps to 0 and the range is held well inside int, so that the work box
// arithmetic below cannot overflow either.
int TruncateTowardZero(float v) {
    constexpr float kLimit = 1073741824.0f;  // 2^30
    if (std::isnan(v)) {
        return 0;
    }
    if (v >= kLimit) {
        return 1 << 30;
    }
    if (v <= -kLimit) {
        return -(1 << 30);
    }
    return static_cast<int>(v);
}

// How much of the brush a texel of the rim gets: 255 where the full brush
// ends, falling smoothly (and never rising) to 0 at the brush's radius,
// `fade` texels farther out.
struct RimCoverage {
    float full;
    float fade;
    std::uint8_t At(float distance2) const {
        const float u = std::clamp((std::sqrt(distance2) - full) / fade, 0.0f, 1.0f);
        const float falloff = (1.0f - u) * (1.0f - u) * (1.0f + 2.0f * u);
        return static_cast<std::uint8_t>(std::lround(falloff * 255.0f));
    }
};

constexpr std::int64_t kRimTableLimit = 1 << 16;

// A texel of the rim under `coverage` (of 255): revealing raises its alpha to
// that share of the image's, hiding lowers it to the rest of it. Neither
// undoes what the texel has already (a stroke held still, or passing over
// its own rim again, changes nothing), and where one colour's rim reveals,
// the older colours' rims leave room for it.
std::uint8_t Cover(std::uint8_t alpha, std::uint8_t imageAlpha, std::uint8_t coverage,
                   bool reveal) {
    const int share = reveal ? coverage : 255 - coverage;
    const auto part = static_cast<std::uint8_t>((imageAlpha * share + 127) / 255);
    return reveal ? std::max(alpha, part) : std::min(alpha, part);
}

bool Near(float a, float b) {
    return std::abs(a - b) <= 0.011f;  // about a pixel
}

// The world box a sprite renderer draws its sprite over.
bool DrawnBox(const engine::SpriteRenderer& r, engine::Bounds2D& out) {
    const auto& sprite = r.sprite();
    if (sprite == nullptr) {
        return false;
    }
    const engine::Vec2 size = sprite->worldSize();
    const engine::Vec3 scale = r.gameObject().transform().lossyScale();
    const engine::Vec3 p = r.gameObject().transform().position();
    const engine::Vec2 pivot = sprite->pivot();
    const float w = size.x * scale.x, h = size.y * scale.y;
    out.min = {p.x - pivot.x * w, p.y - pivot.y * h};
    out.max = {out.min.x + w, out.min.y + h};
    return true;
}

// The references a layer's row needs fit the row: its tool is the row's
// kind, its colour entry one of its own category.
void CheckGates(const PaintLayer& layer, engine::FieldCheck& c) {
    const PaintRow& row = layer.Row();
    if (row.gate != PaintGate::SkinTone) {
        c.Ref("_makeupSalonManager", layer._makeupSalonManager);
    }
    if (c.Ref("_movingObject", layer._movingObject)) {
        const bool lipstick = dynamic_cast<const MovingLipstick*>(layer._movingObject);
        if (lipstick != (row.tool == PaletteTool::Lipstick)) {
            c.Fault(std::string("_movingObject is ") + (lipstick ? "the lipstick" : "a brush") +
                    ", " + (lipstick ? "a brush" : "the lipstick") + " expected");
        }
    }
    if (row.gate == PaintGate::ColourEntry && c.Ref("_colourEntry", layer._colourEntry) &&
        layer._colourEntry->category() != row.category) {
        c.Fault("_colourEntry is a " + std::string(layer._colourEntry->ClassName()) + ", a " +
                std::string(ColoursOf(row.category)->entryClass) + " expected");
    }
    if (row.gate == PaintGate::SkinTone) {
        c.Ref("_skintoneNumber", layer._skintoneNumber);
    }
}

// The layer maps its texture onto the box of the collider its tool's point
// hits: a collider tagged as it looks for must lie exactly under it.
void CheckRegion(const PaintLayer& layer, engine::FieldCheck& c) {
    if (layer._brushSize <= 0) {
        c.Fault("_brushSize is " + std::to_string(layer._brushSize) + ", no brush");
    }
    const auto* renderer = layer.gameObject().GetComponent<engine::SpriteRenderer>();
    engine::Bounds2D drawn;
    if (renderer == nullptr || !DrawnBox(*renderer, drawn) ||
        renderer->sprite()->texture() == nullptr) {
        c.Fault("has no region image (a sprite renderer with a sprite)");
        return;
    }
    const std::string tag(RegionTagOf(layer.category()));
    bool region = false;
    for (const engine::BoxCollider2D* box :
         layer.scene().ComponentsOfType<engine::BoxCollider2D>()) {
        const engine::Bounds2D b = box->bounds();
        const bool over = Near(b.min.x, drawn.min.x) && Near(b.min.y, drawn.min.y) &&
                          Near(b.max.x, drawn.max.x) && Near(b.max.y, drawn.max.y);
        region = region || (over && box->tag() == tag);
    }
    if (!region) {
        c.Fault("no face region tagged \"" + tag + "\" lies exactly under the layer");
    }
}

}  // namespace

PaintLayer::PaintLayer(const PaintLayer& other)
    : engine::Behaviour(other),
      DrivenByRow(other),
      _brushSize(other._brushSize),
      _fadeWidth(other._fadeWidth),
      _makeupSalonManager(other._makeupSalonManager),
      _movingObject(other._movingObject),
      _colourEntry(other._colourEntry),
      _skintoneNumber(other._skintoneNumber) {}

// The skin tone runs late, after all normal per-frame work.
void PaintLayer::Update() {
    if (Row().gate != PaintGate::SkinTone) {
        PerFrameStep();
    }
}

void PaintLayer::LateUpdate() {
    if (Row().gate == PaintGate::SkinTone) {
        PerFrameStep();
    }
}

void PaintLayer::PerFrameStep() {
    switch (Row().gate) {
        case PaintGate::ColourEntry:
            if (_makeupSalonManager->IsChanging(category()) &&
                (_colourEntry->IsChangingThis() || _colourEntry->UsedThis())) {
                UpdateCurrentTexture();
            }
            break;
        case PaintGate::Category:
            if (_makeupSalonManager->IsChanging(category())) {
                UpdateCurrentTexture();
            }
            break;
        case PaintGate::SkinTone:
            if (_skintoneNumber->IsChangingThisSkintone()) {
                UpdateCurrentTexture();
            } else {
                EraseCurrentTexture();
            }
            break;
    }
}

bool PaintLayer::RevealsImageAlpha() const {
    return Row().gate != PaintGate::ColourEntry || _colourEntry->IsChangingThis();
}

void PaintLayer::Start() {
    currentSprite_ = gameObject().GetComponent<engine::SpriteRenderer>();
    std::shared_ptr<const engine::Texture> image;
    if (currentSprite_ != nullptr && currentSprite_->sprite() != nullptr) {
        image = currentSprite_->sprite()->texture();
    }
    if (image == nullptr) {
        engine().log().Warn("Paint layer " + gameObject().Path() +
                            " has no region image: nothing will be painted on it");
        return;
    }
    currentTexture_ = engine::Texture::Create(image->width(), image->height());
    currentTexture_->SetFilterMode(engine::FilterMode::Bilinear);
    currentTexture_->SetWrapMode(engine::WrapMode::Clamp);
    // Strokes work in canvas texels; the screen shows it at its own scale.
    currentTexture_->SetDisplayCopy(true);
    image_ = std::move(image);
    RecreateSprite();
    SetCurrentTextureInvisible();
}

void PaintLayer::SetCurrentTextureInvisible() {
    if (currentTexture_ == nullptr) {
        return;  // not started, or no image
    }
    // Hidden whole, the working texture is the image's colours with alpha 0:
    // it keeps no pixels of its own until a stroke writes some.
    currentTexture_->MarkChanged({0, 0, currentTexture_->width(), currentTexture_->height()});
    currentTexture_->SetShownRect({});  // nothing to draw until painted
    currentTexture_->Apply();
    currentTexture_->SetMaker([image = image_](engine::Texture& t) {
        const std::span<const engine::Color32> from = image->pixels32();
        engine::Color32* to = t.mutablePixels32();
        for (std::size_t i = 0; i < from.size(); ++i) {
            to[i] = {from[i].r, from[i].g, from[i].b, 0};
        }
    });
    currentTexture_->ReleasePixels();
    RecreateSprite();
}

PaintLayer::SavedPaint PaintLayer::SavePaint() const {
    SavedPaint saved;
    if (currentTexture_ == nullptr || currentTexture_->shownRect().empty()) {
        return saved;
    }
    const engine::RectInt box = currentTexture_->shownRect();
    const std::span<const engine::Color32> pixels = currentTexture_->pixels32();
    const auto w = static_cast<std::size_t>(currentTexture_->width());
    saved.box = box;
    saved.alpha.reserve(static_cast<std::size_t>(box.area()));
    for (int y = box.y; y < box.y + box.h; ++y) {
        for (int x = box.x; x < box.x + box.w; ++x) {
            saved.alpha.push_back(pixels[static_cast<std::size_t>(y) * w + x].a);
        }
    }
    return saved;
}

void PaintLayer::RestorePaint(const SavedPaint& saved) {
    SetCurrentTextureInvisible();
    if (currentTexture_ == nullptr || saved.box.empty() ||
        saved.alpha.size() != static_cast<std::size_t>(saved.box.area())) {
        return;
    }
    engine::Texture& texture = *currentTexture_;
    const engine::RectInt box = saved.box.Intersect({0, 0, texture.width(), texture.height()});
    if (box != saved.box) {
        return;  // not this layer's: the texture has another size
    }
    engine::Color32* pixels = texture.mutablePixels32();
    const auto w = static_cast<std::size_t>(texture.width());
    std::size_t i = 0;
    for (int y = box.y; y < box.y + box.h; ++y) {
        for (int x = box.x; x < box.x + box.w; ++x) {
            pixels[static_cast<std::size_t>(y) * w + x].a = saved.alpha[i++];
        }
    }
    texture.MarkChanged(box);
    texture.SetShownRect(box);
    texture.Apply();
    RecreateSprite();
}

void PaintLayer::UpdateCurrentTexture() {
    RunStroke(Stroke::Paint);
}

void PaintLayer::EraseCurrentTexture() {
    RunStroke(Stroke::Erase);
}

void PaintLayer::RunStroke(Stroke stroke) {
    if (currentTexture_ == nullptr) {
        return;
    }
    const BrushTool& tool = *_movingObject;
    if (!tool.IsUsingBrush()) {
        strokeInProgress_ = false;
        return;
    }
    const bool painting = stroke == Stroke::Paint;
    const engine::Transform& at = tool.transform();
    const engine::Vec2 point =
        painting && Row().paintsAtWorldPosition ? at.position().xy() : at.localPosition().xy();
    hit_ = engine::Physics2D::Raycast(scene(), point);
    if (!hit_) {
        return;  // off every region: the stroke stays in progress
    }
    const std::string_view tag = RegionTagOf(category());
    if (tag.empty() || hit_.collider->tag() != tag) {
        return;
    }
    const bool reveal = painting && RevealsImageAlpha();
    StrokeStep(reveal);
    strokeInProgress_ = true;
    // A colour that paints is a colour used: a colour painted later hides it
    // under the brush, even after a removal that cleared the flag while the
    // colour stayed picked.
    if (reveal && Row().gate == PaintGate::ColourEntry) {
        _colourEntry->SetUsedThis(true);
    }
}

void PaintLayer::StrokeStep(bool alphaFromImage) {
    engine::Texture& texture = *currentTexture_;
    const int w = texture.width();
    const int h = texture.height();
    const std::int64_t r = _brushSize;
    // The rim: the brush's outer `fade` texels, where its coverage falls off.
    const std::int64_t fade = std::clamp<std::int64_t>(_fadeWidth, 0, std::max<std::int64_t>(r, 0));
    const std::int64_t full = r - fade;  // fully covered out to here

    // 1. The texture covers the hit region's box exactly, its bottom-left
    // pixel at the box's minimum corner. Single precision, quotient first.
    const engine::Bounds2D box = hit_.collider->bounds();
    const engine::Vec2 m = box.min;
    const engine::Vec2 s = box.size();
    const float scaleX = static_cast<float>(w) / s.x;
    const float scaleY = static_cast<float>(h) / s.y;
    const Vector2Int cur{TruncateTowardZero((hit_.point.x - m.x) * scaleX),
                         TruncateTowardZero((hit_.point.y - m.y) * scaleY)};

    // 2. A stroke's first frame paints one disc around cur.
    if (!strokeInProgress_) {
        lastPosition_ = cur;
    }
    const Vector2Int last = lastPosition_;

    // 3. Work box: every pixel within r of the segment, clipped to the texture
    // (inclusive bounds; empty when x0 > x1 or y0 > y1).
    const int x0 = static_cast<int>(std::max<std::int64_t>(std::min(cur.x, last.x) - r, 0));
    const int x1 = static_cast<int>(std::min<std::int64_t>(std::max(cur.x, last.x) + r, w - 1));
    const int y0 = static_cast<int>(std::max<std::int64_t>(std::min(cur.y, last.y) - r, 0));
    const int y1 = static_cast<int>(std::min<std::int64_t>(std::max(cur.y, last.y) + r, h - 1));

    // 4. The segment as a float vector.
    const float segX = static_cast<float>(static_cast<std::int64_t>(cur.x) - last.x);
    const float segY = static_cast<float>(static_cast<std::int64_t>(cur.y) - last.y);
    const float lastX = static_cast<float>(last.x);
    const float lastY = static_cast<float>(last.y);
    const float curX = static_cast<float>(cur.x);
    const float curY = static_cast<float>(cur.y);
    const float len2 = segX * segX + segY * segY;
    // r * r is formed as an integer and compared as a float; equal is inside.
    // Without a rim the full brush is the whole brush, as a hard edge.
    const float rr = static_cast<float>(r * r);
    const float fullRR = static_cast<float>(full * full);
    const RimCoverage rim{static_cast<float>(full), static_cast<float>(fade)};
    // The rim's coverage by whole squared distance, worked out once per brush
    // (a few thousand entries at most; a brush too wide for one works it out
    // per texel).
    const std::int64_t rimEntries = r * r - full * full + 1;
    const bool tabled = fade > 0 && rimEntries <= kRimTableLimit;
    if (tabled && (rimRadius_ != r || rimFade_ != fade)) {
        rimCoverage_.resize(static_cast<std::size_t>(rimEntries));
        for (std::int64_t i = 0; i < rimEntries; ++i) {
            rimCoverage_[static_cast<std::size_t>(i)] = rim.At(static_cast<float>(full * full + i));
        }
        rimRadius_ = r;
        rimFade_ = fade;
    }
    const std::uint8_t* rimTable = tabled ? rimCoverage_.data() : nullptr;
    const auto fullSquared = static_cast<std::int64_t>(full * full);
    const bool capsule = strokeInProgress_ && (segX != 0.0f || segY != 0.0f);

    // 5. Every pixel of the box whose distance to the segment (to cur on a
    // first frame or when held still) is at most r - fade gets the new alpha,
    // as a hard brush writes it; a pixel of the rim, farther but at most r
    // away, gets its coverage of it (see Cover), and the others keep theirs.
    // The float expressions are the ones of the plain per-pixel form, term
    // for term, so the full brush is the same bit for bit; rows go inner-most
    // along x only for the memory order. A hidden layer that is erased stays
    // as it is: nothing to write.
    const bool untouched = !alphaFromImage && !texture.resident();
    engine::Color32* pixels = untouched ? nullptr : texture.mutablePixels32();
    // Hiding reads the image too where a rim can leave part of it: the layer
    // is resident, so its image was made when it was revealed.
    const bool readsImage = alphaFromImage || (fade > 0 && !untouched);
    const engine::Color32* imagePixels = readsImage ? image_->pixels32().data() : nullptr;
    const auto write = [&](engine::Color32& texel, const engine::Color32* image, float d2) {
        if (d2 <= fullRR) {
            texel.a = alphaFromImage ? image->a : 0;
        } else if (d2 <= rr) {
            const std::uint8_t coverage =
                rimTable != nullptr ? rimTable[static_cast<std::int64_t>(d2) - fullSquared]
                                    : rim.At(d2);
            texel.a = Cover(texel.a, image->a, coverage, alphaFromImage);
        }
    };
    for (int y = y0; y <= y1 && !untouched; ++y) {
        const float qy = static_cast<float>(y);
        engine::Color32* row = pixels + static_cast<std::size_t>(y) * w;
        const engine::Color32* image =
            imagePixels != nullptr ? imagePixels + static_cast<std::size_t>(y) * w : nullptr;
        if (capsule) {
            const float alongY = (qy - lastY) * segY;
            for (int x = x0; x <= x1; ++x) {
                const float qx = static_cast<float>(x);
                const float t = std::clamp(((qx - lastX) * segX + alongY) / len2, 0.0f, 1.0f);
                const float dx = qx - (lastX + segX * t);
                const float dy = qy - (lastY + segY * t);
                write(row[x], image != nullptr ? image + x : nullptr, dx * dx + dy * dy);
            }
        } else {
            const float dy = qy - curY;
            const float dy2 = dy * dy;
            for (int x = x0; x <= x1; ++x) {
                const float dx = static_cast<float>(x) - curX;
                write(row[x], image != nullptr ? image + x : nullptr, dx * dx + dy2);
            }
        }
    }

    // 6. and 7., also when the box held no pixel: the next segment starts here,
    // and the box goes up and the sprite is made anew.
    lastPosition_ = cur;
    if (x0 <= x1 && y0 <= y1 && !untouched) {
        const engine::RectInt box{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
        texture.MarkChanged(box);
        // Only revealing paint widens what is drawn; erasing never does.
        if (alphaFromImage) {
            texture.SetShownRect(texture.shownRect().Union(box));
        }
    }
    texture.Apply();
    RecreateSprite();
}

void PaintLayer::RecreateSprite() {
    const std::shared_ptr<engine::Sprite>& shown = currentSprite_->sprite();
    const engine::Rect rect = shown != nullptr
                                  ? shown->rect()
                                  : engine::Rect{0, 0, static_cast<float>(currentTexture_->width()),
                                                 static_cast<float>(currentTexture_->height())};
    currentSprite_->SetSprite(engine::Sprite::Create(currentTexture_, rect, {0.5f, 0.5f}, 100.0f));
}

const engine::FieldTable* PaintLayer::fields() const {
    using T = PaintLayer;
    static const engine::Fields<T> kFields =
        engine::Fields<T>([](const T& l) { return l.ClassName(); })
            .Optional("_makeupSalonManager", &T::_makeupSalonManager)
            .Optional("_movingObject", &T::_movingObject)
            .Optional("_colourEntry", &T::_colourEntry)
            .Optional("_skintoneNumber", &T::_skintoneNumber)
            .Where(CheckGates)
            .Where(CheckRegion)
            .ShowsEach([](const T& layer, engine::FieldShow& out) {
                // How much of the layer shows: its texels with any alpha (null
                // before the layer has started and made its texture).
                const engine::Texture* texture = layer.CurrentTexture();
                if (texture == nullptr) {
                    out.Put("VisibleTexels", nullptr);
                    return;
                }
                std::int64_t visible = 0;
                for (const engine::Color32& texel : texture->pixels32()) {
                    visible += texel.a > 0 ? 1 : 0;
                }
                out.Put("VisibleTexels", visible);
            });
    return &kFields;
}

}  // namespace game
