/*
 * Maps girl units to world units and pixels, and makes the girl's pictures and face paint from SVG
 * files. GirlArtFile and RegionFile both read through ReadGirlFile, which takes the drawing out of
 * its document; GirlDocument and RegionDocument wrap it again at the pixel size kGirlScale gives.
 * An empty drawing is the sign of failure all along this path: it becomes an empty document, for
 * which Art makes a placeholder. PreColoured works on a mask already rasterised, and leaves the
 * colouring to the texture's maker.
 */
#include "art/ArtGirl.h"

#include "platform/core/Printable.h"

#include <cmath>
#include <cstdint>
#include <utility>

namespace content {

namespace {

using engine::Color;

// What an SVG document draws: the text between its <svg ...> and </svg>.
std::string BodyOf(const std::string& svg) {
    // Starting at "<svg" skips an XML declaration before it, and the last "</svg>" is taken so
    // that nested svg elements stay whole.
    const std::size_t open = svg.find("<svg");
    const std::size_t start = open == std::string::npos ? open : svg.find('>', open);
    const std::size_t end = svg.rfind("</svg>");
    if (start == std::string::npos || end == std::string::npos || end < start) {
        return "";
    }
    return svg.substr(start + 1, end - start - 1);
}

// A girl picture's box (its viewBox) and drawing, read from its file. A
// missing file (its line is written by Art::File) or one without a viewBox
// or a drawing gives a small square and no drawing: a placeholder is drawn.
std::pair<SvgBox, std::string> ReadGirlFile(Art& art, std::string_view file) {
    const std::string& svg = art.File(file);
    const SvgBox box = ViewBoxOf(svg);
    std::string body = BodyOf(svg);
    if (box.w <= 0 || box.h <= 0 || body.empty()) {
        if (!svg.empty()) {
            art.log().Warn("Art: " + engine::Printable((art.folder() / file).string()) +
                           " has no viewBox or no drawing; a placeholder is drawn");
        }
        return {SvgBox{0, 0, 100, 100}, ""};
    }
    return {box, std::move(body)};
}

}  // namespace

engine::Vec3 GirlPoint(float gx, float gy, float z) {
    // y is turned round because SVG counts down and the world counts up: (420, 350) is 1.15 units
    // to the right of the origin and 1.15 above it.
    return {(gx - kGirlOriginX) * kGirlScale / 100.0f, (kGirlOriginY - gy) * kGirlScale / 100.0f,
            z};
}

int GirlPixels(float units) {
    return static_cast<int>(std::lround(units * kGirlScale));
}

std::string ItemFile(std::string_view kind, int item) {
    return "items/" + std::string(kind) + "-" + std::to_string(item) + ".svg";
}

GirlArt GirlArtFile(Art& art, std::string_view file) {
    auto [box, body] = ReadGirlFile(art, file);
    return {box, std::move(body)};
}

std::string ParticleFile(ParticleShape shape) {
    switch (shape) {
        case ParticleShape::Star:
            return "particles/star.svg";
        case ParticleShape::Twinkle:
            return "particles/twinkle.svg";
        case ParticleShape::Heart:
            return "particles/heart.svg";
    }
    return "";
}

std::string StoneFile(int item) {
    return "items/stone-" + std::to_string(item) + ".svg";
}

std::string SkinItemSvg(const std::string& ownSkin, int item) {
    if (item <= 1 || ownSkin.empty()) {
        return ownSkin;
    }
    std::string svg = ownSkin;
    // The search goes on after the text just put in, so a replacement is not searched again.
    auto replaceAll = [&svg](std::string_view from, std::string_view to) {
        for (std::size_t at = svg.find(from); at != std::string::npos;
             at = svg.find(from, at + to.size())) {
            svg.replace(at, from.size(), to);
        }
    };
    std::string extra;
    if (item == 2) {  // freckles
        SvgText f;
        const float spots[][2] = {{212, 548}, {232, 560}, {250, 546}, {226, 574},
                                  {270, 540}, {428, 548}, {408, 560}, {390, 546},
                                  {414, 574}, {370, 540}, {306, 520}, {334, 520}};
        for (const auto& p : spots) {
            f << "<circle cx='" << p[0] << "' cy='" << p[1] << "' r='4' fill='#c77a55' "
              << "opacity='0.75'/>";
        }
        extra = f.str();
    } else {  // a sun-kissed golden skin with a glow
        // These match the exact lower-case colour text of the document; a colour written otherwise
        // stays as it is. No new colour is one that a later call looks for, so the steps do not
        // feed each other.
        replaceAll("#ffdcc5", "#f6c49c");
        replaceAll("#f6c3a8", "#e8a77c");
        replaceAll("#efb99c", "#e0a47a");
        extra =
            "<ellipse cx='320' cy='330' rx='90' ry='30' fill='#ffffff' opacity='0.25'/>"
            "<ellipse cx='230' cy='565' rx='45' ry='26' fill='#ff9a7a' opacity='0.35'/>"
            "<ellipse cx='410' cy='565' rx='45' ry='26' fill='#ff9a7a' opacity='0.35'/>";
    }
    // Put in just before the closing tag, the extras are drawn over the skin. A text with no
    // closing tag is returned without them.
    const std::size_t end = svg.rfind("</svg>");
    if (end != std::string::npos) {
        svg.insert(end, extra);
    }
    return svg;
}

std::string GirlDocument(const GirlArt& art) {
    return art.body.empty()
               ? std::string()
               : SvgDocument(art.box, GirlPixels(art.box.w), GirlPixels(art.box.h), art.body);
}

engine::Vec3 GirlArtCentre(const GirlArt& art, float z) {
    return GirlPoint(art.box.cx(), art.box.cy(), z);
}

// ---- painted regions ----

RegionArt RegionFile(Art& art, game::Category category) {
    auto [box, mask] =
        ReadGirlFile(art, "regions/" + std::string(game::RowOf(category).art) + ".svg");
    return {box, std::move(mask)};
}

std::string RegionDocument(const RegionArt& art) {
    return art.mask.empty()
               ? std::string()
               : SvgDocument(art.box, GirlPixels(art.box.w), GirlPixels(art.box.h), art.mask);
}

namespace {

void MakePreColoured(const engine::Texture& mask, Color colour, const game::PaintRow& row,
                     engine::Texture& out) {
    const int w = mask.width(), h = mask.height();
    const float opacity = row.maskOpacity;
    const std::span<const engine::Color32> in = mask.pixels32();
    engine::Color32* px = out.mutablePixels32();
    std::uint32_t seed = 2166136261u;
    for (int i = 0; i < w * h; ++i) {
        const engine::Color32 m = in[static_cast<std::size_t>(i)];
        // The seed starts from a fixed number and moves on for clear pixels too, so it depends on
        // the pixel's index alone: an image made again has its sparkles in the same places.
        seed = (seed ^ static_cast<std::uint32_t>(i)) * 16777619u;
        if (m.a == 0) {
            px[i] = {};
            continue;
        }
        const float value = m.r / 255.0f;  // grey darkens the colour
        // White keeps the full colour and black still 72 % of it; a grey of 128 gives k = 0.86.
        const float k = 0.72f + 0.28f * value;
        Color c{colour.r * k, colour.g * k, colour.b * k, m.a / 255.0f * opacity};
        if (row.sparkles) {
            // Of the rolls 0 to 99, those under 7 turn the pixel white without the row's opacity,
            // 7 to 29 lighten it and the rest leave it.
            const unsigned roll = (seed >> 7) % 100;
            if (roll < 7) {
                c = {1, 1, 1, m.a / 255.0f};
            } else if (roll < 30) {
                c = Shade(c, 0.45f);
            }
        }
        px[i] = c.To32();
    }
}

}  // namespace

std::shared_ptr<engine::Texture> PreColoured(std::shared_ptr<const engine::Texture> mask,
                                             Color colour, const game::PaintRow& row) {
    auto out = engine::Texture::Create(mask->width(), mask->height());
    // The shared pointer keeps the mask alive and the colour is copied, but row is held by
    // reference and must outlive the texture.
    out->SetMaker(
        [mask, colour, &row](engine::Texture& t) { MakePreColoured(*mask, colour, row, t); });
    out->ReleasePixels();
    return out;
}

// ---- colour tables ----

const std::array<Color, 3>& SkinToneColours() {
    // Index 0 is tone 1, the same colour that SkinItemSvg replaces for its golden skin.
    static const std::array<Color, 3> kTable{Rgb(0xffdcc5), Rgb(0xe8b088), Rgb(0xb87a55)};
    return kTable;
}

}  // namespace content
