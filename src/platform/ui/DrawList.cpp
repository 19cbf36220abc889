/*
 * Turns a scene into a flat list of draw items in screen pixels. Build gathers the sprites and
 * particles the main camera sees into world_, with sort keys in keys_, and moves them to the list
 * in sorted order; UI images and texts follow, after the whole world. On the way an item may be
 * cropped to the part of its texture that shows, then cut into pieces by block kind; a photo skips
 * the cutting and leaves out marked objects. The builder's scratch vectors are emptied and
 * refilled by each Build, so two builds cannot share a builder at once.
 */
#include "platform/ui/DrawList.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/AdOverlay.h"
#include "platform/ui/LeftOutOfPhoto.h"
#include "platform/ui/UIElements.h"
#include "platform/world/Camera.h"
#include "platform/world/ParticleSystem.h"
#include "platform/world/SpriteRenderer.h"

namespace engine {

namespace {

// Whether a photo leaves the object out: an ad view over the game, or one
// of the game's controls (or a part of one).
bool LeftOutOfPhotos(const GameObject& object) {
    for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
        if (o->GetComponent<AdOverlay>() != nullptr ||
            o->GetComponent<LeftOutOfPhoto>() != nullptr) {
            return true;
        }
    }
    return false;
}

// World to screen through the camera, for the screen being drawn.
struct WorldView {
    Vec3 camera;
    Vec2 centre;          // canvas centre, screen pixels
    float pixelsPerUnit;  // screen pixels per world unit

    // Depth plays no part, and y keeps its direction, so up in the world is up in screen pixels.
    // With the camera at x = 2, the centre at 960 and 108 pixels per unit, a world x of 3 lands at
    // 1068.
    Vec2 ToScreen(Vec3 w) const {
        return {centre.x + (w.x - camera.x) * pixelsPerUnit,
                centre.y + (w.y - camera.y) * pixelsPerUnit};
    }
};

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The button held down that this element belongs to (its own, or a parent's:
// a label or icon inside it), or null.
const Button* PressedButtonOver(const GameObject& object) {
    // Starts at the object itself and goes up; a button that is not pressed does not end the walk,
    // so a pressed one further up still counts.
    for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
        const Button* b = o->GetComponent<Button>();
        if (b != nullptr && b->pressed()) {
            return b;
        }
    }
    return nullptr;
}

Color Shaded(Color c) {
    return {c.r * Button::kPressedShade, c.g * Button::kPressedShade, c.b * Button::kPressedShade,
            c.a};
}

RectInt SourceRect(const Texture& tex, Rect r) {
    // Rounds the two edges, not the size, so rectangles that share an edge still meet on one
    // texel: x 10.4 with width 20.4 gives 10 to 31, a width of 21. Clamping the far edge to no
    // less than the near one keeps the size from going negative.
    const int x0 = std::clamp(static_cast<int>(std::lround(r.x)), 0, tex.width());
    const int y0 = std::clamp(static_cast<int>(std::lround(r.y)), 0, tex.height());
    const int x1 = std::clamp(static_cast<int>(std::lround(r.x + r.width)), x0, tex.width());
    const int y1 = std::clamp(static_cast<int>(std::lround(r.y + r.height)), y0, tex.height());
    return {x0, y0, x1 - x0, y1 - y0};
}

// True when some of the item may show inside the canvas.
bool Visible(const DrawItem& item, const Rect& canvas) {
    if (item.color.a <= 0 || item.dest.width <= 0 || item.dest.height <= 0) {
        return false;
    }
    // Only a textured sprite is dropped for an empty source; an image with neither texture nor
    // sprite passes on as a plain coloured rectangle.
    if (item.kind == DrawItem::Kind::Sprite && item.texture && item.source.empty()) {
        return false;
    }
    // The box around the rectangle turned about its pivot.
    const float r = item.rotation * kDegToRad;
    const float c = std::abs(std::cos(r)), s = std::abs(std::sin(r));
    const Vec2 mid{item.dest.x + item.dest.width * 0.5f, item.dest.y + item.dest.height * 0.5f};
    const float cr = std::cos(r), sr = std::sin(r);
    const Vec2 d = mid - item.pivot;
    const Vec2 centre{item.pivot.x + cr * d.x - sr * d.y, item.pivot.y + sr * d.x + cr * d.y};
    // Half the size of the upright box that holds the turned rectangle: 100 by 20 turned by 90
    // degrees gives hw 10 and hh 50. The tests below are strict, so an item that only touches the
    // canvas edge does not count as visible.
    const float hw = (item.dest.width * c + item.dest.height * s) * 0.5f;
    const float hh = (item.dest.width * s + item.dest.height * c) * 0.5f;
    return centre.x + hw > canvas.x && centre.x - hw < canvas.x + canvas.width &&
           centre.y + hh > canvas.y && centre.y - hh < canvas.y + canvas.height;
}

// A sprite drawn with its pivot at `at` (screen pixels), `size` its size in
// screen pixels, signed by the object's scale (negative mirrors).
DrawItem SpriteItem(const Sprite& sprite, Vec2 at, Vec2 signedSize, float rotation, Color color) {
    DrawItem item;
    item.texture = sprite.texture();
    item.source = item.texture ? SourceRect(*item.texture, sprite.rect()) : RectInt{};
    item.flipX = signedSize.x < 0;
    item.flipY = signedSize.y < 0;
    const float w = std::abs(signedSize.x), h = std::abs(signedSize.y);
    const Vec2 pivot = sprite.pivot();
    // Mirroring moves the pivot to the other side of the picture while it stays at the same screen
    // point. With w 100 and a pivot x of 0.2, dest starts 20 pixels left of `at`, or 80 when
    // flipped.
    const float px = (item.flipX ? 1 - pivot.x : pivot.x) * w;
    const float py = (item.flipY ? 1 - pivot.y : pivot.y) * h;
    item.dest = {at.x - px, at.y - py, w, h};
    item.pivot = at;
    item.rotation = rotation;
    item.color = color;
    return item;
}

// A sprite's size in the world as its picture's recipe gives it: the same
// on every screen, where its texture's own size follows the screen's scale
// (and so, by a hair, does the size it gives).
Vec2 WorldSizeForPhoto(const Sprite& sprite) {
    const Texture* t = sprite.texture().get();
    if (t == nullptr || !t->recipe() || t->width() <= 0 || t->height() <= 0) {
        return sprite.worldSize();
    }
    const PictureRecipe& r = *t->recipe();
    // Scales the recipe's canvas size by the share of the texture the sprite takes, at 100 canvas
    // pixels to a world unit: half of a 200 wide picture is 1 unit wide.
    return {r.canvasWidth() * (sprite.rect().width / t->width()) / 100.0f,
            r.canvasHeight() * (sprite.rect().height / t->height()) / 100.0f};
}

}  // namespace

void CropToShown(DrawItem& item) {
    if (!item.texture || item.source.empty()) {
        return;
    }
    RectInt shown = item.source.Intersect(item.texture->shownRect());
    if (shown == item.source) {
        return;
    }
    // An empty source is how a picture with nothing to show is marked: BlockCutter passes it on
    // uncut, and Visible then drops it.
    if (shown.empty()) {
        item.source = {};
        return;
    }
    const float kx = item.dest.width / static_cast<float>(item.source.w);
    const float ky = item.dest.height / static_cast<float>(item.source.h);
    // A picture drawn at a whole fraction of its size (half, a third) is cut
    // at whole screen pixels, so that its texels land where they would
    // uncut.
    const auto align = [](int from, int& lo, int& len, int end, float k) {
        const float n = std::round(1 / k);
        if (k >= 1 || n < 2 || std::abs(1 / k - n) > 1e-3f) {
            return;
        }
        const int step = static_cast<int>(n);
        // Widens the range outwards to multiples of step counted from the source's own edge, never
        // past its end. At half size (step 2) from 0, a range of 3 to 7 becomes 2 to 8.
        const int a = from + (lo - from) / step * step;
        const int b = std::min(end, from + (lo + len - from + step - 1) / step * step);
        lo = a;
        len = b - a;
    };
    align(item.source.x, shown.x, shown.w, item.source.x + item.source.w, kx);
    align(item.source.y, shown.y, shown.h, item.source.y + item.source.h, ky);
    const int left = shown.x - item.source.x;
    const int right = item.source.x + item.source.w - (shown.x + shown.w);
    const int bottom = shown.y - item.source.y;
    const int top = item.source.y + item.source.h - (shown.y + shown.h);
    // A mirrored picture shows its right texels on the left, so the cut on the other side moves
    // the edge. With 10 texels cut on the left, 30 on the right and kx 2, dest.x moves by 20, or
    // by 60 when flipped. The pivot stays as it was, so a turned item keeps its place.
    item.dest.x += (item.flipX ? right : left) * kx;
    item.dest.y += (item.flipY ? top : bottom) * ky;
    item.dest.width = shown.w * kx;
    item.dest.height = shown.h * ky;
    item.source = shown;
}

void AppendCutIntoBlocks(DrawItem&& item, std::vector<DrawItem>& out) {
    BlockCutter().Append(std::move(item), out);
}

void BlockCutter::Append(DrawItem&& item, std::vector<DrawItem>& out) {
    constexpr float t = kWholePixelTolerance;
    const Texture* tex = item.texture.get();
    const RectInt src = item.source;
    // Pieces are placed one texel to one screen pixel below, which only holds for an upright,
    // unmirrored item drawn at its texels' size. Anything else goes through whole, as does a
    // texture without blocks.
    if (tex == nullptr || tex->blocks().empty() || src.empty() || item.rotation != 0 ||
        item.flipX || item.flipY || std::abs(item.dest.width - src.w) > t ||
        std::abs(item.dest.height - src.h) > t) {
        out.push_back(std::move(item));
        return;
    }
    constexpr int B = Texture::kBlock;
    using Block = Texture::Block;
    const std::span<const Block> blocks = tex->blocks();
    const int columns = tex->blockColumns();
    // Runs of like blocks along each row of blocks, grown upwards while the
    // row above ends in the same run.
    std::vector<Piece>& pieces = pieces_;
    // `open` lists the pieces that reached the top of the row just done, and `grown` those of the
    // current row; they swap after each row, so a gap of one row ends a piece. They hold indexes,
    // not pointers, since pieces may move in memory as it grows.
    std::vector<std::size_t>&open = open_, &grown = grown_;
    pieces.clear();
    open.clear();
    const int right = src.x + src.w, top = src.y + src.h;
    for (int by = src.y / B; by * B < top; ++by) {
        // The first and last rows of blocks are clipped to the source. Were B 16, a source from y
        // 10 to 40 would give rows of 10 to 16, 16 to 32 and 32 to 40.
        const int y0 = std::max(by * B, src.y), y1 = std::min((by + 1) * B, top);
        const Block* row = blocks.data() + static_cast<std::size_t>(by) * columns;
        grown.clear();
        for (int bx = src.x / B; bx * B < right;) {
            const Block kind = row[bx];
            int end = bx + 1;
            while (end * B < right && row[end] == kind) {
                ++end;
            }
            const int x0 = std::max(bx * B, src.x), x1 = std::min(end * B, right);
            bx = end;
            if (kind == Block::Empty) {
                continue;
            }
            // A run joins the piece below only with the same kind, left edge and width, so every
            // piece stays a rectangle of one kind.
            const auto below = std::find_if(open.begin(), open.end(), [&](std::size_t i) {
                return pieces[i].kind == kind && pieces[i].rect.x == x0 &&
                       pieces[i].rect.w == x1 - x0;
            });
            if (below != open.end()) {
                pieces[*below].rect.h = y1 - pieces[*below].rect.y;
                grown.push_back(*below);
            } else {
                grown.push_back(pieces.size());
                pieces.push_back({{x0, y0, x1 - x0, y1 - y0}, kind});
            }
        }
        std::swap(open, grown);
    }
    if (pieces.size() == 1 && pieces.front().rect == src) {
        out.push_back(std::move(item));
        return;
    }
    // Opaque pieces go first, the rest after them, each group in the order found. The pieces do
    // not overlap, so this leaves the picture unchanged. If all blocks were empty there are no
    // pieces, and nothing is added.
    std::stable_partition(pieces.begin(), pieces.end(),
                          [](const Piece& p) { return p.kind == Block::Opaque; });
    const Rect dest = item.dest;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces[i];
        // The last piece takes the item itself.
        DrawItem piece = i + 1 < pieces.size() ? item : std::move(item);
        piece.source = p.rect;
        piece.morePiece = i > 0;
        piece.dest.x = dest.x + static_cast<float>(p.rect.x - src.x);
        piece.dest.y = dest.y + static_cast<float>(p.rect.y - src.y);
        piece.dest.width = static_cast<float>(p.rect.w);
        piece.dest.height = static_cast<float>(p.rect.h);
        out.push_back(std::move(piece));
    }
}

namespace {

std::shared_ptr<Sprite> MakeDot() {
    // A white disc whose alpha falls off smoothly to the rim.
    constexpr int kSize = 64;
    auto tex = Texture::Create(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
            // The limit of 1 keeps the corners clear: there the distance is about 1.39, for which
            // the falloff would give an alpha near 0.58 again. Halfway out, at 0.5, alpha is 0.5.
            const float d = std::min(std::sqrt(dx * dx + dy * dy), 1.0f);
            const float a = 1 - d * d * (3 - 2 * d);  // 1 - smoothstep
            tex->SetPixel32(x, y, {255, 255, 255, Color::Channel(a)});
        }
    }
    tex->Apply();
    return Sprite::Whole(std::move(tex), kSize);
}

}  // namespace

// Looks at place alone: colour and texture are not asked, so a see-through sprite over the whole
// canvas passes too.
bool CoversCanvas(const DrawItem& item, const Rect& canvas) {
    constexpr float t = kWholePixelTolerance;
    const Rect& d = item.dest;
    return item.kind == DrawItem::Kind::Sprite && item.rotation == 0 && d.x <= canvas.x + t &&
           d.y <= canvas.y + t && d.x + d.width >= canvas.x + canvas.width - t &&
           d.y + d.height >= canvas.y + canvas.height - t;
}

bool SamePicture(const DrawList& shown, const DrawList& next) {
    const Screen& a = shown.screen;
    const Screen& b = next.screen;
    if (a.width != b.width || a.height != b.height || !(a.canvas == b.canvas) ||
        !(shown.background == next.background) || shown.items != next.items) {
        return false;
    }
    // Equal lists can still draw differently when a texture has new texels waiting for upload.
    // Looking through `next` is enough, since both lists hold equal items by now.
    return std::none_of(next.items.begin(), next.items.end(), [](const DrawItem& item) {
        return item.texture && !item.texture->pendingUpload().empty();
    });
}

const std::shared_ptr<Sprite>& DrawListBuilder::defaultParticleSprite() {
    if (!dot_) {
        dot_ = MakeDot();
    }
    return dot_;
}

void DrawListBuilder::Build(const Scene& scene, const Screen& screen, DrawList& out,
                            Purpose purpose) {
    const bool photo = purpose == Purpose::Photo;
    out.screen = screen;
    out.background = {0, 0, 0, 1};
    out.items.clear();
    keys_.clear();
    world_.clear();

    const Camera* cam = Camera::main(scene);
    // Without a camera, or with a size of zero or less that could not be divided by, the world is
    // left out and the background stays black; the UI is still drawn.
    if (cam != nullptr && cam->orthographicSize() > 0) {
        out.background = cam->backgroundColor();
        const WorldView view{cam->transform().position(),
                             {screen.canvas.x + screen.canvas.width * 0.5f,
                              screen.canvas.y + screen.canvas.height * 0.5f},
                             screen.canvas.height / (2 * cam->orthographicSize())};
        const auto add = [&](DrawItem&& item, int order, float depth) {
            if (Visible(item, screen.canvas)) {
                // The key takes the index the item is about to get, so it must be pushed before
                // the item. Sorting then moves small keys, not whole items.
                keys_.push_back({order, depth, world_.size()});
                world_.push_back(std::move(item));
            }
        };
        for (const SpriteRenderer* r : scene.ComponentsOfType<SpriteRenderer>()) {
            if (r->gameObject().destroyed() || !r->isActiveAndEnabled() || !r->sprite() ||
                (photo && LeftOutOfPhotos(r->gameObject()))) {
                continue;
            }
            const Transform& t = r->transform();
            const Vec3 pos = t.position();
            const Vec3 scale = t.lossyScale();
            const Vec2 size = photo ? WorldSizeForPhoto(*r->sprite()) : r->sprite()->worldSize();
            DrawItem item = SpriteItem(
                *r->sprite(), view.ToScreen(pos),
                {size.x * scale.x * view.pixelsPerUnit, size.y * scale.y * view.pixelsPerUnit},
                t.rotation(), r->color());
            // A photo makes a picture with a recipe again at its canvas size,
            // and only then knows its shown part.
            if (options_.shownPartOnly && photo && item.texture && item.texture->recipe()) {
                item.cropWhenMade = true;
            } else if (options_.shownPartOnly) {
                CropToShown(item);
            }
            // The pieces share one order and depth and are added one after another, so the sort
            // keeps them together and in the cutter's order.
            if (options_.shownPartOnly && !photo) {
                pieces_.clear();
                cutter_.Append(std::move(item), pieces_);
                for (DrawItem& piece : pieces_) {
                    add(std::move(piece), r->sortingOrder(), pos.z);
                }
            } else {
                add(std::move(item), r->sortingOrder(), pos.z);
            }
        }
        for (const ParticleSystem* ps : scene.ComponentsOfType<ParticleSystem>()) {
            if (ps->gameObject().destroyed() || !ps->isActiveAndEnabled() ||
                ps->particles().empty() || (photo && LeftOutOfPhotos(ps->gameObject()))) {
                continue;
            }
            const ParticleSystem::Settings& s = ps->settings();
            const Sprite& sprite = s.sprite ? *s.sprite : *defaultParticleSprite();
            const Vec2 native = photo ? WorldSizeForPhoto(sprite) : sprite.worldSize();
            const float longest = std::max(native.x, native.y);
            for (const ParticleSystem::Particle& p : ps->particles()) {
                const float life = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1;
                const float size = s.startSize + (s.endSize - s.startSize) * life;
                // Fits the longer side to the particle's size and keeps the shape: a 2 by 1 sprite
                // at size 0.5 becomes 0.5 by 0.25 units. A sprite with no size gets 0, and Visible
                // drops it.
                const float k = longest > 0 ? size / longest * view.pixelsPerUnit : 0;
                Color color = s.color;
                if (s.fade) {
                    color.a *= 1 - life;
                }
                add(SpriteItem(sprite, view.ToScreen(p.position), {native.x * k, native.y * k}, 0,
                               color),
                    s.sortingOrder, p.position.z);
            }
        }
        // Lower order first, then greater z, then the order of adding, so that equal items do not
        // swap places between frames.
        std::stable_sort(keys_.begin(), keys_.end(), [](const WorldKey& a, const WorldKey& b) {
            if (a.order != b.order) {
                return a.order < b.order;
            }
            if (a.depth != b.depth) {
                return a.depth > b.depth;
            }
            return a.seq < b.seq;
        });
        for (const WorldKey& k : keys_) {
            out.items.push_back(std::move(world_[k.seq]));
        }
    }

    const float scale = screen.canvasScale();
    for (const UIElement& e : CollectUIElements(scene)) {
        if (photo && LeftOutOfPhotos(e.object())) {
            continue;
        }
        Rect r = e.rect->CanvasRect();
        // A pressed button draws smaller about its own centre, with all it holds.
        const Button* pressed = PressedButtonOver(e.object());
        float pressScale = 1;
        if (pressed != nullptr) {
            // The centre is the button's, not the element's, so a label moves inwards along with
            // its button. At a scale of 0.9, a label 100 to the right of the centre would move to
            // 90. A button without a UIRect leaves the element to shrink about itself.
            const UIRect* around = pressed->gameObject().GetComponent<UIRect>();
            const Rect b = around != nullptr ? around->CanvasRect() : r;
            const Vec2 c{b.x + b.width * 0.5f, b.y + b.height * 0.5f};
            pressScale = Button::kPressedScale;
            r = {c.x + (r.x - c.x) * pressScale, c.y + (r.y - c.y) * pressScale,
                 r.width * pressScale, r.height * pressScale};
        }
        const Vec2 corner = screen.CanvasToScreen({r.x, r.y});
        const Rect dest{corner.x, corner.y, r.width * scale, r.height * scale};
        const Vec2 centre{dest.x + dest.width * 0.5f, dest.y + dest.height * 0.5f};
        const float rotation = e.object().transform().rotation();
        if (e.image != nullptr && e.image->enabled()) {
            const Image& img = *e.image;
            DrawItem item;
            if (img.material().mainTexture) {
                item.texture = img.material().mainTexture;
                item.source = {0, 0, item.texture->width(), item.texture->height()};
            } else if (img.sprite() && img.sprite()->texture()) {
                item.texture = img.sprite()->texture();
                item.source = SourceRect(*item.texture, img.sprite()->rect());
            }
            item.dest = dest;
            // Cuts picture and rectangle by the same share from the right, so nothing is squeezed:
            // at 0.25 a 200 wide rectangle keeps 50 and 100 texels keep 25. The pivot remains the
            // centre of the full rectangle.
            const float fill = img.fillAmount();
            if (fill < 1) {
                item.dest.width *= fill;
                item.source.w = static_cast<int>(std::lround(item.source.w * fill));
            }
            item.pivot = centre;
            item.rotation = rotation;
            item.color = Multiply(img.color(), img.material().color);
            if (pressed != nullptr) {
                item.color = Shaded(item.color);
            }
            if (options_.shownPartOnly && !photo && item.rotation == 0 &&
                std::abs(item.dest.width - item.source.w) <= kWholePixelTolerance &&
                std::abs(item.dest.height - item.source.h) <= kWholePixelTolerance) {
                // A photo makes its pictures again at the canvas's size:
                // it draws them whole. A turning one stays whole too: the
                // renderer may turn the whole picture once per angle. So
                // does a scaled one: its part would be stretched from
                // other texel positions than the whole's and look shifted.
                CropToShown(item);
            } else if (options_.shownPartOnly && !photo && item.texture &&
                       item.source.Intersect(item.texture->shownRect()).empty()) {
                item.source = {};  // it shows nothing at any size or turn
            }
            // Tested once, before the cut, unlike a world sprite, whose pieces are tested one by
            // one.
            if (Visible(item, screen.canvas)) {
                if (options_.shownPartOnly && !photo) {
                    cutter_.Append(std::move(item), out.items);
                } else {
                    out.items.push_back(std::move(item));
                }
            }
        }
        if (e.text != nullptr && e.text->enabled() && !e.text->text().empty()) {
            DrawItem item;
            item.kind = DrawItem::Kind::Text;
            item.dest = dest;
            item.pivot = centre;
            item.color = pressed != nullptr ? Shaded(e.text->color()) : e.text->color();
            item.text = e.text->text();
            // Text grows and shrinks with its object, as its box does (the
            // smaller of the two scales, so a squash never makes it wrap).
            const Vec3 grow = e.object().transform().lossyScale();
            // A font size of 40 at a canvas scale of 0.5, on an unpressed object scaled 1.2 by
            // 0.8, gives 16 pixels. The absolute values keep a mirrored object's text from getting
            // a negative size.
            item.fontPixels = e.text->fontSize() * scale * pressScale *
                              std::min(std::abs(grow.x), std::abs(grow.y));
            item.bold = e.text->bold();
            item.align = e.text->align();
            item.owner = e.text;
            // Text does not go through Visible, so it stays in the list even when its box lies off
            // the canvas.
            if (item.fontPixels >= 1 && item.color.a > 0) {
                out.items.push_back(std::move(item));
            }
        }
    }
}

}  // namespace engine
