#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Rect.h"
#include "platform/sdlrender/FontLookup.h"
#include "platform/sdlrender/SdlTexture.h"
#include "platform/sdlrender/TextFit.h"
#include "platform/ui/DrawList.h"
#include "platform/world/Texture.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Rect;
typedef struct _TTF_Font TTF_Font;

namespace engine::sdlrender {

// What the renderer sent to its textures: pixels and calls of
// SDL_UpdateTexture, counted from the start.
struct UploadStats {
    std::uint64_t pixels = 0;
    std::uint64_t uploads = 0;
    std::uint64_t texturesCreated = 0;
};

// Draws a DrawList with an SDL renderer: the software renderer on an
// off-screen surface (headless) or the window's GPU renderer (desktop). It is
// the part both backends share; they differ only in the renderer they hand in.
//
// Textures: one SDL texture per engine Texture, keyed by its address and
// held with a weak_ptr, so a texture that is gone (or a new one at the same
// address) is never confused with the old one; gone ones are swept every
// frame, and so are the copies of textures that have not been drawn for
// `keepUnusedFor` drawn frames (the next draw uploads them whole again, so
// a long game does not keep a copy of every picture it ever showed). A
// texture is uploaded whole the first time it is drawn and
// afterwards only the rectangle it hands out with TakePendingUpload() (what
// changed before its last Apply()); rows are turned upright as they are sent,
// so a sprite is drawn with a plain copy unless it is mirrored or turned.
// Its filter mode picks nearest or linear scaling. Sprites blend with
// straight alpha, tinted by their colour; an opaque picture drawn opaque (a
// background) is copied without blending, which gives the same pixels.
//
// Turned sprites: a GPU renderer turns them as it draws. SDL's software
// renderer would turn the picture again into a new surface at every draw,
// so there a turned sprite is drawn from a copy of its picture turned once
// per whole degree (and mirroring), made with SDL's own smooth rotation and
// kept while it is drawn, within a budget of pixels (least recently drawn
// go first); the copy is drawn scaled into the turned sprite's box. A
// sprite scaled unevenly (the start screen's tumbling flare) is drawn
// turned first and scaled after, which is near enough for a decoration.
//
// Scaled sprites: SDL's software renderer stretches a picture it draws at
// another size into a new surface at every draw, then tints and blends that.
// There a part drawn at the same size two frames running, wholly inside the
// canvas, is drawn from a copy stretched once to that size (SDL's own
// stretch, the same surface it would make) and tinted and blended as it is
// drawn, which gives the same pixels; copies go when a frame does not draw
// them or the texture uploads. At an opaque tint the blend leaves each
// opaque pixel its tinted texel, so the opaque spans of the copy's bands of
// rows are copied from the copy tinted once per steady tint.
//
// Texts: DejaVu Sans (Bold), found through fontconfig (or the first font it
// offers with the game's letters), drawn white and tinted, cached per Text
// component while it keeps showing the same text at the same size. Each face
// is opened once and set to the size of the text being drawn: a title that
// grows or pulses through many sizes costs no open font per size.
class SdlCanvas {
  public:
    struct Options {
        // Empty: the font through fontconfig. A folder: its DejaVuSans.ttf
        // and DejaVuSans-Bold.ttf, nothing else.
        std::filesystem::path fontDir;
        // Drawn frames an undrawn texture keeps its renderer copy: ten
        // seconds of a window at 60 fps; 1 drops whatever the frame did not
        // draw (a headless run that only draws its pictures).
        std::uint64_t keepUnusedFor = 600;
        // True keeps the texture's rows as they are stored, bottom row first,
        // and flips every sprite as it is drawn (dearer; to measure what that
        // costs). False uploads them upright once, the order drawing wants.
        bool flipEachDraw = false;
        // True draws a see-through, untinted picture held at one tint from a
        // copy with its alpha already scaled: SDL's software renderer blends
        // that several times faster than it tints. A GPU renderer tints for
        // nothing, and the copy costs an upload and, for a picture whose
        // pixels were let go, making them again (an SVG drawn once more).
        bool fadedCopies = true;
    };

    // The renderer stays the caller's; it must outlive the canvas.
    SdlCanvas(SDL_Renderer* renderer, Log& log, Options options);
    SdlCanvas(SDL_Renderer* renderer, Log& log) : SdlCanvas(renderer, log, Options{}) {}
    ~SdlCanvas();
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    // Draws the list onto the whole render target: the letterbox bars black,
    // the canvas cleared to the list's background, the items clipped to it.
    void Draw(const DrawList& list);

    // Sends what the texture has due to its renderer copy (making the copy
    // when there is none) without drawing it.
    void Upload(const std::shared_ptr<Texture>& texture) { Prepare(texture); }

    // Reads a rectangle of the render target (pixels, origin bottom-left;
    // clipped to the target) into a new texture; null if nothing is left of
    // it or the read fails (logged).
    std::shared_ptr<Texture> Read(RectInt rect);

    // A text item as Draw would draw it, made a picture: its glyphs white
    // in a texture of their own (the item's colour tints them), placed where
    // Draw places them. No texture when there is no font or nothing to draw.
    // For a photo drawn away from the font engine's thread.
    DrawItem TextAsPicture(const DrawItem& text);

    const UploadStats& uploads() const { return uploads_; }
    // How the text of this Text component was laid out when it was last
    // drawn (its size, lines, and whether they fit its box); null when it was
    // not drawn in the last frame or there is no font.
    const TextLayout* LayoutOf(const void* textOwner) const;
    std::size_t cachedTextures() const { return textures_.size(); }
    // Turned copies made (software renderer), counted from the start, and
    // the pixels of those kept now.
    std::uint64_t turnedCopiesMade() const { return turnedMade_; }
    std::uint64_t turnedPixels() const { return turnedPixels_; }
    // Scaled copies made (software renderer), counted from the start.
    std::uint64_t scaledCopiesMade() const { return scaledMade_; }
    // Display copies made or grown, counted from the start.
    std::uint64_t displayCopiesMade() const { return displayMade_; }
    // Font faces open now (one per face that drew a text, whatever its sizes).
    std::size_t openFonts() const;

  private:
    // A picture's part turned by whole degrees, maybe mirrored.
    struct TurnKey {
        int x, y, w, h;  // the part of the texture (SDL's rows)
        int degrees;     // clockwise on the screen, 0 to 359
        int flip;
        auto operator<=>(const TurnKey&) const = default;
    };
    struct TurnedCopy {
        SdlTexture texture{};
        int width = 0, height = 0;
        std::uint64_t frame = 0;  // last drawn in
    };
    // A texture drawn at another scale, at that scale: the display pixels
    // [x0, x1) x [y0, y1) (from the bottom) of a grid where pixel x covers
    // texels [x / scale, (x + 1) / scale).
    struct DisplayCopy {
        SdlTexture texture{};
        float scale = 0;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    // A part of a texture drawn scaled to a whole-pixel size.
    struct ScaledKey {
        int x, y, w, h;     // the part of the texture (SDL's rows)
        int width, height;  // the size it is drawn at
        auto operator<=>(const ScaledKey&) const = default;
    };
    struct ScaledCopy {
        SdlTexture texture{};                     // null: drawn once so far
        std::uint64_t frame = ~std::uint64_t{0};  // last drawn in (none yet)
        // Its bands of rows, each with the opaque span its rows share (SDL's
        // rows; none if no span is worth it), and the copy tinted, by tint
        // (0xRRGGBB): a copy serves every sprite of its picture and size.
        std::vector<RectInt> opaque{};
        struct Tinted {
            SdlTexture texture{};     // null: drawn once so far
            std::uint64_t frame = 0;  // last drawn in
        };
        std::map<std::uint32_t, Tinted> tinted{};
    };
    struct CachedTexture {
        std::weak_ptr<Texture> owner;
        SdlTexture texture{};
        FilterMode filter = FilterMode::Bilinear;
        std::uint64_t frame = 0;  // last drawn in
        bool opaque = false;      // every texel's alpha is 1: copied, not blended
        // Its bytes in RGBA order (one made for direct pixels), not as
        // 0xAARRGGBB words.
        bool rgba = false;
        // The picture with its alpha already scaled by a see-through tint's
        // (`fade`), for one drawn at that tint frame after frame; null until
        // the same tint is drawn twice running, and again after an upload.
        SdlTexture faded{};
        std::uint8_t fade = 255;
        std::uint8_t lastFade = 255;               // the tint's alpha it was last drawn with
        std::map<TurnKey, TurnedCopy> turned{};    // software renderer only
        std::map<ScaledKey, ScaledCopy> scaled{};  // software renderer only
        DisplayCopy display{};
    };
    struct CachedText {
        std::string text;
        int pixels = 0;
        bool bold = false;
        int wrap = 0;
        int boxHeight = 0;
        TextAlign align = TextAlign::Center;
        TextLayout layout;
        SdlTexture texture{};
        int width = 0, height = 0;
        std::uint64_t frame = 0;
    };

    SDL_Texture* Prepare(const std::shared_ptr<Texture>& texture, bool* opaque = nullptr);
    // Sends a rectangle of the texture's pixels to its SDL texture, in the
    // row order drawing wants.
    // Returns whether every pixel sent was opaque.
    // `fade` scales every alpha on the way, as SDL's alpha tint would.
    bool SendRows(SDL_Texture* target, const Texture& texture, RectInt rect,
                  std::uint8_t fade = 255, bool rgba = false);
    // What is due of a texture: its direct pixels when it has them and the
    // renderer takes them (then whole, and not known to be opaque), its
    // pixels otherwise. Returns whether every pixel sent was opaque; nothing
    // when the direct pixels are still on their way (nothing was sent).
    std::optional<bool> SendDue(SDL_Texture* target, const Texture& texture, RectInt rect,
                                bool rgba);
    // The faded copy of a texture tinted see-through at `fade`, made when it
    // was drawn so the time before too; null when there is none (yet). A
    // later piece of a cut sprite (`morePiece`) goes the way its first went.
    SDL_Texture* Faded(const std::shared_ptr<Texture>& texture, std::uint8_t fade,
                       bool morePiece = false);
    void DropFaded(CachedTexture& entry);
    // The turned copy of a part of a texture, made if need be (null when
    // it cannot be made: then the sprite is turned as it is drawn).
    const TurnedCopy* Turned(CachedTexture& entry, const SDL_Rect& source, int degrees, int flip);
    void DropTurned(CachedTexture& entry);
    // Draws a part scaled to `at` (whole pixels), tinted as `item` and
    // blended unless `opaque`, from a copy stretched to that size once it is
    // drawn so two frames running; false when it is not (yet), or `at` is
    // not wholly inside the clip: then it is drawn as it is.
    bool DrawScaledCopy(CachedTexture& entry, const SDL_Rect& source, const SDL_Rect& at,
                        const DrawItem& item, bool opaque);
    // A scaled copy tinted (the copy itself when untinted), made once the
    // tint is steady; null when there is none.
    SDL_Texture* TintedInside(ScaledCopy& copy, std::uint8_t r, std::uint8_t g, std::uint8_t b);
    // Draws a sprite of a display-copy texture from its copy at the drawn
    // scale (made or grown to hold the part drawn); false when it is not
    // drawn that way (turned, mirrored, unevenly scaled or at its own size).
    bool DrawDisplayCopy(const DrawItem& item, CachedTexture& entry, int targetHeight);
    // Makes the copy's pixels in display pixels [x0, x1) x [y0, y1) again
    // from the texture's texels.
    void FillDisplay(const Texture& texture, const DisplayCopy& copy, int x0, int y0, int x1,
                     int y1);
    // Keeps the turned copies within their budget, the least recently drawn
    // going first (never one drawn this frame).
    void TrimTurned();
    // Draws a turned sprite from its turned copy; false when there is none.
    bool DrawTurned(const DrawItem& item, SDL_Texture* tex, const SDL_Rect& source, int flip,
                    int targetHeight);
    // Whether the list's first item is an opaque picture over the whole
    // canvas (then the canvas needs no clearing under it).
    bool CoversCanvas(const DrawList& list);
    void DrawSprite(const DrawItem& item, int targetHeight);
    // Whether the item is a part drawn opaque at its own size, upright: it
    // covers its rectangle whatever was under it.
    bool DrawnOpaque(const DrawItem& item);
    // Draws the list's first item, an opaque picture over the canvas, but
    // for the rows a later opaque part as wide as the canvas covers.
    void DrawBackground(const DrawList& list, int targetHeight);
    void DrawText(const DrawItem& item, int targetHeight);
    // The text's lines, white, on a surface of their size (the caller's to
    // free); null when there is no font or no line.
    SDL_Surface* RenderText(const DrawItem& item, TextLayout& layout);
    // Where a text of this size stands in its item's box (screen pixels).
    static RectInt PlaceText(const DrawItem& item, int width, int height);
    TTF_Font* Font(bool bold, int pixels);
    // The text's lines and size in its box (TextFit), measured with the
    // font it is drawn in.
    TextLayout LayOutText(const std::string& text, bool bold, int pixels, int width, int height);
    const std::optional<FontFace>& Face(bool bold);
    // Drops the cached copy if its texture is gone (or, with `unusedToo`, was
    // not drawn for keepUnusedFor frames); true when it did.
    bool DropIf(CachedTexture& entry, bool unusedToo);
    // The copies of gone textures; with `unusedToo` also those DropIf
    // counts as unused, and the texts not drawn this frame.
    void Sweep(bool unusedToo);

    SDL_Renderer* renderer_;
    Log& log_;
    Options options_;
    bool ttfTried_ = false;
    bool ttf_ = false;
    SdlTexture white_;  // 1 x 1, for flat rectangles
    std::unordered_map<const Texture*, CachedTexture> textures_;
    std::unordered_map<const void*, CachedText> texts_;
    struct OpenFont {
        TTF_Font* font = nullptr;  // null: could not be opened
        int pixels = 0;            // the size it is set to
    };
    std::map<bool, OpenFont> fonts_;                 // by boldness
    std::unique_ptr<FontLookup> fontLookup_;         // made for the first text
    std::map<bool, std::optional<FontFace>> faces_;  // by boldness; empty: none
    std::uint64_t frame_ = 0;
    UploadStats uploads_;
    std::vector<std::uint32_t> rows_;  // an upload's rows turned upright
    bool turnCopies_ = false;          // the renderer turns in software
    std::uint64_t turnedMade_ = 0;
    std::uint64_t turnedPixels_ = 0;
    std::uint64_t displayMade_ = 0;
    std::uint64_t scaledMade_ = 0;
};

}  // namespace engine::sdlrender
