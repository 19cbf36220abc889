/*
 * Turns SVG text into shared textures and sprites, and reads and writes that text. FileSprite
 * takes the text and its box from an art file, Sprite turns canvas size into screen size, and
 * Rasterised looks in the cache, then among the prepared pictures, then rasterises, and last falls
 * back on a placeholder. The result is cached even when it is a placeholder, so a document that
 * failed is not tried again at that size by the same Art. File keeps its texts in a map nothing is
 * removed from, so the references it returns hold as long as the Art does.
 */
#include "art/Art.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/core/Format.h"
#include "platform/core/Printable.h"
#include "platform/media/SvgRaster.h"

namespace content {

namespace {

// A picture that could not be drawn: a soft lilac rounded box, so that a
// missing file shows as a gap in the art rather than a hole in the game.
std::shared_ptr<engine::Texture> Placeholder(int w, int h) {
    auto tex = engine::Texture::Create(std::max(w, 1), std::max(h, 1));
    const float r = std::min(w, h) * 0.2f;
    for (int y = 0; y < tex->height(); ++y) {
        for (int x = 0; x < tex->width(); ++x) {
            // dx and dy are how far the pixel reaches into the corner strips, and are 0 between
            // them. For a 100 x 100 box r is 20: pixel (0, 0) has 20 and 20, a distance of 28.3,
            // so it is clear, while (50, 50) has 0 and 0 and gets the full alpha of 150.
            const float dx = std::max({r - x, x + 1 - (w - r), 0.0f});
            const float dy = std::max({r - y, y + 1 - (h - r), 0.0f});
            const float inside = std::clamp(r - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            tex->SetPixel32(x, y, {0xd8, 0xc8, 0xf0, static_cast<std::uint8_t>(inside * 150)});
        }
    }
    tex->Apply();
    return tex;
}

// Returns a view into svg, which must outlive it. Only the text before the first '>' is searched,
// so the tag with the attribute has to come first; an absent or unclosed value gives an empty
// view.
std::string_view AttributeValue(std::string_view svg, std::string_view name) {
    const std::size_t open = svg.find('>');
    const std::string_view head = svg.substr(0, open);
    std::size_t at = 0;
    while ((at = head.find(name, at)) != std::string_view::npos) {
        const bool wordStart =
            at == 0 || head[at - 1] == ' ' || head[at - 1] == '\n' || head[at - 1] == '\t';
        std::size_t q = at + name.size();
        while (q < head.size() && head[q] == ' ') {
            ++q;
        }
        if (wordStart && q < head.size() && head[q] == '=') {
            const std::size_t quote = head.find_first_of("\"'", q);
            if (quote == std::string_view::npos) {
                return {};
            }
            const std::size_t end = head.find(head[quote], quote + 1);
            if (end == std::string_view::npos) {
                return {};
            }
            return head.substr(quote + 1, end - quote - 1);
        }
        at += name.size();
    }
    return {};
}

}  // namespace

Art::Art(engine::Log& log, std::filesystem::path folder, float scale,
         engine::PreparedPictures* prepared)
    : log_(log),
      folder_(std::move(folder)),
      prepared_(prepared),
      scale_(std::clamp(prepared != nullptr ? prepared->PictureScale(scale) : scale, 0.5f, 2.0f)) {}

const std::string& Art::File(std::string_view name) {
    auto it = files_.find(name);
    if (it != files_.end()) {
        return it->second;
    }
    std::string text;
    std::ifstream in(folder_ / name, std::ios::binary);
    if (in) {
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (text.empty()) {
        log_.Warn("Art: cannot read " + engine::Printable((folder_ / name).string()) +
                  "; a placeholder is drawn");
    }
    // An empty text is stored too, so a file that cannot be read is tried and logged only once.
    return files_.emplace(std::string(name), std::move(text)).first->second;
}

namespace {

// An SVG document and the size it is drawn at on the canvas: what a photo
// rasterises again at the canvas's own scale.
class SvgRecipe final : public engine::PictureRecipe {
  public:
    SvgRecipe(std::shared_ptr<const std::string> svg, int w, int h, std::string name)
        : svg_(std::move(svg)), w_(w), h_(h), name_(std::move(name)) {}
    int canvasWidth() const override { return w_; }
    int canvasHeight() const override { return h_; }
    std::shared_ptr<engine::Texture> MakeAtCanvasSize(engine::Log& log) const override {
        return engine::SvgRaster::Rasterize(*svg_, w_, h_, log, name_);
    }

  private:
    std::shared_ptr<const std::string> svg_;
    int w_, h_;
    std::string name_;
};

}  // namespace

std::shared_ptr<engine::Texture> Art::Texture(const std::string& svg, int w, int h,
                                              std::string_view name) {
    return Rasterised(svg, w, h, w, h, name);
}

std::shared_ptr<engine::Texture> Art::Rasterised(const std::string& svg, int w, int h, int canvasW,
                                                 int canvasH, std::string_view name) {
    // The canvas size is in the key because the recipe depends on it: at a scale of 0.5, widths 99
    // and 100 both round to 50 pixels but need different recipes. The name is left out, so later
    // callers share a picture whose recipe carries the first caller's name.
    auto key = std::make_tuple(svg, w, h, canvasW, canvasH);
    auto it = cache_.find(key);
    if (it != cache_.end()) {
        return it->second;
    }
    std::shared_ptr<engine::Texture> tex;
    if (!svg.empty() && prepared_ != nullptr) {
        tex = prepared_->Find(svg, w, h, log_);
    }
    const bool wasPrepared = tex != nullptr;
    if (tex == nullptr && !svg.empty()) {
        tex = engine::SvgRaster::Rasterize(svg, w, h, log_, name);
        ++rasterised_;
        if (tex != nullptr && prepared_ != nullptr) {
            prepared_->Rasterised(svg, w, h, *tex);
        }
    }
    if (tex == nullptr) {
        tex = Placeholder(w, h);
    } else {
        // Its pixels can be let go and made again: the document once more;
        // and a photo makes it at its size on the canvas.
        auto document = std::make_shared<const std::string>(svg);
        if (!wasPrepared) {  // a prepared picture comes with its own maker
            // The maker holds the document and is handed the texture when called, so the texture
            // does not own itself. The copy relies on w and h being the size tex was made at; if
            // this second pass fails, nothing is written.
            tex->SetMaker([document, w, h](engine::Texture& t) {
                engine::Log quiet;
                const auto again = engine::SvgRaster::Rasterize(*document, w, h, quiet);
                if (again != nullptr) {
                    std::copy(again->pixels32().begin(), again->pixels32().end(),
                              t.mutablePixels32());
                }
            });
        }
        // The document is moved away here, so this has to come after the maker has taken its
        // share.
        tex->SetRecipe(
            std::make_shared<SvgRecipe>(std::move(document), canvasW, canvasH, std::string(name)));
    }
    tex->Apply();
    cache_.emplace(std::move(key), tex);
    return tex;
}

std::shared_ptr<engine::Sprite> Art::Sprite(const std::string& svg, int w, int h,
                                            std::string_view name) {
    // World size comes from w and h, not from the pixels. At a scale of 0.75 a width of 101 gives
    // 76 pixels, and 100 * 76 / 101 = 75.25 pixels per unit, so the sprite is still 1.01 units
    // wide.
    const float s = scale_;
    const int pw = std::max(1, static_cast<int>(std::lround(w * s)));
    const int ph = std::max(1, static_cast<int>(std::lround(h * s)));
    auto texture = Rasterised(svg, pw, ph, w, h, name);
    // A picture only drawn keeps no pixels until it is drawn; the renderer
    // lets them go again once it has its own copy.
    if (!keepUntilDrawn_) {
        texture->ReleasePixels();
    }
    // The sprite keeps its size in the world whatever its resolution.
    auto sprite = engine::Sprite::Whole(std::move(texture), 100.0f * pw / static_cast<float>(w));
    sprite->SetName(std::string(name));
    return sprite;
}

std::shared_ptr<engine::Sprite> Art::FileSprite(std::string_view name, int w) {
    const std::string& svg = File(name);
    SvgBox box = ViewBoxOf(svg);
    // Guards the division by box.w below. A missing file takes this path too and ends as a
    // placeholder of 100 x 100 canvas pixels, or w x w when w is given.
    if (box.w <= 0 || box.h <= 0) {
        box = {0, 0, 100, 100};
    }
    const int pw = w > 0 ? w : static_cast<int>(std::lround(box.w));
    const int ph = static_cast<int>(std::lround(box.h * pw / box.w));
    return Sprite(svg, pw, ph, name);
}

SvgBox ViewBoxOf(std::string_view svg) {
    const std::string_view value = AttributeValue(svg, "viewBox");
    float v[4] = {};
    std::size_t at = 0;
    for (float& f : v) {
        while (at < value.size() && (value[at] == ' ' || value[at] == ',')) {
            ++at;
        }
        // from_chars does not skip separators, hence the loop above, and it ignores the locale.
        // All four numbers must parse: a missing attribute or "0 0 200" gives an empty box.
        const auto [end, ec] = std::from_chars(value.data() + at, value.data() + value.size(), f);
        if (ec != std::errc()) {
            return {};
        }
        at = static_cast<std::size_t>(end - value.data());
    }
    return {v[0], v[1], v[2], v[3]};
}

std::string Hex(engine::Color c) {
    const engine::Color32 c32 = c.To32();
    char out[8];
    std::snprintf(out, sizeof out, "#%02x%02x%02x", c32.r, c32.g, c32.b);
    return out;
}

engine::Color Rgb(unsigned rgb, float alpha) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f,
            alpha};
}

engine::Color Shade(engine::Color c, float t) {
    const float target = t >= 0 ? 1.0f : 0.0f;
    // Each channel goes the share k of the way to the target: 0.6 becomes 0.74 for t = 0.35 and
    // 0.45 for t = -0.25. A larger |t| is held at 1, which is plain white or black.
    const float k = std::clamp(std::abs(t), 0.0f, 1.0f);
    return {c.r + (target - c.r) * k, c.g + (target - c.g) * k, c.b + (target - c.b) * k, c.a};
}

std::string SvgDocument(SvgBox box, int w, int h, std::string_view body) {
    SvgText s;
    // The body goes in unescaped, so it must already be valid SVG.
    s << "<svg xmlns='http://www.w3.org/2000/svg' width='" << w << "' height='" << h
      << "' viewBox='" << box.x << " " << box.y << " " << box.w << " " << box.h << "'>" << body
      << "</svg>";
    return s.str();
}

std::string SvgDocument(SvgBox box, std::string_view body) {
    return SvgDocument(box, static_cast<int>(std::lround(box.w)),
                       static_cast<int>(std::lround(box.h)), body);
}

SvgText& SvgText::operator<<(float v) {
    // Two decimals are plenty for pixel art and keep documents short.
    text_ += engine::ShortNumber(std::round(v * 100.0f) / 100.0f);
    return *this;
}

SvgText& SvgText::operator<<(int v) {
    text_ += std::to_string(v);
    return *this;
}

}  // namespace content
