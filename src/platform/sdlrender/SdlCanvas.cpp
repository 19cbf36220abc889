#include "platform/sdlrender/SdlCanvas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/PixelBuffer.h"
#include "platform/core/Printable.h"

namespace engine::sdlrender {

namespace {

constexpr const char* kFontFamily = "DejaVu Sans";

constexpr int kMaxFontPixels = 512;
// Pixels of the upload buffer kept for the next upload (a painted box's
// worth); a bigger one is let go.
constexpr std::size_t kKeptUploadPixels = 256 * 256;
constexpr float kSnap = kWholePixelTolerance;
// Pixels of turned copies kept at most (64 MB): every degree of the salon's
// spinning stars, and every degree of a quarter turn of the start screen's
// flare, at the canvas's size fit.
constexpr std::uint64_t kTurnedPixelBudget = 16u << 20;
constexpr double kRadPerDeg = 3.14159265358979323846 / 180;

Uint8 Byte(float v) {
    return Color::Channel(v);
}

SDL_ScaleMode ScaleModeOf(FilterMode m) {
    return m == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
}

// Screen rectangles have y up from the bottom; SDL's go down from the top.
SDL_Rect ToSdl(RectInt r, int targetHeight) {
    return {r.x, targetHeight - (r.y + r.h), r.w, r.h};
}

}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, Log& log, Options options)
    : renderer_(renderer), log_(log), options_(std::move(options)) {
    // Only SDL's software renderer turns a picture into a new surface at
    // every draw; it can draw into textures, which the copies need.
    SDL_RendererInfo info{};
    turnCopies_ = SDL_GetRendererInfo(renderer_, &info) == 0 && info.name != nullptr &&
                  std::string_view(info.name) == "software" &&
                  (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0 && !options_.flipEachDraw;
    white_.reset(
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1));
    if (white_ != nullptr) {
        const Uint32 white = 0xFFFFFFFFu;
        SDL_UpdateTexture(white_.get(), nullptr, &white, 4);
        SDL_SetTextureBlendMode(white_.get(), SDL_BLENDMODE_BLEND);
    }
}

SdlCanvas::~SdlCanvas() {
    // The textures go with their entries, after the fonts.
    for (auto& [bold, open] : fonts_) {
        if (open.font != nullptr) {
            TTF_CloseFont(open.font);
        }
    }
    if (ttf_) {
        TTF_Quit();
    }
}

SDL_Texture* SdlCanvas::Prepare(const std::shared_ptr<Texture>& tex, bool* opaque) {
    if (tex->width() <= 0 || tex->height() <= 0) {
        return nullptr;
    }
    auto it = textures_.find(tex.get());
    if (it != textures_.end() && it->second.owner.lock() != tex) {
        // A texture that is gone left its entry to one born at its address.
        DropTurned(it->second);
        textures_.erase(it);
        it = textures_.end();
    }
    const int w = tex->width();
    if (it == textures_.end()) {
        // Direct pixels come as RGBA bytes, rows from the top.
        const bool rgba = tex->directPixels() != nullptr && !options_.flipEachDraw;
        SDL_Texture* t = SDL_CreateTexture(
            renderer_,
            options_.flipEachDraw || rgba ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_ARGB8888,
            SDL_TEXTUREACCESS_STATIC, w, tex->height());
        if (t == nullptr) {
            // Said once: the entry remembers it, and the texture is not drawn.
            log_.Warn("Renderer: no texture of " + std::to_string(w) + " x " +
                      std::to_string(tex->height()) + " pixels: " + SDL_GetError());
            textures_.emplace(tex.get(), CachedTexture{tex, nullptr, tex->filterMode()});
            return nullptr;
        }
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, ScaleModeOf(tex->filterMode()));
        const std::optional<bool> sent = SendDue(t, *tex, {0, 0, w, tex->height()}, rgba);
        if (!sent) {
            // Its direct pixels are on their way: kept due, drawn once sent.
            CachedTexture entry{tex, SdlTexture(t), tex->filterMode(), frame_, false};
            entry.rgba = rgba;
            ++uploads_.texturesCreated;
            textures_.emplace(tex.get(), std::move(entry));
            return nullptr;
        }
        const bool whole = *sent;
        tex->TakePendingUpload();
        tex->ReleasePixels();  // a picture that can be made again is not kept twice
        ++uploads_.texturesCreated;
        ++uploads_.uploads;
        uploads_.pixels += static_cast<std::uint64_t>(w) * tex->height();
        CachedTexture entry{tex, SdlTexture(t), tex->filterMode(), frame_, whole};
        entry.rgba = rgba;
        textures_.emplace(tex.get(), std::move(entry));
        if (opaque != nullptr) {
            *opaque = whole;
        }
        return t;
    }
    CachedTexture& entry = it->second;
    if (entry.texture == nullptr) {
        return nullptr;
    }
    entry.frame = frame_;
    const RectInt due = tex->TakePendingUpload();
    if (!due.empty()) {
        const std::optional<bool> sent = SendDue(entry.texture.get(), *tex, due, entry.rgba);
        if (!sent) {
            tex->DirectPixelsChanged();  // due again, and not drawn until sent
            return nullptr;
        }
        // A part is not enough to tell that the whole became opaque.
        const bool all = *sent;
        entry.opaque = all && (entry.opaque || due == RectInt{0, 0, w, tex->height()});
        DropFaded(entry);
        DropTurned(entry);
        entry.scaled.clear();
        if (const DisplayCopy& d = entry.display; d.texture != nullptr) {
            // The display pixels whose texels the change reaches (a texel
            // beyond it on each side, for the filter).
            const float k = d.scale;
            FillDisplay(*tex, d, std::max(d.x0, static_cast<int>(std::floor((due.x - 1) * k))),
                        std::max(d.y0, static_cast<int>(std::floor((due.y - 1) * k))),
                        std::min(d.x1, static_cast<int>(std::ceil((due.x + due.w + 1) * k))),
                        std::min(d.y1, static_cast<int>(std::ceil((due.y + due.h + 1) * k))));
        }
        ++uploads_.uploads;
        uploads_.pixels += static_cast<std::uint64_t>(due.area());
    }
    if (entry.filter != tex->filterMode()) {
        entry.filter = tex->filterMode();
        SDL_SetTextureScaleMode(entry.texture.get(), ScaleModeOf(entry.filter));
    }
    if (opaque != nullptr) {
        *opaque = entry.opaque;
    }
    return entry.texture.get();
}

std::optional<bool> SdlCanvas::SendDue(SDL_Texture* target, const Texture& tex, RectInt rect,
                                       bool rgba) {
    if (const auto& direct = tex.directPixels(); direct != nullptr && rgba) {
        // Bound for a moment, with what SDL queued drawn first.
        if (SDL_GL_BindTexture(target, nullptr, nullptr) == 0) {
            const DirectPixels::Outcome outcome =
                direct->SendToBoundTexture(tex.width(), tex.height());
            SDL_GL_UnbindTexture(target);
            if (outcome == DirectPixels::Outcome::Sent) {
                return false;
            }
            if (outcome == DirectPixels::Outcome::NotYet) {
                return std::nullopt;
            }
        }
        rect = {0, 0, tex.width(), tex.height()};
    }
    return SendRows(target, tex, rect, 255, rgba);
}

bool SdlCanvas::SendRows(SDL_Texture* target, const Texture& tex, RectInt rect, std::uint8_t fade,
                         bool rgba) {
    const int w = tex.width();
    const Color32* pixels = tex.pixels32().data() + static_cast<std::size_t>(rect.y) * w + rect.x;
    if (options_.flipEachDraw) {
        const SDL_Rect r{rect.x, rect.y, rect.w, rect.h};
        SDL_UpdateTexture(target, &r, pixels, w * 4);
        return false;
    }
    std::uint8_t alpha = 255;
    // The texture's rows go up from the bottom; SDL's go down from the top.
    // The pixels go as 0xAARRGGBB words, the renderers' own order (the
    // software one blends them without converting).
    rows_.resize(static_cast<std::size_t>(rect.w) * rect.h);
    for (int row = 0; row < rect.h; ++row) {
        const Color32* from = pixels + static_cast<std::size_t>(rect.h - 1 - row) * w;
        std::uint32_t* to = rows_.data() + static_cast<std::size_t>(row) * rect.w;
        for (int x = 0; x < rect.w; ++x) {
            const Color32 c = from[x];
            alpha &= c.a;
            const std::uint32_t a = fade == 255 ? c.a : c.a * fade / 255u;
            const std::uint32_t r = c.r, b = c.b;
            to[x] = a << 24 | (rgba ? b : r) << 16 | static_cast<std::uint32_t>(c.g) << 8 |
                    (rgba ? r : b);
        }
    }
    const SDL_Rect r{rect.x, tex.height() - (rect.y + rect.h), rect.w, rect.h};
    SDL_UpdateTexture(target, &r, rows_.data(), rect.w * 4);
    // A whole picture's worth is not kept between uploads.
    if (rows_.capacity() > kKeptUploadPixels) {
        std::vector<std::uint32_t>().swap(rows_);
    }
    return alpha == 255;
}

SDL_Texture* SdlCanvas::Faded(const std::shared_ptr<Texture>& tex, std::uint8_t fade,
                              bool morePiece) {
    const auto it = textures_.find(tex.get());
    if (it == textures_.end() || it->second.texture == nullptr) {
        return nullptr;
    }
    CachedTexture& entry = it->second;
    if (morePiece) {
        // Counted once per sprite, however many pieces it was cut into.
        return entry.faded != nullptr && entry.fade == fade ? entry.faded.get() : nullptr;
    }
    // A tint that changes every frame (a fade in) is drawn as it is.
    const bool steady = entry.lastFade == fade;
    entry.lastFade = fade;
    if (entry.faded != nullptr && entry.fade == fade) {
        SDL_SetTextureScaleMode(entry.faded.get(), ScaleModeOf(entry.filter));
        return entry.faded.get();
    }
    DropFaded(entry);
    if (!steady) {
        return nullptr;
    }
    entry.faded.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_STATIC, tex->width(), tex->height()));
    if (entry.faded == nullptr) {
        return nullptr;  // drawn tinted, as before
    }
    entry.fade = fade;
    SDL_SetTextureBlendMode(entry.faded.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.faded.get(), ScaleModeOf(tex->filterMode()));
    SendRows(entry.faded.get(), *tex, {0, 0, tex->width(), tex->height()}, fade);
    tex->ReleasePixels();
    ++uploads_.uploads;
    uploads_.pixels += static_cast<std::uint64_t>(tex->width()) * tex->height();
    return entry.faded.get();
}

void SdlCanvas::DropFaded(CachedTexture& entry) {
    entry.faded.reset();
}

void SdlCanvas::DropTurned(CachedTexture& entry) {
    for (const auto& [key, copy] : entry.turned) {
        turnedPixels_ -= static_cast<std::uint64_t>(copy.width) * copy.height;
    }
    entry.turned.clear();
}

namespace {

// The picture (rows of ARGB words, `w` wide) as bands of rows, each with
// the opaque span its rows share (from each row's longest opaque run; none
// when narrower than a quarter of the picture). The bands follow each
// other from the first row to the last.
std::vector<RectInt> OpaqueBands(const std::vector<std::uint32_t>& pixels, int w, int h) {
    constexpr int bandRows = 16;  // fewer draws than a band a row, most of a round shape
    std::vector<RectInt> bands;
    for (int y0 = 0; y0 < h; y0 += bandRows) {
        const int y1 = std::min(h, y0 + bandRows);
        int left = 0, right = w;
        for (int y = y0; y < y1 && left < right; ++y) {
            int best = 0, from = 0;
            for (int x = 0, start = 0; x <= w; ++x) {
                if (x == w || pixels[static_cast<std::size_t>(y) * w + x] >> 24 != 255) {
                    if (x - start > best) {
                        best = x - start;
                        from = start;
                    }
                    start = x + 1;
                }
            }
            left = std::max(left, from);
            right = std::min(right, from + best);
        }
        if ((right - left) * 4 < w) {
            left = right = 0;
        }
        RectInt band{left, y0, right - left, y1 - y0};
        if (!bands.empty() && ((bands.back().w == 0 && band.w == 0) ||
                               (bands.back().x == band.x && bands.back().w == band.w))) {
            bands.back().h += band.h;  // the same span: one band
        } else {
            bands.push_back(band);
        }
    }
    const bool any =
        std::any_of(bands.begin(), bands.end(), [](const RectInt& b) { return b.w > 0; });
    return any ? bands : std::vector<RectInt>{};
}

// While it lives the renderer draws into `texture`; then its target and
// clip are back as they were. A texture that takes no drawing leaves the
// renderer as it was (`drawing()` false).
class DrawingInto {
  public:
    DrawingInto(SDL_Renderer* renderer, SDL_Texture* texture)
        : renderer_(renderer),
          target_(SDL_GetRenderTarget(renderer)),
          clipped_(SDL_RenderIsClipEnabled(renderer) == SDL_TRUE) {
        SDL_RenderGetClipRect(renderer, &clip_);
        drawing_ = texture != nullptr && SDL_SetRenderTarget(renderer, texture) == 0;
    }
    ~DrawingInto() {
        if (drawing_) {
            SDL_SetRenderTarget(renderer_, target_);
            SDL_RenderSetClipRect(renderer_, clipped_ ? &clip_ : nullptr);
        }
    }
    DrawingInto(const DrawingInto&) = delete;
    DrawingInto& operator=(const DrawingInto&) = delete;
    bool drawing() const { return drawing_; }

  private:
    SDL_Renderer* renderer_;
    SDL_Texture* target_;
    SDL_Rect clip_{};
    bool clipped_;
    bool drawing_ = false;
};

}  // namespace

SDL_Texture* SdlCanvas::TintedInside(ScaledCopy& copy, Uint8 r, Uint8 g, Uint8 b) {
    if ((r & g & b) == 255) {
        return copy.texture.get();  // untinted: the copy itself
    }
    const std::uint32_t tint =
        static_cast<std::uint32_t>(r) << 16 | static_cast<std::uint32_t>(g) << 8 | b;
    const auto [it, first] = copy.tinted.try_emplace(tint);
    ScaledCopy::Tinted& tinted = it->second;
    // Made once the tint is drawn two frames running (not for a pulse).
    const bool steady = !first && tinted.frame + 1 == frame_;
    tinted.frame = frame_;
    if (tinted.texture != nullptr) {
        return tinted.texture.get();
    }
    int w = 0, h = 0;
    SDL_QueryTexture(copy.texture.get(), nullptr, nullptr, &w, &h);
    SDL_Texture* made = steady ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                                   SDL_TEXTUREACCESS_TARGET, w, h)
                               : nullptr;
    {
        const DrawingInto into(renderer_, made);
        if (!into.drawing()) {
            if (made != nullptr) {
                SDL_DestroyTexture(made);
            }
            return nullptr;
        }
        // Tinted by SDL's blitter as it tints them when it blends the sprite.
        SDL_SetTextureBlendMode(copy.texture.get(), SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(copy.texture.get(), r, g, b);
        SDL_SetTextureAlphaMod(copy.texture.get(), 255);
        SDL_RenderCopy(renderer_, copy.texture.get(), nullptr, nullptr);
    }
    SDL_SetTextureBlendMode(copy.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_NONE);
    tinted.texture.reset(made);
    return made;
}

bool SdlCanvas::DrawScaledCopy(CachedTexture& entry, const SDL_Rect& source, const SDL_Rect& at,
                               const DrawItem& item, bool opaque) {
    if (at.w <= 0 || at.h <= 0) {
        return false;
    }
    // SDL cuts a stretch that the clip cuts at its source, which samples the
    // texels elsewhere: only one wholly inside is drawn from the copy.
    SDL_Rect clip{};
    const bool clipped = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
    SDL_RenderGetClipRect(renderer_, &clip);
    if (clipped && (at.x < clip.x || at.y < clip.y || at.x + at.w > clip.x + clip.w ||
                    at.y + at.h > clip.y + clip.h)) {
        return false;
    }
    const ScaledKey key{source.x, source.y, source.w, source.h, at.w, at.h};
    ScaledCopy& copy = entry.scaled[key];
    const bool steady = copy.frame + 1 == frame_;
    if (copy.texture == nullptr && !steady) {
        copy.frame = frame_;  // seen: made if the next frame draws it too
        return false;
    }
    copy.frame = frame_;
    if (copy.texture == nullptr) {
        SDL_Texture* made = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                              SDL_TEXTUREACCESS_TARGET, at.w, at.h);
        const DrawingInto into(renderer_, made);
        if (!into.drawing()) {
            if (made != nullptr) {
                SDL_DestroyTexture(made);
            }
            return false;
        }
        // The texels stretched as SDL stretches them when it draws the
        // sprite (into a surface of the drawn size, untinted, unblended).
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(entry.texture.get(), 255, 255, 255);
        SDL_SetTextureAlphaMod(entry.texture.get(), 255);
        const SDL_Rect whole{0, 0, at.w, at.h};
        SDL_RenderCopy(renderer_, entry.texture.get(), &source, &whole);
        rows_.resize(static_cast<std::size_t>(at.w) * at.h);
        copy.opaque = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                           rows_.data(), at.w * 4) == 0
                          ? OpaqueBands(rows_, at.w, at.h)
                          : std::vector<RectInt>{};
        if (rows_.capacity() > kKeptUploadPixels) {
            std::vector<std::uint32_t>().swap(rows_);
        }
        copy.texture.reset(made);
        ++scaledMade_;
    }
    // Then tinted and blended as SDL does that surface.
    const Uint8 r = Byte(item.color.r), g = Byte(item.color.g), b = Byte(item.color.b),
                a = Byte(item.color.a);
    SDL_SetTextureBlendMode(copy.texture.get(), opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(copy.texture.get(), r, g, b);
    SDL_SetTextureAlphaMod(copy.texture.get(), a);
    SDL_Texture* inside =
        opaque || a != 255 || copy.opaque.empty() ? nullptr : TintedInside(copy, r, g, b);
    if (inside == nullptr) {
        SDL_RenderCopy(renderer_, copy.texture.get(), nullptr, &at);
        return true;
    }
    // At an opaque tint the blend leaves an opaque pixel its tinted texel
    // whatever is under it: the opaque span of each band is copied from the
    // copy tinted once, the rest is blended.
    const auto draw = [&](SDL_Texture* from, SDL_BlendMode mode, int x, int y, int w, int h) {
        if (w > 0 && h > 0) {
            const SDL_Rect part{x, y, w, h}, to{at.x + x, at.y + y, w, h};
            SDL_SetTextureBlendMode(from, mode);
            SDL_RenderCopy(renderer_, from, &part, &to);
        }
    };
    for (const RectInt& band : copy.opaque) {
        draw(copy.texture.get(), SDL_BLENDMODE_BLEND, 0, band.y, band.x, band.h);
        draw(inside, SDL_BLENDMODE_NONE, band.x, band.y, band.w, band.h);
        draw(copy.texture.get(), SDL_BLENDMODE_BLEND, band.x + band.w, band.y,
             at.w - (band.x + band.w), band.h);
    }
    return true;
}

const SdlCanvas::TurnedCopy* SdlCanvas::Turned(CachedTexture& entry, const SDL_Rect& source,
                                               int degrees, int flip) {
    const TurnKey key{source.x, source.y, source.w, source.h, degrees, flip};
    if (const auto it = entry.turned.find(key); it != entry.turned.end()) {
        it->second.frame = frame_;
        return &it->second;
    }
    // The copy is the turned part's box; SDL turns the part about its centre.
    const double c = std::abs(std::cos(degrees * kRadPerDeg));
    const double s = std::abs(std::sin(degrees * kRadPerDeg));
    const int w = std::max(1, static_cast<int>(std::ceil(source.w * c + source.h * s - 1e-6)));
    const int h = std::max(1, static_cast<int>(std::ceil(source.w * s + source.h * c - 1e-6)));
    SdlTexture copy(
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
    if (copy == nullptr) {
        return nullptr;
    }
    {
        const DrawingInto into(renderer_, copy.get());
        if (!into.drawing()) {
            return nullptr;
        }
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        // The picture's own texels, untinted: the tint comes when the copy is drawn.
        SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(entry.texture.get(), 255, 255, 255);
        SDL_SetTextureAlphaMod(entry.texture.get(), 255);
        const SDL_FRect at{(w - source.w) / 2.0f, (h - source.h) / 2.0f,
                           static_cast<float>(source.w), static_cast<float>(source.h)};
        SDL_RenderCopyExF(renderer_, entry.texture.get(), &source, &at, degrees, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    }
    SDL_SetTextureBlendMode(copy.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(copy.get(), ScaleModeOf(entry.filter));
    ++turnedMade_;
    turnedPixels_ += static_cast<std::uint64_t>(w) * h;
    return &entry.turned.emplace(key, TurnedCopy{std::move(copy), w, h, frame_}).first->second;
}

void SdlCanvas::TrimTurned() {
    if (turnedPixels_ <= kTurnedPixelBudget) {
        return;
    }
    struct Held {
        std::uint64_t frame;
        CachedTexture* entry;
        TurnKey key;
    };
    std::vector<Held> held;
    for (auto& [texture, entry] : textures_) {
        for (const auto& [key, copy] : entry.turned) {
            held.push_back({copy.frame, &entry, key});
        }
    }
    std::sort(held.begin(), held.end(),
              [](const Held& a, const Held& b) { return a.frame < b.frame; });
    for (const Held& h : held) {
        if (turnedPixels_ <= kTurnedPixelBudget || h.frame == frame_) {
            break;
        }
        const auto it = h.entry->turned.find(h.key);
        turnedPixels_ -= static_cast<std::uint64_t>(it->second.width) * it->second.height;
        h.entry->turned.erase(it);
    }
}

bool SdlCanvas::DrawTurned(const DrawItem& item, SDL_Texture* tex, const SDL_Rect& source, int flip,
                           int targetHeight) {
    const auto it = textures_.find(item.texture.get());
    if (it == textures_.end() || it->second.texture.get() != tex) {
        return false;
    }
    // Whole degrees, clockwise on the screen as SDL counts them.
    const int degrees = ((static_cast<int>(std::lround(-item.rotation)) % 360) + 360) % 360;
    const TurnedCopy* copy = Turned(it->second, source, degrees, flip);
    if (copy == nullptr) {
        return false;
    }
    // The sprite's centre turned about its pivot (y up: counter-clockwise).
    const double turn = -degrees * kRadPerDeg;
    const double cosTurn = std::cos(turn), sinTurn = std::sin(turn);
    const double dx = item.dest.x + item.dest.width / 2 - item.pivot.x;
    const double dy = item.dest.y + item.dest.height / 2 - item.pivot.y;
    const double cx = item.pivot.x + dx * cosTurn - dy * sinTurn;
    const double cy = item.pivot.y + dx * sinTurn + dy * cosTurn;
    // The copy scaled as the sprite is: its turned box over the part's.
    const double c = std::abs(cosTurn), s = std::abs(sinTurn);
    const double sx = (item.dest.width * c + item.dest.height * s) / (source.w * c + source.h * s);
    const double sy = (item.dest.width * s + item.dest.height * c) / (source.w * s + source.h * c);
    const SDL_FRect dst{static_cast<float>(cx - copy->width * sx / 2),
                        static_cast<float>(targetHeight - cy - copy->height * sy / 2),
                        static_cast<float>(copy->width * sx),
                        static_cast<float>(copy->height * sy)};
    SDL_SetTextureColorMod(copy->texture.get(), Byte(item.color.r), Byte(item.color.g),
                           Byte(item.color.b));
    SDL_SetTextureAlphaMod(copy->texture.get(), Byte(item.color.a));
    if (std::abs(dst.w - copy->width) < kSnap && std::abs(dst.h - copy->height) < kSnap) {
        // At the copy's own size: a plain blend, placed at whole pixels.
        const SDL_Rect whole{static_cast<int>(std::lround(dst.x)),
                             static_cast<int>(std::lround(dst.y)), copy->width, copy->height};
        SDL_RenderCopy(renderer_, copy->texture.get(), nullptr, &whole);
    } else {
        SDL_RenderCopyF(renderer_, copy->texture.get(), nullptr, &dst);
    }
    return true;
}

void SdlCanvas::FillDisplay(const Texture& tex, const DisplayCopy& copy, int x0, int y0, int x1,
                            int y1) {
    if (x1 <= x0 || y1 <= y0) {
        return;
    }
    // Each display pixel samples the texels under its centre, bilinearly
    // (at half size: the four it covers, evenly), straight alpha as SDL's
    // own scaling does.
    const std::span<const Color32> texels = tex.pixels32();
    const int w = tex.width(), h = tex.height();
    const float inv = 1.0f / copy.scale;
    const auto at = [&](int x, int y) {
        return texels[static_cast<std::size_t>(std::clamp(y, 0, h - 1)) * w +
                      static_cast<std::size_t>(std::clamp(x, 0, w - 1))];
    };
    rows_.resize(static_cast<std::size_t>(x1 - x0) * (y1 - y0));
    for (int y = y0; y < y1; ++y) {
        const float v = (y + 0.5f) * inv - 0.5f;
        const int ty = static_cast<int>(std::floor(v));
        const float fy = v - ty;
        // SDL's rows go down from the top.
        std::uint32_t* to = rows_.data() + static_cast<std::size_t>(y1 - 1 - y) * (x1 - x0);
        for (int x = x0; x < x1; ++x) {
            const float u = (x + 0.5f) * inv - 0.5f;
            const int tx = static_cast<int>(std::floor(u));
            const float fx = u - tx;
            const Color32 a = at(tx, ty), b = at(tx + 1, ty), c = at(tx, ty + 1),
                          d = at(tx + 1, ty + 1);
            const auto mix = [&](std::uint8_t pa, std::uint8_t pb, std::uint8_t pc,
                                 std::uint8_t pd) {
                const float low = pa + (pb - pa) * fx, high = pc + (pd - pc) * fx;
                return static_cast<std::uint32_t>(std::lround(low + (high - low) * fy));
            };
            to[x - x0] = mix(a.a, b.a, c.a, d.a) << 24 | mix(a.r, b.r, c.r, d.r) << 16 |
                         mix(a.g, b.g, c.g, d.g) << 8 | mix(a.b, b.b, c.b, d.b);
        }
    }
    const SDL_Rect r{x0 - copy.x0, copy.y1 - y1, x1 - x0, y1 - y0};
    SDL_UpdateTexture(copy.texture.get(), &r, rows_.data(), (x1 - x0) * 4);
    uploads_.pixels += static_cast<std::uint64_t>(x1 - x0) * (y1 - y0);
    if (rows_.capacity() > kKeptUploadPixels) {
        std::vector<std::uint32_t>().swap(rows_);
    }
}

bool SdlCanvas::DrawDisplayCopy(const DrawItem& item, CachedTexture& entry, int targetHeight) {
    const Texture& tex = *item.texture;
    const float k = item.dest.width / static_cast<float>(item.source.w);
    if (item.rotation != 0 || item.flipX || item.flipY || std::abs(k - 1) < 1e-3f ||
        std::abs(item.dest.height / static_cast<float>(item.source.h) - k) > 1e-3f) {
        return false;
    }
    // The display pixels the drawn part covers, on the grid at this scale.
    const int gx0 = static_cast<int>(std::floor(item.source.x * k + 1e-3f));
    const int gy0 = static_cast<int>(std::floor(item.source.y * k + 1e-3f));
    const int gx1 = static_cast<int>(std::ceil((item.source.x + item.source.w) * k - 1e-3f));
    const int gy1 = static_cast<int>(std::ceil((item.source.y + item.source.h) * k - 1e-3f));
    DisplayCopy& d = entry.display;
    if (d.texture == nullptr || std::abs(d.scale - k) > 1e-4f || gx0 < d.x0 || gy0 < d.y0 ||
        gx1 > d.x1 || gy1 > d.y1) {
        // Made for the part drawn with room to grow (a layer's painted box
        // grows stroke by stroke), and never beyond the whole texture.
        constexpr int kRoom = 64;
        const bool same = d.texture != nullptr && std::abs(d.scale - k) <= 1e-4f;
        const int maxX = static_cast<int>(std::ceil(tex.width() * k));
        const int maxY = static_cast<int>(std::ceil(tex.height() * k));
        DisplayCopy grown{nullptr,
                          k,
                          std::max(0, std::min(gx0, same ? d.x0 : gx0) - kRoom),
                          std::max(0, std::min(gy0, same ? d.y0 : gy0) - kRoom),
                          std::min(maxX, std::max(gx1, same ? d.x1 : gx1) + kRoom),
                          std::min(maxY, std::max(gy1, same ? d.y1 : gy1) + kRoom)};
        if (grown.x1 <= grown.x0 || grown.y1 <= grown.y0) {
            return false;
        }
        grown.texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                              SDL_TEXTUREACCESS_STATIC, grown.x1 - grown.x0,
                                              grown.y1 - grown.y0));
        if (grown.texture == nullptr) {
            return false;
        }
        SDL_SetTextureBlendMode(grown.texture.get(), SDL_BLENDMODE_BLEND);
        d = std::move(grown);
        FillDisplay(tex, d, d.x0, d.y0, d.x1, d.y1);
        ++displayMade_;
    }
    // Where the grid's origin falls on the screen, at a whole pixel.
    const float originX = std::round(item.dest.x - item.source.x * k);
    const float originY = std::round(item.dest.y - item.source.y * k);
    const SDL_Rect from{gx0 - d.x0, d.y1 - gy1, gx1 - gx0, gy1 - gy0};
    const SDL_Rect to{static_cast<int>(originX) + gx0,
                      targetHeight - (static_cast<int>(originY) + gy1), gx1 - gx0, gy1 - gy0};
    SDL_SetTextureColorMod(d.texture.get(), Byte(item.color.r), Byte(item.color.g),
                           Byte(item.color.b));
    SDL_SetTextureAlphaMod(d.texture.get(), Byte(item.color.a));
    SDL_RenderCopy(renderer_, d.texture.get(), &from, &to);
    return true;
}

bool SdlCanvas::CoversCanvas(const DrawList& list) {
    if (list.items.empty()) {
        return false;
    }
    const DrawItem& first = list.items.front();
    if (!first.texture || first.color.a < 1 || !engine::CoversCanvas(first, list.screen.canvas)) {
        return false;
    }
    bool opaque = false;
    return Prepare(first.texture, &opaque) != nullptr && opaque;
}

bool SdlCanvas::DrawnOpaque(const DrawItem& item) {
    if (item.kind != DrawItem::Kind::Sprite || !item.texture || options_.flipEachDraw ||
        item.rotation != 0 || item.flipX || item.flipY || item.color.a < 1 ||
        std::abs(item.dest.width - item.source.w) >= kSnap ||
        std::abs(item.dest.height - item.source.h) >= kSnap) {
        return false;
    }
    bool opaque = false;
    return Prepare(item.texture, &opaque) != nullptr &&
           (opaque || item.texture->OpaqueIn(item.source));
}

void SdlCanvas::DrawBackground(const DrawList& list, int targetHeight) {
    const DrawItem& back = list.items.front();
    const Rect& canvas = list.screen.canvas;
    // Rows (from the bottom) that a later opaque part as wide as the canvas
    // covers: the background under them would only be drawn over.
    std::vector<std::pair<int, int>> covered;
    const bool ownSize = std::abs(back.dest.width - back.source.w) < kSnap &&
                         std::abs(back.dest.height - back.source.h) < kSnap;
    for (std::size_t i = 1; ownSize && i < list.items.size(); ++i) {
        const DrawItem& item = list.items[i];
        if (item.dest.x <= canvas.x + kSnap &&
            item.dest.x + item.dest.width >= canvas.x + canvas.width - kSnap && DrawnOpaque(item)) {
            // Where the copy lands: its rows placed at whole pixels.
            const int top =
                targetHeight - static_cast<int>(std::floor(
                                   targetHeight - (item.dest.y + item.dest.height) + kSnap));
            covered.emplace_back(top - item.source.h, top);
        }
    }
    if (covered.empty()) {
        DrawSprite(back, targetHeight);
        return;
    }
    std::sort(covered.begin(), covered.end());
    // The background's rows, whole, from its own bottom row.
    const int bottom = static_cast<int>(std::lround(back.dest.y));
    int from = bottom;
    const int end = bottom + back.source.h;
    const auto drawRows = [&](int lo, int hi) {
        lo = std::max(lo, bottom);
        hi = std::min(hi, end);
        if (hi <= lo) {
            return;
        }
        DrawItem band = back;
        band.source.y = back.source.y + (lo - bottom);
        band.source.h = hi - lo;
        band.dest.y = back.dest.y + static_cast<float>(lo - bottom);
        band.dest.height = static_cast<float>(hi - lo);
        DrawSprite(band, targetHeight);
    };
    for (const auto& [lo, hi] : covered) {
        drawRows(from, lo);
        from = std::max(from, hi);
    }
    drawRows(from, end);
}

void SdlCanvas::Draw(const DrawList& list) {
    ++frame_;
    // The copies of pictures that are gone (a scene that was just unloaded)
    // go before this frame makes new ones, not after it, so that the old
    // scene's are not held on while the new scene's are made.
    Sweep(false);
    const Screen& screen = list.screen;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    const RectInt canvas{static_cast<int>(screen.canvas.x), static_cast<int>(screen.canvas.y),
                         static_cast<int>(screen.canvas.width),
                         static_cast<int>(screen.canvas.height)};
    const SDL_Rect clip = ToSdl(canvas, screen.height);
    // An opaque picture over the whole canvas leaves only the bars (if any)
    // to be cleared black; the canvas is cleared to its background otherwise.
    const bool covered = CoversCanvas(list);
    if (!covered || canvas != RectInt{0, 0, screen.width, screen.height}) {
        SDL_RenderClear(renderer_);
    }
    if (!covered) {
        SDL_SetRenderDrawColor(renderer_, Byte(list.background.r), Byte(list.background.g),
                               Byte(list.background.b), 255);
        SDL_RenderFillRect(renderer_, &clip);
    }
    SDL_RenderSetClipRect(renderer_, &clip);
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        const DrawItem& item = list.items[i];
        if (item.kind == DrawItem::Kind::Text) {
            DrawText(item, screen.height);
        } else if (i == 0 && covered) {
            DrawBackground(list, screen.height);
        } else {
            DrawSprite(item, screen.height);
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderFlush(renderer_);
    TrimTurned();
    Sweep(true);
}

void SdlCanvas::DrawSprite(const DrawItem& item, int targetHeight) {
    bool opaque = false;
    SDL_Texture* tex = item.texture ? Prepare(item.texture, &opaque) : white_.get();
    if (tex == nullptr) {
        return;
    }
    const bool stored = options_.flipEachDraw;
    // A piece of a picture whose blocks are all opaque is copied as well
    // (not when drawn flipped: SDL's software renderer masks a picture it
    // flips without blending, which costs more than the blend).
    const bool partOpaque =
        opaque || (!stored && item.texture && item.texture->OpaqueIn(item.source));
    opaque = partOpaque && item.color.a >= 1;
    // Sources count texture rows from the bottom; uploads turned them upright
    // unless they are kept as stored.
    const int rows = item.texture ? item.texture->height() : 0;
    const SDL_Rect src{item.source.x,
                       stored ? item.source.y : rows - (item.source.y + item.source.h),
                       item.source.w, item.source.h};
    const SDL_FRect dst{item.dest.x, targetHeight - (item.dest.y + item.dest.height),
                        item.dest.width, item.dest.height};
    const SDL_FPoint centre{item.pivot.x - item.dest.x,
                            item.dest.y + item.dest.height - item.pivot.y};
    // Rows kept as stored are drawn flipped, and a sprite mirrored on y
    // then is not.
    int flip = item.flipY != stored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
    if (item.flipX) {
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (turnCopies_ && item.texture && (item.rotation != 0 || flip != SDL_FLIP_NONE) &&
        DrawTurned(item, tex, src, flip, targetHeight)) {
        return;
    }
    if (item.texture && item.texture->displayCopy() && !stored) {
        const auto it = textures_.find(item.texture.get());
        if (it != textures_.end() && it->second.texture.get() == tex &&
            DrawDisplayCopy(item, it->second, targetHeight)) {
            return;
        }
    }
    SDL_SetTextureBlendMode(tex, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // A see-through, untinted picture is drawn from its faded copy, which
    // SDL blends without tinting each pixel (several times cheaper).
    const Uint8 r = Byte(item.color.r), g = Byte(item.color.g), b = Byte(item.color.b);
    Uint8 a = Byte(item.color.a);
    if (options_.fadedCopies && item.texture && !stored && a < 255 && (r & g & b) == 255) {
        if (SDL_Texture* faded = Faded(item.texture, a, item.morePiece)) {
            tex = faded;
            a = 255;
        }
    }
    SDL_SetTextureColorMod(tex, r, g, b);
    SDL_SetTextureAlphaMod(tex, a);
    const SDL_Rect* from = item.texture ? &src : nullptr;
    if (!item.texture && item.rotation == 0) {
        // A flat rectangle is a fill, not a stretched pixel.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, Byte(item.color.r), Byte(item.color.g),
                               Byte(item.color.b), Byte(item.color.a));
        SDL_RenderFillRectF(renderer_, &dst);
    } else if (flip == SDL_FLIP_NONE && item.rotation == 0 && item.texture &&
               std::abs(dst.w - src.w) < kSnap && std::abs(dst.h - src.h) < kSnap) {
        // At the texture's own size, placed at whole pixels. SDL cuts float
        // rectangles down to whole ones, and a width that comes out a hair
        // short (1079.9999) would stretch the picture a pixel narrower
        // through its scaling blitter instead of copying it.
        const auto whole = [](float v) { return static_cast<int>(std::floor(v + kSnap)); };
        const SDL_Rect at{whole(dst.x), whole(dst.y), src.w, src.h};
        SDL_RenderCopy(renderer_, tex, from, &at);
    } else if (flip == SDL_FLIP_NONE && item.rotation == 0) {
        // Scaled: edges a hair off whole pixels go to them, or SDL's cut
        // to whole ones would leave the last column or row undrawn.
        const auto snap = [](float v) {
            const float whole = std::round(v);
            return std::abs(v - whole) < kSnap ? whole : v;
        };
        const float left = snap(dst.x), top = snap(dst.y);
        const SDL_FRect at{left, top, snap(dst.x + dst.w) - left, snap(dst.y + dst.h) - top};
        // The whole pixels SDL's software renderer cuts the rectangle to.
        const SDL_Rect cut{static_cast<int>(at.x), static_cast<int>(at.y), static_cast<int>(at.w),
                           static_cast<int>(at.h)};
        const auto it =
            item.texture && turnCopies_ ? textures_.find(item.texture.get()) : textures_.end();
        if (it != textures_.end() && it->second.texture.get() == tex &&
            DrawScaledCopy(it->second, src, cut, item, opaque)) {
            return;
        }
        SDL_RenderCopyF(renderer_, tex, from, &at);
    } else {
        SDL_RenderCopyExF(renderer_, tex, from, &dst, -item.rotation, &centre,
                          static_cast<SDL_RendererFlip>(flip));
    }
}

TTF_Font* SdlCanvas::Font(bool bold, int pixels) {
    // A face opened at one size and set to another draws as one opened at
    // that size; every open one holds its own glyph and shaping tables.
    auto it = fonts_.find(bold);
    if (it != fonts_.end()) {
        OpenFont& open = it->second;
        if (open.font != nullptr && open.pixels != pixels) {
            if (TTF_SetFontSize(open.font, pixels) != 0) {
                log_.Warn("Text: cannot set the font to " + std::to_string(pixels) +
                          " pixels: " + TTF_GetError());
                return nullptr;
            }
            open.pixels = pixels;
        }
        return open.font;
    }
    // The font engine starts with the first text: a canvas that draws none
    // (a photo's, on its own thread) never touches it.
    if (!ttfTried_) {
        ttfTried_ = true;
        ttf_ = TTF_Init() == 0;
        if (!ttf_) {
            log_.Warn(std::string("Text: the font engine did not start: ") + TTF_GetError());
        }
    }
    const std::optional<FontFace>& face = Face(bold);
    TTF_Font* font =
        ttf_ && face ? TTF_OpenFontIndex(face->file.c_str(), pixels, face->index) : nullptr;
    if (font == nullptr && ttf_ && face) {
        log_.Warn("Text: cannot open the font " + Printable(face->file.string()) + ": " +
                  Printable(TTF_GetError()));
    }
    fonts_.emplace(bold, OpenFont{font, pixels});
    return font;
}

std::size_t SdlCanvas::openFonts() const {
    return static_cast<std::size_t>(
        std::count_if(fonts_.begin(), fonts_.end(),
                      [](const auto& entry) { return entry.second.font != nullptr; }));
}

const std::optional<FontFace>& SdlCanvas::Face(bool bold) {
    const auto it = faces_.find(bold);
    if (it != faces_.end()) {
        return it->second;
    }
    std::optional<FontFace> face;
    if (!options_.fontDir.empty()) {
        face = FontFace{options_.fontDir / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf"), 0,
                        kFontFamily};
    } else {
        if (!fontLookup_) {
            fontLookup_ = std::make_unique<FontLookup>();
        }
        face = fontLookup_->Find(kFontFamily, bold);
        if (!face) {
            log_.Warn(std::string("Text: no font has the game's letters (fontconfig offers no ") +
                      kFontFamily + " and nothing like it); texts are not drawn");
        } else if (face->family != kFontFamily) {
            log_.Warn(std::string("Text: ") + kFontFamily + " is not installed; drawing with " +
                      face->family + " (" + face->file.string() + ")");
        }
    }
    return faces_.emplace(bold, std::move(face)).first->second;
}

TextLayout SdlCanvas::LayOutText(const std::string& text, bool bold, int pixels, int width,
                                 int height) {
    // Measured with the face's one open font, set to each size tried.
    TextMeasure measure;
    measure.width = [this, bold](int size, const std::string& line) {
        TTF_Font* font = Font(bold, size);
        int w = 0;
        return font != nullptr && TTF_SizeUTF8(font, line.c_str(), &w, nullptr) == 0 ? w : 0;
    };
    measure.lineSkip = [this, bold](int size) {
        TTF_Font* font = Font(bold, size);
        return font != nullptr ? TTF_FontLineSkip(font) : 0;
    };
    return FitText(text, pixels, width, height, measure);
}

SDL_Surface* SdlCanvas::RenderText(const DrawItem& item, TextLayout& layout) {
    const int pixels =
        std::clamp(static_cast<int>(std::lround(item.fontPixels)), 1, kMaxFontPixels);
    const int wrap = std::max(1, static_cast<int>(item.dest.width));
    const int boxHeight = std::max(1, static_cast<int>(item.dest.height));
    layout = {};
    if (Font(item.bold, pixels) != nullptr) {
        // Shrunk to fit its box if need be, then broken into lines at
        // spaces, never inside a word.
        layout = LayOutText(item.text, item.bold, pixels, wrap, boxHeight);
        if (!layout.fits) {
            log_.Warn("Text: \"" + item.text + "\" does not fit its box of " +
                      std::to_string(wrap) + " x " + std::to_string(boxHeight) +
                      " pixels even at " + std::to_string(layout.pixels) + " pixels");
        }
    }
    TTF_Font* font = layout.pixels > 0 ? Font(item.bold, layout.pixels) : nullptr;
    if (font == nullptr) {
        return nullptr;
    }
    TTF_SetFontWrappedAlign(font, item.align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : item.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                   : TTF_WRAPPED_ALIGN_CENTER);
    std::string lines;
    for (const std::string& line : layout.lines) {
        lines += (lines.empty() ? "" : "\n") + line;
    }
    // Wrapped at the line breaks only: the lines are made above.
    return lines.empty() ? nullptr
                         : TTF_RenderUTF8_Blended_Wrapped(font, lines.c_str(),
                                                          SDL_Color{255, 255, 255, 255}, 0);
}

RectInt SdlCanvas::PlaceText(const DrawItem& item, int width, int height) {
    float x = item.dest.x;
    if (item.align == TextAlign::Center) {
        x += (item.dest.width - width) * 0.5f;
    } else if (item.align == TextAlign::Right) {
        x += item.dest.width - width;
    }
    const float y = item.dest.y + (item.dest.height - height) * 0.5f;
    // Whole pixels keep the glyphs crisp.
    return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), width, height};
}

void SdlCanvas::DrawText(const DrawItem& item, int targetHeight) {
    const int pixels =
        std::clamp(static_cast<int>(std::lround(item.fontPixels)), 1, kMaxFontPixels);
    const int wrap = std::max(1, static_cast<int>(item.dest.width));
    const int boxHeight = std::max(1, static_cast<int>(item.dest.height));
    CachedText& entry = texts_[item.owner];
    if (entry.texture == nullptr || entry.text != item.text || entry.pixels != pixels ||
        entry.bold != item.bold || entry.wrap != wrap || entry.boxHeight != boxHeight ||
        entry.align != item.align) {
        entry = CachedText{item.text, pixels, item.bold, wrap, boxHeight, item.align, {}};
        if (SDL_Surface* s = RenderText(item, entry.layout)) {
            entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, s));
            entry.width = s->w;
            entry.height = s->h;
            SDL_FreeSurface(s);
        }
        if (entry.texture != nullptr) {
            SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
        }
    }
    entry.frame = frame_;
    if (entry.texture == nullptr) {
        return;
    }
    const SDL_Rect dst = ToSdl(PlaceText(item, entry.width, entry.height), targetHeight);
    SDL_SetTextureColorMod(entry.texture.get(), Byte(item.color.r), Byte(item.color.g),
                           Byte(item.color.b));
    SDL_SetTextureAlphaMod(entry.texture.get(), Byte(item.color.a));
    SDL_RenderCopy(renderer_, entry.texture.get(), nullptr, &dst);
}

DrawItem SdlCanvas::TextAsPicture(const DrawItem& text) {
    DrawItem picture;
    picture.color = text.color;
    TextLayout layout;
    SDL_Surface* s = RenderText(text, layout);
    SDL_Surface* rgba =
        s != nullptr ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (rgba != nullptr) {
        PixelBuffer rows(rgba->w, rgba->h);
        for (int y = 0; y < rgba->h; ++y) {
            std::memcpy(rows.At(0, y), static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch,
                        static_cast<std::size_t>(rgba->w) * 4);
        }
        picture.texture = Texture::FromPixels(rows);
        picture.texture->Apply();
        picture.source = {0, 0, rgba->w, rgba->h};
        const RectInt at = PlaceText(text, rgba->w, rgba->h);
        picture.dest = {static_cast<float>(at.x), static_cast<float>(at.y),
                        static_cast<float>(at.w), static_cast<float>(at.h)};
        picture.pivot = {picture.dest.x, picture.dest.y};
        SDL_FreeSurface(rgba);
    }
    if (s != nullptr) {
        SDL_FreeSurface(s);
    }
    return picture;
}

const TextLayout* SdlCanvas::LayoutOf(const void* textOwner) const {
    const auto it = texts_.find(textOwner);
    return it != texts_.end() && it->second.frame == frame_ && it->second.layout.pixels > 0
               ? &it->second.layout
               : nullptr;
}

bool SdlCanvas::DropIf(CachedTexture& entry, bool unusedToo) {
    // Failed ones stay, so that their failure is told once.
    const bool unused =
        unusedToo && entry.texture != nullptr && frame_ - entry.frame >= options_.keepUnusedFor;
    if (!entry.owner.expired() && !unused) {
        if (unusedToo) {
            // Sizes and tints not drawn this frame go: a steady one is
            // drawn every frame. The angles of a picture still drawn stay
            // (within their budget): a tumbling one comes back to them.
            for (auto it = entry.scaled.begin(); it != entry.scaled.end();) {
                if (it->second.frame == frame_) {
                    auto& tinted = it->second.tinted;
                    for (auto t = tinted.begin(); t != tinted.end();) {
                        if (t->second.frame == frame_) {
                            ++t;
                            continue;
                        }
                        t = tinted.erase(t);
                    }
                    ++it;
                } else {
                    it = entry.scaled.erase(it);
                }
            }
        }
        return false;
    }
    // Its textures go with the entry; the turned copies leave the count.
    DropTurned(entry);
    return true;
}

void SdlCanvas::Sweep(bool unusedToo) {
    for (auto it = textures_.begin(); it != textures_.end();) {
        it = DropIf(it->second, unusedToo) ? textures_.erase(it) : std::next(it);
    }
    if (!unusedToo) {
        return;
    }
    // Texts not drawn this frame (hidden, changed component, gone).
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (it->second.frame != frame_) {
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

std::shared_ptr<Texture> SdlCanvas::Read(RectInt rect) {
    int tw = 0, th = 0;
    if (SDL_GetRendererOutputSize(renderer_, &tw, &th) != 0) {
        log_.Warn(std::string("Screen capture: no render target: ") + SDL_GetError());
        return nullptr;
    }
    const int x0 = std::max(rect.x, 0), y0 = std::max(rect.y, 0);
    const int x1 = std::min(rect.x + rect.w, tw), y1 = std::min(rect.y + rect.h, th);
    if (x1 <= x0 || y1 <= y0) {
        log_.Warn("Screen capture: the rectangle holds no pixel of the screen");
        return nullptr;
    }
    PixelBuffer rows(x1 - x0, y1 - y0);
    const SDL_Rect r = ToSdl({x0, y0, x1 - x0, y1 - y0}, th);
    if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, rows.rgba.data(),
                             rows.width * 4) != 0) {
        log_.Warn(std::string("Screen capture failed: ") + SDL_GetError());
        return nullptr;
    }
    // The screen is opaque, whatever a GPU back buffer keeps in its alpha.
    for (std::size_t i = 3; i < rows.rgba.size(); i += 4) {
        rows.rgba[i] = 255;
    }
    return Texture::FromPixels(rows);
}

}  // namespace engine::sdlrender
