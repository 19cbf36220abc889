#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "platform/core/Color.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Rect.h"
#include "platform/media/PreparedPictures.h"
#include "platform/world/Sprite.h"
#include "platform/world/Texture.h"

namespace content {

// A rectangle in a picture's own SVG units (y grows downward), as written in
// an SVG viewBox.
struct SvgBox {
    float x = 0, y = 0, w = 0, h = 0;
    float cx() const { return x + w / 2; }
    float cy() const { return y + h / 2; }
};

// The pictures of one scene build: SVG documents from the art folder or
// written in code, rasterised once each at the size they are drawn (100 px
// per world unit, the 1080 x 1920 canvas). A picture asked for twice (same
// document, same size) is rasterised once and shared. Nothing is cached on
// disk; the library lives as long as the build. A rasterised picture can be
// made again from its document (Texture::SetMaker), so a sprite's pixels are
// not kept while the renderer holds its own copy, or before it is drawn; and
// it keeps its recipe (the document at its size on the canvas), so that a
// photo has it in full detail whatever the screen's size.
//
// With prepared pictures (the page's), a picture is taken from them when they
// have it, and sprites are drawn at their scale.
//
// Missing or broken art is a log line naming it and a soft placeholder
// picture of the same size, so the game goes on.
class Art {
  public:
    // `scale`: screen pixels per canvas pixel, so that sprites are drawn
    // at the size they show on this screen (kept between 0.5 and 2).
    Art(engine::Log& log, std::filesystem::path folder, float scale = 1,
        engine::PreparedPictures* prepared = nullptr);

    const std::filesystem::path& folder() const { return folder_; }
    // Sprites keep their pixels until the renderer has its own copy (a scene
    // that shows all its pictures at once: the intro); otherwise they keep
    // none until first drawn.
    void KeepPixelsUntilDrawn() { keepUntilDrawn_ = true; }

    // The text of an art file (assets/art/<name>); "" with a log line when it
    // cannot be read.
    const std::string& File(std::string_view name);

    // An SVG document rasterised at exactly w x h pixels (never null); for
    // pictures whose pixels are read (paint-layer masks).
    std::shared_ptr<engine::Texture> Texture(const std::string& svg, int w, int h,
                                             std::string_view name);
    // A sprite of w x h canvas pixels (100 per world unit), rasterised at
    // the screen's scale, pivot at its centre, named `name` (scripts and
    // state dumps tell pictures apart by it: "Hair3").
    std::shared_ptr<engine::Sprite> Sprite(const std::string& svg, int w, int h,
                                           std::string_view name);
    // An art file at the size of its viewBox, or scaled to `w` pixels wide.
    std::shared_ptr<engine::Sprite> FileSprite(std::string_view name, int w = 0);

    // How many documents were rasterised (not counting shared ones).
    int rasterised() const { return rasterised_; }
    engine::Log& log() { return log_; }

  private:
    // The document at w x h pixels, drawn at canvasW x canvasH on the canvas
    // (its recipe for a photo).
    std::shared_ptr<engine::Texture> Rasterised(const std::string& svg, int w, int h, int canvasW,
                                                int canvasH, std::string_view name);

    engine::Log& log_;
    std::filesystem::path folder_;
    std::map<std::string, std::string, std::less<>> files_;
    std::map<std::tuple<std::string, int, int, int, int>, std::shared_ptr<engine::Texture>> cache_;
    engine::PreparedPictures* prepared_;
    int rasterised_ = 0;
    float scale_ = 1;
    bool keepUntilDrawn_ = false;
};

// The viewBox of an SVG document; empty when it has none.
SvgBox ViewBoxOf(std::string_view svg);

// "#rrggbb" of a colour (its alpha is not written).
std::string Hex(engine::Color c);
// A colour from 0xRRGGBB.
engine::Color Rgb(unsigned rgb, float alpha = 1);
// A colour mixed towards white (t > 0) or black (t < 0), |t| in 0..1.
engine::Color Shade(engine::Color c, float t);

// A whole SVG document of w x h pixels over the given viewBox.
std::string SvgDocument(SvgBox box, int w, int h, std::string_view body);
// The same over its own box at one pixel per unit.
std::string SvgDocument(SvgBox box, std::string_view body);

// Builds SVG text from pieces: strings as they are, numbers in short form.
class SvgText {
  public:
    SvgText& operator<<(std::string_view s) {
        text_ += s;
        return *this;
    }
    SvgText& operator<<(const char* s) {
        text_ += s;
        return *this;
    }
    SvgText& operator<<(const std::string& s) {
        text_ += s;
        return *this;
    }
    SvgText& operator<<(float v);
    SvgText& operator<<(double v) { return *this << static_cast<float>(v); }
    SvgText& operator<<(int v);
    SvgText& operator<<(engine::Color c) { return *this << Hex(c); }
    const std::string& str() const { return text_; }

  private:
    std::string text_;
};

}  // namespace content
