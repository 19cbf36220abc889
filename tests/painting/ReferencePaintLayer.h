/*
 * Follows a held tool by raycasting at its position, converting the hit point to a texel and
 * changing the alpha of the texels within the brush radius of the path since the last painted
 * frame. Start has to run first: it copies the renderer's image, keeps the original pixels and
 * hides the working copy. From then on Update or LateUpdate goes through PerFrame and Run to
 * UpdateTexture. These steps share the hit, the last texel and a flag that says a stroke is under
 * way. The colour of a texel stays as it is; painting and erasing differ in the alpha they write.
 */
#pragma once

// The paint layer written the plain way, for tests and the benchmark only: it
// keeps the whole working image as floats, reads and writes it pixel by pixel
// through the texture's float accessors, and writes and uploads the whole
// texture every painted frame. The game's layers must match it bit for bit.

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "painting/BrushTool.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/Transform.h"
#include "platform/world/Physics2D.h"
#include "platform/world/Sprite.h"
#include "platform/world/SpriteRenderer.h"
#include "platform/world/Texture.h"

namespace painting_test {

class ReferencePaintLayer : public engine::Behaviour {
  public:
    // The tool pointer and the gate are used without a check, so both must be set before the first
    // step; calling an empty std::function throws.
    struct Setup {
        const game::BrushTool* tool = nullptr;
        int brushSize = 0;
        std::string productTag;  // the name of the layer's product: erasing compares it
        std::string paintTag;    // compared when painting
        bool paintAtWorld = false;
        bool lateStep = false;
        // Per-frame gate. Colour layers: paint while open. Skin tones: paint
        // while open, erase while closed.
        std::function<bool()> gate;
        bool eraseWhileClosed = false;
        // Asked once per painted frame and skipped when erasing. True brings back the image's own
        // alpha, false writes 0.
        std::function<bool()> revealsImageAlpha;
    };

    explicit ReferencePaintLayer(Setup setup) : setup_(std::move(setup)) {}

    void Start() override {
        _currentSprite = gameObject().GetComponent<engine::SpriteRenderer>();
        const engine::Texture& image = *_currentSprite->sprite()->texture();
        const int w = image.width();
        const int h = image.height();
        _currentTexture = engine::Texture::Create(w, h);
        _currentTexture->SetFilterMode(engine::FilterMode::Bilinear);
        _currentTexture->SetWrapMode(engine::WrapMode::Clamp);
        // Taken from the source image before the working copy is hidden. Read any later from the
        // copy, the alphas would all be 0 and a reveal would show nothing.
        _originalPixelsColor = image.GetPixels();
        _currentTexture->SetPixels(_originalPixelsColor);
        _currentTexture->Apply();
        RecreateSprite();
        SetCurrentTextureInvisible();
    }

    void Update() override {
        if (!setup_.lateStep) {
            PerFrame();
        }
    }
    void LateUpdate() override {
        if (setup_.lateStep) {
            PerFrame();
        }
    }

    // Refreshing _pixelsColor at the end matters: UpdateTexture uploads that whole array, so a
    // stale one would bring the old alpha back with the next stroke.
    void SetCurrentTextureInvisible() {
        const int w = _currentTexture->width();
        const int h = _currentTexture->height();
        for (int x = 0; x < w; ++x) {
            for (int y = 0; y < h; ++y) {
                engine::Color c = _currentTexture->GetPixel(x, y);
                c.a = 0;
                _currentTexture->SetPixel(x, y, c);
            }
        }
        _currentTexture->Apply();
        RecreateSprite();
        _pixelsColor = _currentTexture->GetPixels();
    }

    void UpdateCurrentTexture() { Run(false); }
    void EraseCurrentTexture() { Run(true); }

    const std::shared_ptr<engine::Texture>& texture() const { return _currentTexture; }
    Setup& setup() { return setup_; }

  private:
    struct Int2 {
        int x = 0, y = 0;
    };

    void PerFrame() {
        if (setup_.gate()) {
            UpdateCurrentTexture();
        } else if (setup_.eraseWhileClosed) {
            EraseCurrentTexture();
        }
    }

    // Letting go of the tool ends the stroke. A miss or a collider with another tag only skips the
    // frame, so the next hit is joined to the last painted texel by a straight segment.
    void Run(bool erase) {
        if (!setup_.tool->IsUsingBrush()) {
            _revealTexture = false;
            return;
        }
        const engine::Transform& t = setup_.tool->transform();
        // Erasing reads the local position even when painting uses the world one; the two differ
        // once the tool has a displaced parent.
        const engine::Vec2 point = (!erase && setup_.paintAtWorld)
                                       ? engine::Vec2{t.position().x, t.position().y}
                                       : engine::Vec2{t.localPosition().x, t.localPosition().y};
        _hit = engine::Physics2D::Raycast(scene(), point);
        if (_hit.collider == nullptr) {
            return;
        }
        if (_hit.collider->tag() != (erase ? setup_.productTag : setup_.paintTag)) {
            return;
        }
        UpdateTexture(erase);
        // Set after the call, because UpdateTexture reads the flag to tell the first texel of a
        // stroke from a later one.
        _revealTexture = true;
    }

    void UpdateTexture(bool erase) {
        const int w = _currentTexture->width();
        const int h = _currentTexture->height();
        const int r = setup_.brushSize;

        const engine::Bounds2D b = _hit.collider->bounds();
        const engine::Vec2 m = b.min;
        const engine::Vec2 s = b.size();
        const float qx = static_cast<float>(w) / s.x;
        const float qy = static_cast<float>(h) / s.y;
        Int2 cur;
        // Example: a 100 texel wide image over a box from x = -1 to 1 gives qx = 50, so a hit at
        // 0.5 lands on texel 75. A hit on the right edge gives 100, which the clamped loop bounds
        // below keep out of the arrays.
        cur.x = static_cast<int>((_hit.point.x - m.x) * qx);
        cur.y = static_cast<int>((_hit.point.y - m.y) * qy);

        if (!_revealTexture) {
            _lastPosition = cur;
        }
        const Int2 last = _lastPosition;

        // The box around both end points, widened by the radius and clipped to the image: last.x =
        // 10, cur.x = 20 and r = 5 visit columns 5 to 25.
        const int x0 = std::max(std::min(cur.x, last.x) - r, 0);
        const int x1 = std::min(std::max(cur.x, last.x) + r, w - 1);
        const int y0 = std::max(std::min(cur.y, last.y) - r, 0);
        const int y1 = std::min(std::max(cur.y, last.y) + r, h - 1);

        const engine::Vec2 seg{static_cast<float>(cur.x - last.x),
                               static_cast<float>(cur.y - last.y)};
        const engine::Vec2 lastF{static_cast<float>(last.x), static_cast<float>(last.y)};
        const engine::Vec2 curF{static_cast<float>(cur.x), static_cast<float>(cur.y)};
        const bool reveal = !erase && setup_.revealsImageAlpha();

        for (int x = x0; x <= x1; ++x) {
            for (int y = y0; y <= y1; ++y) {
                const int index = y * w + x;
                const engine::Vec2 q{static_cast<float>(x), static_cast<float>(y)};
                engine::Vec2 nearest = curF;
                // A tool that has not moved leaves a segment of length zero, which would divide by
                // zero below; the plain disc around the current texel is used instead.
                if (_revealTexture && !(seg.x == 0 && seg.y == 0)) {
                    const engine::Vec2 d = q - lastF;
                    float t = (d.x * seg.x + d.y * seg.y) / (seg.x * seg.x + seg.y * seg.y);
                    if (t < 0) {
                        t = 0;
                    }
                    if (t > 1) {
                        t = 1;
                    }
                    nearest = lastF + (curF - lastF) * t;
                }
                const float ex = q.x - nearest.x;
                const float ey = q.y - nearest.y;
                // The edge counts as inside. For a segment from (0,0) to (10,0), texel (13,4) has
                // t = 1.3, clamped to 1, so its nearest point is (10,0) and 9 + 16 = 25 still
                // passes with r = 5.
                if (ex * ex + ey * ey <= static_cast<float>(r * r)) {
                    engine::Color c = _currentTexture->GetPixel(x, y);
                    c.a = reveal ? _originalPixelsColor[index].a : 0.0f;
                    _pixelsColor[index] = c;
                }
            }
        }

        _lastPosition = cur;
        _currentTexture->SetPixels(_pixelsColor);
        _currentTexture->Apply();
        RecreateSprite();
    }

    // Takes the rect from the sprite being replaced, so the renderer must already have one.
    void RecreateSprite() {
        _currentSprite->SetSprite(engine::Sprite::Create(
            _currentTexture, _currentSprite->sprite()->rect(), {0.5f, 0.5f}, 100.0f));
    }

    Setup setup_;
    engine::SpriteRenderer* _currentSprite = nullptr;
    std::shared_ptr<engine::Texture> _currentTexture;
    std::vector<engine::Color> _pixelsColor;
    std::vector<engine::Color> _originalPixelsColor;
    engine::RaycastHit2D _hit;
    // Meaningful only while _revealTexture is true; otherwise UpdateTexture overwrites it with the
    // current texel before use.
    Int2 _lastPosition;
    bool _revealTexture = false;
};

}  // namespace painting_test
