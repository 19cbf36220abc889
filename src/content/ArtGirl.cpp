/*
 * Builds SVG markup for the parts of a girl's face and tints white make-up masks into finished
 * textures. All shapes are written in one drawing space whose middle line is x = 320, with
 * left-hand shapes reflected to give the right side. Each art function pairs a fixed box with the
 * markup of one numbered item; GirlDocument then wraps that pair as a full SVG document, and
 * GirlArtCentre turns the same box into a position. Make-up takes a second path: RegionMask
 * describes a white or grey mask as SVG, and PreColoured later multiplies the mask's pixels by a
 * chosen colour. The colour tables at the end are built once and handed out by reference.
 */
#include "content/ArtGirl.h"

#include <cctype>
#include <cmath>
#include <cstdint>

#include "content/GameSceneParts.h"

namespace content {

namespace {

using engine::Color;

// Mirrors an absolute path (M, L, C, Q, Z with x y pairs) about the girl's
// middle line x = 320, so each left-hand shape is written once.
std::string Mirror(std::string_view path) {
    // Walks the text once, copying letters and separators and rewriting only the x numbers. "M150
    // 330 C90 400" becomes "M490 330 C550 400". Commands that do not take plain x y pairs, such as
    // H, V or A, would have the wrong numbers reflected.
    std::string out;
    bool isX = true;
    std::size_t i = 0;
    while (i < path.size()) {
        const char ch = path[i];
        if (std::isalpha(static_cast<unsigned char>(ch))) {
            out += ch;
            // A command letter restarts the pairing, so the first number after it is an x. This
            // also means exponent notation cannot be used: the e would be read as a command.
            isX = true;
            ++i;
            continue;
        }
        // A minus sign can only begin a number, so "10-5" is read as two numbers even without a
        // space between them.
        if (ch == '-' || ch == '.' || std::isdigit(static_cast<unsigned char>(ch))) {
            std::size_t j = i + 1;
            while (j < path.size() &&
                   (path[j] == '.' || std::isdigit(static_cast<unsigned char>(path[j])))) {
                ++j;
            }
            // The text here holds at least one character, but a lone "-" or "." has no digits and
            // makes stof throw, so paths must be well formed.
            const float v = std::stof(std::string(path.substr(i, j - i)));
            SvgText num;
            // Reflection about 320 is 2 * 320 - x, so 194 becomes 446; y passes through with its
            // value unchanged.
            num << (isX ? 640 - v : v);
            out += num.str();
            isX = !isX;
            i = j;
            continue;
        }
        // Spaces and commas are kept as they are, because they are what separates the numbers in
        // the result.
        out += ch;
        ++i;
    }
    return out;
}

// A path filled, and the same mirrored.
std::string Both(std::string_view path, std::string_view attributes) {
    // Both copies get identical attributes, so these must not depend on the side; a transform in
    // them, for example, would not be reflected. The path must meet the limits of Mirror.
    SvgText s;
    s << "<path d='" << path << "' " << attributes << "/>";
    s << "<path d='" << Mirror(path) << "' " << attributes << "/>";
    return s.str();
}

std::string Fill(Color c) {
    return "fill='" + Hex(c) + "'";
}

// The coordinates are fractions of the painted shape's own bounding box, so each shape that uses
// the gradient runs from top to bottom over its own height. With x1 equal to x2 the colour does
// not vary sideways, and mirrored pairs match. The id must be unique within one document.
std::string Gradient(std::string_view id, Color top, Color bottom) {
    SvgText s;
    s << "<linearGradient id='" << id
      << "' x1='0' y1='0' x2='0' y2='1'><stop offset='0' stop-color='" << top
      << "'/><stop offset='1' stop-color='" << bottom << "'/></linearGradient>";
    return s.str();
}

// A five-pointed star path around (cx, cy).
std::string StarPath(float cx, float cy, float outer, float inner) {
    // Ten points lie 36 degrees apart, alternating between the outer and inner radius. The start
    // at -90 degrees points up because y grows downwards. With centre (320, 110) and radii 52 and
    // 22 the first tip is at (320, 58), and the sixth point, an inner one, is at (320, 132).
    SvgText s;
    for (int i = 0; i < 10; ++i) {
        const float r = i % 2 == 0 ? outer : inner;
        const float a = (-90.0f + i * 36.0f) * engine::kDegToRad;
        s << (i == 0 ? "M" : "L") << cx + r * std::cos(a) << " " << cy + r * std::sin(a) << " ";
    }
    s << "Z";
    return s.str();
}

std::string HeartPath(float cx, float cy, float size) {
    // Two cubic curves run from the bottom tip to the notch and back, mirrored about cx. Size 60
    // at (140, 430) gives s = 30, a tip at y 457 and a notch at y 416.5. The curves do not reach
    // their control points, so the heart is only about 0.87 of size wide.
    const float s = size / 2;
    SvgText p;
    p << "M" << cx << " " << cy + s * 0.9f << " C" << cx - s * 1.6f << " " << cy - s * 0.2f << " "
      << cx - s * 0.6f << " " << cy - s * 1.3f << " " << cx << " " << cy - s * 0.45f << " C"
      << cx + s * 0.6f << " " << cy - s * 1.3f << " " << cx + s * 1.6f << " " << cy - s * 0.2f
      << " " << cx << " " << cy + s * 0.9f << " Z";
    return p.str();
}

// ---- hair ----

struct HairStyle {
    Color colour;
    int shape;  // 0 wavy long, 1 bob, 2 pigtails, 3 bun, 4 straight long, 5 curls
};

// Items count from 1, so this table is read at item - 1. If kHairItems grew past the values listed
// here, the code would still compile and the extra entries would be 0, which is black.
constexpr unsigned kHairColours[kHairItems] = {0xc8843c, 0x6b3a2a, 0xff7eb6,
                                               0x3a2a3e, 0xb18cff, 0xe2572b};

std::string HairBody(int item) {
    // The item must lie in 1 to kHairItems. The default branch below does not catch bad numbers,
    // because this lookup has already happened by then.
    const Color c = Rgb(kHairColours[item - 1]);
    const Color dark = Shade(c, -0.3f), light = Shade(c, 0.35f);
    SvgText s;
    s << "<defs>" << Gradient("h", light, c) << "</defs>";
    // Every large shape of a style shares this string, so they all refer to the gradient with id h
    // written just above; that definition has to stay in the same document.
    const std::string fill = "fill='url(#h)' stroke='" + Hex(dark) + "' stroke-width='4'";
    const std::string shine = "fill='none' stroke='" + Hex(Shade(c, 0.55f)) +
                              "' stroke-width='9' stroke-linecap='round' opacity='0.7'";
    switch (item) {
        case 1:  // long and wavy, bangs swept to one side
            s << Both(
                "M150 330 C90 400 66 560 88 700 C100 800 58 900 80 985 C130 1005 172 992 "
                "192 962 C160 880 178 780 166 690 C158 610 140 520 152 440 Z",
                fill);
            s << "<path d='M122 470 C98 300 190 160 320 160 C450 160 542 300 518 470 C508 418 "
                 "494 378 470 342 C420 356 362 328 334 272 C304 330 232 360 188 350 C160 388 140 "
                 "428 122 470 Z' "
              << fill << "/>";
            s << "<path d='M250 200 Q300 185 350 195' " << shine << "/>";
            s << "<path d='M110 620 Q100 700 118 780' " << shine << "/>";
            break;
        case 2:  // a chin-length bob with a straight fringe
            s << "<path d='M118 520 C94 300 190 156 320 156 C450 156 546 300 522 520 C528 600 "
                 "512 662 482 690 C462 610 480 500 468 420 C464 380 456 352 446 336 Q426 352 406 "
                 "334 Q386 352 366 334 Q346 352 326 334 Q306 352 286 334 Q266 352 246 334 Q226 352 "
                 "206 334 Q196 340 192 350 C180 380 176 420 172 470 C166 560 178 620 158 690 C128 "
                 "662 112 600 118 520 Z' "
              << fill << "/>";
            s << "<path d='M240 196 Q300 180 360 190' " << shine << "/>";
            break;
        case 3:  // two pigtails with bows
            // Later elements paint over earlier ones, so the tails come first, the cap of hair
            // covers their upper ends, and the bows go on last to hide the joins.
            s << Both(
                "M150 420 C80 420 40 520 56 640 C66 720 40 800 70 840 C110 820 130 760 "
                "128 700 C126 620 160 560 176 470 Z",
                fill);
            s << "<path d='M124 470 C100 300 190 162 320 162 C450 162 540 300 516 470 C500 410 "
                 "470 360 420 336 C380 320 340 300 320 276 C300 300 260 320 220 336 C170 360 140 "
                 "410 124 470 Z' "
              << fill << "/>";
            // HeartPath writes only absolute M, C and Z commands, which is what lets its result go
            // through Both. The second bow lands at x = 500.
            s << Both(HeartPath(140, 430, 60), "fill='#ffe066' stroke='#f0a020' stroke-width='3'");
            s << "<path d='M250 205 Q300 190 350 200' " << shine << "/>";
            break;
        case 4:  // a high bun, hair swept back
            // The bun comes before the swept-back hair. The circle reaches down to y 202 and the
            // hair's top edge is at 180, so the overlap hides the bun's lower rim; the pink band
            // is then laid across the join.
            s << "<circle cx='320' cy='128' r='74' " << fill << "/>";
            s << "<path d='M272 110 Q320 80 368 110' " << shine << "/>";
            s << "<path d='M126 470 C104 300 190 180 320 180 C450 180 536 300 514 470 C500 380 "
                 "450 300 320 290 C190 300 140 380 126 470 Z' "
              << fill << "/>";
            s << "<rect x='282' y='190' width='76' height='18' rx='9' fill='#ff6fa8'/>";
            s << Both("M140 440 C118 520 124 600 150 660 C158 600 152 520 160 460 Z", fill);
            break;
        case 5:  // long and straight, a full fringe
            s << Both(
                "M148 330 C98 420 92 600 96 760 C98 860 92 940 100 1000 L196 1000 C186 "
                "900 180 760 172 640 C166 560 150 470 160 400 Z",
                fill);
            // The straight segment at y 352, from x 476 to 164, is the cut edge of the fringe.
            s << "<path d='M120 480 C96 300 190 158 320 158 C450 158 544 300 520 480 C512 420 "
                 "496 380 476 352 L164 352 C144 380 128 420 120 480 Z' "
              << fill << "/>";
            s << "<path d='M236 200 Q300 184 364 196' " << shine << "/>";
            s << "<path d='M130 620 L128 880' " << shine << "/>";
            break;
        default:  // curls all around
            // Thirteen curls follow an ellipse from 200 to 338 degrees. Since y grows downwards,
            // this range is the upper arc: the first curl sits near (127, 344) and the seventh, at
            // 269 degrees, is almost at the top with y 180.
            for (int i = 0; i < 13; ++i) {
                const float a = (200.0f + i * 11.5f) * engine::kDegToRad;
                const float cx = 320 + 205 * std::cos(a), cy = 430 + 250 * std::sin(a);
                s << "<circle cx='" << cx << "' cy='" << cy << "' r='52' " << fill << "/>";
            }
            // Six rows, at y 470 to 780, continue the curls down both sides. The 62 step is less
            // than the 88 diameter, so neighbours overlap. The columns drift outwards by 0.06 per
            // unit, ending at x 99.4 and 540.6.
            for (float y = 470; y <= 800; y += 62) {
                s << "<circle cx='" << 118 - (y - 470) * 0.06f << "' cy='" << y << "' r='44' "
                  << fill << "/>";
                s << "<circle cx='" << 522 + (y - 470) * 0.06f << "' cy='" << y << "' r='44' "
                  << fill << "/>";
            }
            s << "<path d='M170 350 Q200 290 250 318 Q280 270 320 306 Q360 270 390 318 Q440 290 "
                 "470 350 Q440 300 320 292 Q200 300 170 350 Z' "
              << fill << "/>";
            break;
    }
    return s.str();
}

// ---- the other items ----

constexpr unsigned kBrowColours[kEyebrowItems] = {0x7a4a30, 0x3a2520, 0xc9954a,
                                                  0x1e1420, 0xff6fa8, 0x8a4fd8};
constexpr unsigned kIrisColours[kIrisItems] = {0x7a4b2a, 0x3b8eea, 0x3db86a,
                                               0x9b5ce0, 0xf0609e, 0xe0a020};

// The item must lie in 1 to kEyebrowItems, as the colour is looked up before the shape is chosen.
// Item 1 has no case of its own and takes the default branch.
std::string BrowBody(int item) {
    const Color c = Rgb(kBrowColours[item - 1]);
    const std::string fill = Fill(c) + " stroke='" + Hex(Shade(c, -0.2f)) + "' stroke-width='2'";
    switch (item) {
        case 2:  // thin
            return Both("M196 414 Q242 384 292 404 Q242 392 196 414 Z", fill);
        case 3:  // thick and soft
            return Both("M194 416 Q238 372 294 400 Q292 410 286 410 Q240 392 200 422 Z", fill);
        case 4:  // straight
            return Both("M196 406 L292 396 L292 408 L198 418 Z", fill);
        case 5:  // pink with a dot of glitter
            // The star can be mirrored because StarPath writes only M, L and Z. It sits at x 300,
            // by the inner end of the left brow, and its copy at 340.
            return Both("M196 414 Q240 378 292 402 Q240 390 196 414 Z", fill) +
                   Both(StarPath(300, 396, 9, 4), "fill='#fff4a0'");
        case 6:  // a high arch
            return Both("M198 420 Q236 360 292 398 Q236 376 198 420 Z", fill);
        default:  // her own
            return Both("M196 414 Q240 380 292 402 Q290 408 286 408 Q240 390 200 418 Z", fill);
    }
}

std::string IrisBody(int item) {
    const Color c = Rgb(kIrisColours[item - 1]);
    SvgText s;
    // The clip path is the opening of both eyes, the right one written out as the mirror of the
    // left. At x 246 the opening runs from y 448 to 492, while the iris circle spans 445 to 499,
    // so the lids cut off its top and bottom as they would on a real eye.
    s << "<defs><clipPath id='eyes'><path d='M194 474 Q246 424 298 470 Q246 512 194 474 Z'/>"
      << "<path d='M342 470 Q394 424 446 474 Q394 512 342 470 Z'/></clipPath>"
      << "<radialGradient id='i' cx='0.5' cy='0.6' r='0.55'><stop offset='0' stop-color='"
      << Shade(c, 0.45f) << "'/><stop offset='1' stop-color='" << c
      << "'/></radialGradient></defs>";
    s << "<g clip-path='url(#eyes)'>";
    for (float cx : {246.0f, 394.0f}) {
        s << "<circle cx='" << cx << "' cy='472' r='27' fill='url(#i)' stroke='" << Shade(c, -0.4f)
          << "' stroke-width='3'/>";
        s << "<circle cx='" << cx << "' cy='472' r='12' fill='#241018'/>";
        // Both eyes use the same offsets here instead of mirrored ones, so the large highlight is
        // on the right of each pupil and the light seems to come from one direction.
        s << "<circle cx='" << cx + 9 << "' cy='462' r='7' fill='#ffffff'/>";
        s << "<circle cx='" << cx - 9 << "' cy='482' r='3.5' fill='#ffffff' opacity='0.8'/>";
    }
    s << "</g>";
    return s.str();
}

std::string EarringBody(int item) {
    SvgText s;
    for (float cx : {138.0f, 502.0f}) {
        // This is the height from which the earrings hang. The ears in the Skintone mask are
        // ellipses centred at x 138 and 502 that end at y 532, so 530 falls just inside the lobe.
        // Moving the ears means moving these values too.
        const float y = 530;
        switch (item) {
            case 1:  // gold hoops
                s << "<circle cx='" << cx << "' cy='" << y + 34
                  << "' r='30' fill='none' stroke='#f4b73c' stroke-width='9'/>";
                // A thin pale ring along the middle of the thick one leaves 3 units of darker gold
                // on either side, which makes the hoop look round.
                s << "<circle cx='" << cx << "' cy='" << y + 34
                  << "' r='30' fill='none' stroke='#ffe9a0' stroke-width='3'/>";
                break;
            case 2:  // pearl drops
                s << "<circle cx='" << cx << "' cy='" << y << "' r='8' fill='#f4b73c'/>";
                s << "<line x1='" << cx << "' y1='" << y << "' x2='" << cx << "' y2='" << y + 40
                  << "' stroke='#f4b73c' stroke-width='4'/>";
                s << "<circle cx='" << cx << "' cy='" << y + 54
                  << "' r='18' fill='#fff8f0' stroke='#e0d0c0' stroke-width='3'/>";
                s << "<circle cx='" << cx - 6 << "' cy='" << y + 48 << "' r='5' fill='#ffffff'/>";
                break;
            case 3:  // stars
                s << "<path d='" << StarPath(cx, y + 30, 28, 12)
                  << "' fill='#ffe066' stroke='#f0a020' stroke-width='3'/>";
                break;
            case 4:  // hearts
                s << "<line x1='" << cx << "' y1='" << y << "' x2='" << cx << "' y2='" << y + 30
                  << "' stroke='#ff5fa0' stroke-width='4'/>";
                s << "<path d='" << HeartPath(cx, y + 48, 44)
                  << "' fill='#ff5fa0' stroke='#d0307a' stroke-width='3'/>";
                break;
            case 5: {  // rainbow drops
                const unsigned colours[] = {0xff5f6d, 0xffb347, 0xffe066, 0x6ddc8b, 0x5fb4ff};
                // The radii shrink from 11 to 7 while the centres stay 20 apart, so the top two
                // beads overlap by 1 unit and the bottom two have a gap of 5.
                for (int i = 0; i < 5; ++i) {
                    s << "<circle cx='" << cx << "' cy='" << y + 8 + i * 20 << "' r='" << 11 - i
                      << "' " << Fill(Rgb(colours[i])) << "/>";
                }
                break;
            }
            default:  // crystal drops
                s << "<path d='M" << cx << " " << y << " L" << cx + 18 << " " << y + 36 << " L"
                  << cx << " " << y + 90 << " L" << cx - 18 << " " << y + 36
                  << " Z' fill='#9fe8ff' stroke='#3aa0d8' stroke-width='3'/>";
                s << "<path d='M" << cx << " " << y + 8 << " L" << cx + 8 << " " << y + 36 << " L"
                  << cx << " " << y + 60 << " Z' fill='#ffffff' opacity='0.8'/>";
                break;
        }
    }
    return s.str();
}

std::string CrownBody(int item) {
    SvgText s;
    const std::string outline = "stroke-width='4' stroke-linejoin='round'";
    switch (item) {
        case 1:  // gold tiara, pink gem
        case 2:  // silver tiara, blue gems
        {
            // The two tiaras share their whole geometry and differ only in the metal, edge and gem
            // colours picked here.
            const bool gold = item == 1;
            const Color metal = Rgb(gold ? 0xffcf3f : 0xdfe6f0);
            const Color edge = Rgb(gold ? 0xe09a10 : 0x8f9bb0);
            s << "<path d='M200 196 Q320 150 440 196 L420 150 L380 170 L350 110 L320 60 L290 "
                 "110 L260 170 L220 150 Z' "
              << Fill(metal) << " stroke='" << edge << "' " << outline << "/>";
            const Color gem = Rgb(gold ? 0xff4f9a : 0x3b8eea);
            s << "<path d='M320 100 L338 130 L320 160 L302 130 Z' " << Fill(gem)
              << " stroke='#ffffff' stroke-width='2'/>";
            s << "<circle cx='262' cy='168' r='9' " << Fill(gem) << "/><circle cx='378' cy='168' "
              << "r='9' " << Fill(gem) << "/>";
            break;
        }
        case 3:  // a pink party crown
            s << "<path d='M220 200 L210 96 L262 140 L320 70 L378 140 L430 96 L420 200 Z' "
                 "fill='#ff8fc8' stroke='#d9548f' "
              << outline << "/>";
            s << "<rect x='216' y='180' width='208' height='24' rx='10' fill='#ffe066'/>";
            for (float x : {210.0f, 320.0f, 430.0f}) {
                // The exact float comparison works because x comes straight from the list above
                // and 320 is represented exactly. It puts the middle ball on the tall point at y
                // 70 and the outer ones on the points at y 96.
                s << "<circle cx='" << x << "' cy='" << (x == 320.0f ? 70 : 96)
                  << "' r='12' fill='#ffe066'/>";
            }
            break;
        case 4: {  // a crown of flowers
            const unsigned colours[] = {0xff6fa8, 0xffb347, 0xb18cff, 0x6ddc8b, 0xff6fa8, 0x5fb4ff};
            s << "<path d='M196 200 Q320 150 444 200' fill='none' stroke='#4caf50' "
                 "stroke-width='8'/>";
            for (int i = 0; i < 6; ++i) {
                const float x = 206 + i * 46.0f;
                // Half a step is added so that both ends of the row sit equally high on the arch.
                // The first and last flowers are at about y 184.8, the middle two at about 165.
                const float y = 192 - 28 * std::sin((i + 0.5f) / 6 * 3.14159f);
                for (int p = 0; p < 5; ++p) {
                    const float a = p * 72.0f * engine::kDegToRad;
                    s << "<circle cx='" << x + 13 * std::cos(a) << "' cy='" << y + 13 * std::sin(a)
                      << "' r='11' " << Fill(Rgb(colours[i])) << "/>";
                }
                // Painted after the petals so that it covers the place where they meet.
                s << "<circle cx='" << x << "' cy='" << y << "' r='8' fill='#ffe066'/>";
            }
            break;
        }
        case 5:  // stars
            s << "<path d='M210 200 Q320 160 430 200' fill='none' stroke='#ffcf3f' "
                 "stroke-width='10' stroke-linecap='round'/>";
            s << "<path d='" << StarPath(320, 110, 52, 22) << "' fill='#ffe066' stroke='#f0a020' "
              << outline << "/>";
            s << "<path d='" << StarPath(240, 160, 26, 11) << "' fill='#fff4a0' stroke='#f0a020' "
              << outline << "/>";
            s << "<path d='" << StarPath(400, 160, 26, 11) << "' fill='#fff4a0' stroke='#f0a020' "
              << outline << "/>";
            break;
        default: {  // rainbow hearts
            const unsigned colours[] = {0xff5f6d, 0xffb347, 0xffe066, 0x6ddc8b, 0x5fb4ff};
            s << "<path d='M200 200 Q320 150 440 200' fill='none' stroke='#ffffff' "
                 "stroke-width='10' stroke-linecap='round'/>";
            for (int i = 0; i < 5; ++i) {
                const float x = 224 + i * 48.0f;
                // The hearts follow an arch as well: the outer ones are at about y 157.6 and the
                // middle one, at the peak of the sine, is at 130. That middle heart is also drawn
                // larger, 64 against 44.
                const float y = 170 - 40 * std::sin((i + 0.5f) / 5 * 3.14159f);
                s << "<path d='" << HeartPath(x, y, i == 2 ? 64.0f : 44.0f) << "' "
                  << Fill(Rgb(colours[i])) << " stroke='#ffffff' stroke-width='3'/>";
            }
            break;
        }
    }
    return s.str();
}

std::string StickerBody(int item) {
    // This is the exact centre of the box in StickerArt, 400 + 38 and 510 + 38, so a sticker must
    // stay within 38 units of it on each side. Change the two together.
    const float cx = 438, cy = 548;
    SvgText s;
    switch (item) {
        case 1:
            s << "<path d='" << HeartPath(cx, cy, 48) << "' fill='#ff4f9a' stroke='#ffffff' "
              << "stroke-width='4'/>";
            break;
        case 2:
            s << "<path d='" << StarPath(cx, cy, 27, 12)
              << "' fill='#ffd84d' stroke='#ffffff' stroke-width='4'/>";
            break;
        case 3:  // a butterfly
            s << "<ellipse cx='" << cx - 12 << "' cy='" << cy - 8
              << "' rx='13' ry='16' fill='#b18cff'/><ellipse cx='" << cx + 12 << "' cy='" << cy - 8
              << "' rx='13' ry='16' fill='#b18cff'/>";
            s << "<ellipse cx='" << cx - 10 << "' cy='" << cy + 14
              << "' rx='9' ry='11' fill='#ff8fc8'/><ellipse cx='" << cx + 10 << "' cy='" << cy + 14
              << "' rx='9' ry='11' fill='#ff8fc8'/>";
            s << "<rect x='" << cx - 3 << "' y='" << cy - 20
              << "' width='6' height='42' rx='3' fill='#5a3a6a'/>";
            break;
        case 4: {  // a rainbow
            const unsigned colours[] = {0xff5f6d, 0xffb347, 0xffe066, 0x6ddc8b, 0x5fb4ff};
            for (int i = 0; i < 5; ++i) {
                // The radius falls by 5 per band, the same as the stroke width, so the bands touch
                // without gaps. The outermost one reaches 28 + 2.5 units from the centre.
                const float r = 28 - i * 5.0f;
                // The sweep flag 1 makes the half circle pass over the top when going from left to
                // right. Arc commands like this one must not be sent through Both, since Mirror
                // would misread their radii and flags as coordinates.
                s << "<path d='M" << cx - r << " " << cy + 10 << " A" << r << " " << r << " 0 0 1 "
                  << cx + r << " " << cy + 10 << "' fill='none' stroke='" << Rgb(colours[i])
                  << "' stroke-width='5'/>";
            }
            break;
        }
        case 5:  // a flower
            for (int p = 0; p < 6; ++p) {
                const float a = p * 60.0f * engine::kDegToRad;
                s << "<circle cx='" << cx + 13 * std::cos(a) << "' cy='" << cy + 13 * std::sin(a)
                  << "' r='10' fill='#ff8fc8'/>";
            }
            s << "<circle cx='" << cx << "' cy='" << cy << "' r='9' fill='#ffe066'/>";
            break;
        default:  // a moon and a star
            s << "<path d='M" << cx + 6 << " " << cy - 26 << " A26 26 0 1 0 " << cx + 6 << " "
              << cy + 26 << " A20 20 0 1 1 " << cx + 6 << " " << cy - 26
              << " Z' fill='#ffe066' stroke='#f0a020' stroke-width='3'/>";
            s << "<path d='" << StarPath(cx + 18, cy - 6, 9, 4) << "' fill='#ffffff'/>";
            break;
    }
    return s.str();
}

}  // namespace

// The box is the same for every hairstyle, so changing the item does not move or rescale the
// picture. It has to enclose the largest style on each side, including its outline.
GirlArt HairArt(int item) {
    return {{30, 40, 580, 980}, HairBody(item)};
}
GirlArt EyebrowArt(int item) {
    return {{180, 360, 280, 72}, BrowBody(item)};
}
// The box is narrower than the clip path, which runs from x 194 to 446, because only the iris
// circles are painted. With their outlines these span 217.5 to 422.5.
GirlArt IrisArt(int item) {
    return {{210, 438, 220, 70}, IrisBody(item)};
}
GirlArt EarringArt(int item) {
    return {{90, 500, 460, 160}, EarringBody(item)};
}
// The flower crown is the tightest fit: its last flower is centred at x 436, and a petal 13 units
// out with radius 11 reaches 460, the right edge of this box.
GirlArt CrownArt(int item) {
    return {{180, 40, 280, 175}, CrownBody(item)};
}
GirlArt StickerArt(int item) {
    return {{400, 510, 76, 76}, StickerBody(item)};
}

// Paints the lids first, then the lash line, then four short lashes, so each layer lies on top of
// the previous one. Only the left eye is described; Both supplies the other.
GirlArt ClosedEyesArt() {
    SvgText s;
    s << Both("M192 476 Q246 420 300 470 Q246 506 192 476 Z",
              "fill='#ffd6bf' stroke='#e9ad90' stroke-width='2'");
    s << Both("M196 476 Q246 500 296 472",
              "fill='none' stroke='#5a3a3a' stroke-width='5' "
              "stroke-linecap='round'");
    for (float t : {0.2f, 0.4f, 0.6f, 0.8f}) {
        const float x = 196 + 100 * t, y = 476 + 28 * std::sin(t * 3.14159f) * 0.8f;
        SvgText lash;
        // The lash leans 4 units to the left as it drops 12, which is towards the outer corner of
        // the left eye. Mirroring turns that into a lean to the right on the other eye.
        lash << "M" << x << " " << y << " L" << x - 4 << " " << y + 12;
        s << Both(lash.str(),
                  "fill='none' stroke='#5a3a3a' stroke-width='3' "
                  "stroke-linecap='round'");
    }
    return {{185, 425, 270, 90}, s.str()};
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
    // Reached only for a value outside the listed shapes. The switch has no default, so compilers
    // that check enum switches can point out a newly added shape.
    return "";
}

// The number goes into the name unchecked, so item 3 gives "items/stone-3.svg" and any other
// integer gives a name too, whether or not such a file exists.
std::string StoneFile(int item) {
    return "items/stone-" + std::to_string(item) + ".svg";
}

std::string SkinItemSvg(const std::string& ownSkin, int item) {
    // Item 1 and anything below it mean the girl's own skin, returned unchanged. Item 2 adds
    // freckles, and every higher number gets the golden skin.
    if (item <= 1 || ownSkin.empty()) {
        return ownSkin;
    }
    std::string svg = ownSkin;
    // The search resumes after the inserted text, so a replacement that contained the searched
    // text would not be replaced again. The searched text must not be empty, or the loop would
    // never end.
    auto replaceAll = [&svg](std::string_view from, std::string_view to) {
        for (std::size_t at = svg.find(from); at != std::string::npos;
             at = svg.find(from, at + to.size())) {
            svg.replace(at, from.size(), to);
        }
    };
    std::string extra;
    if (item == 2) {  // freckles
        SvgText f;
        // The spots come in pairs mirrored about x = 320, such as 212 and 428: five pairs on the
        // cheeks and one closer to the middle at y 520.
        const float spots[][2] = {{212, 548}, {232, 560}, {250, 546}, {226, 574},
                                  {270, 540}, {428, 548}, {408, 560}, {390, 546},
                                  {414, 574}, {370, 540}, {306, 520}, {334, 520}};
        for (const auto& p : spots) {
            f << "<circle cx='" << p[0] << "' cy='" << p[1] << "' r='4' fill='#c77a55' "
              << "opacity='0.75'/>";
        }
        extra = f.str();
    } else {  // a sun-kissed golden skin with a glow
        // The match is on exact lowercase text, so a skin drawing that writes its colours in
        // another form keeps them. None of the new colours is searched for by a later call, so the
        // order of the three does not matter.
        replaceAll("#ffdcc5", "#f6c49c");
        replaceAll("#f6c3a8", "#e8a77c");
        replaceAll("#efb99c", "#e0a47a");
        extra =
            "<ellipse cx='320' cy='330' rx='90' ry='30' fill='#ffffff' opacity='0.25'/>"
            "<ellipse cx='230' cy='565' rx='45' ry='26' fill='#ff9a7a' opacity='0.35'/>"
            "<ellipse cx='410' cy='565' rx='45' ry='26' fill='#ff9a7a' opacity='0.35'/>";
    }
    // The additions go just before the last closing tag, so they are painted on top of the skin.
    // If there is no such tag they are dropped, while any recolouring already done stays.
    const std::size_t end = svg.rfind("</svg>");
    if (end != std::string::npos) {
        svg.insert(end, extra);
    }
    return svg;
}

std::string GirlDocument(const GirlArt& art) {
    return SvgDocument(art.box, GirlPixels(art.box.w), GirlPixels(art.box.h), art.body);
}

// Uses the middle of the box and not of the visible shape. As the box is fixed for each kind of
// item, all items of one kind share the same point.
engine::Vec3 GirlArtCentre(const GirlArt& art, float z) {
    return GirlPoint(art.box.cx(), art.box.cy(), z);
}

// ---- painted regions ----

namespace {

// A point on the quadratic curve p0-p1-p2 and the unit normal on its upper side.
struct CurvePoint {
    float x, y, nx, ny;
};
// Evaluates a quadratic Bezier curve and its derivative at t, then turns the derivative by 90
// degrees to get the normal. For the lid at t = 0.5 the point is (246, 448), the direction (104,
// -4) and the normal about (-0.04, -1), which is upwards.
CurvePoint OnCurve(float t, float x0, float y0, float x1, float y1, float x2, float y2) {
    const float u = 1 - t;
    const float x = u * u * x0 + 2 * u * t * x1 + t * t * x2;
    const float y = u * u * y0 + 2 * u * t * y1 + t * t * y2;
    const float tx = 2 * u * (x1 - x0) + 2 * t * (x2 - x1);
    const float ty = 2 * u * (y1 - y0) + 2 * t * (y2 - y1);
    // The direction must not be zero, since the normal is divided by its length. Three identical
    // points, for instance, would break this.
    const float len = std::sqrt(tx * tx + ty * ty);
    float nx = ty / len, ny = -tx / len;
    // With y growing downwards, a positive ny points down. Flipping it keeps the normal on the
    // upper side even for curves that run from right to left.
    if (ny > 0) {
        nx = -nx;
        ny = -ny;
    }
    return {x, y, nx, ny};
}

// The same curve forms the upper edge of the left eye opening in IrisBody, and its points are
// repeated in the OnCurve call for the lashes. All three have to change together, or make-up and
// eye drift apart.
constexpr const char* kLeftLid = "M194 474 Q246 424 298 470";
// Shared by the lipstick and gloss masks so that both cover exactly the same area.
constexpr const char* kLips =
    "M268 598 Q292 581 310 588 Q320 592 330 588 Q348 581 372 598 Q352 638 320 640 Q288 638 268 "
    "598 Z";

std::string LinerBody(float width) {
    SvgText s;
    SvgText attrs;
    attrs << "fill='none' stroke='#ffffff' stroke-width='" << width << "' stroke-linecap='round'";
    s << Both(kLeftLid, attrs.str());
    SvgText wing;
    // The wing is a filled shape ending in a tip at (176, 446), beyond the outer corner of the
    // eye. Its lower control point moves with the width, from (198, 458.4) at width 8 to (204,
    // 460.2) at width 14.
    wing << "M200 470 Q186 462 176 446 Q" << 190 + width << " " << 456 + width * 0.3f
         << " 212 464 Z";
    s << Both(wing.str(), "fill='#ffffff'");
    return s.str();
}

}  // namespace

RegionArt RegionMask(Region region) {
    // The masks carry shape in alpha and shading in grey. PreColoured reads only the red channel
    // as brightness, so a mask must not contain real colours.
    SvgText s;
    switch (region) {
        case Region::Blush:
            s << "<defs><radialGradient id='b'><stop offset='0' stop-color='#ffffff'/>"
              << "<stop offset='0.6' stop-color='#ffffff' stop-opacity='0.75'/>"
              << "<stop offset='1' stop-color='#ffffff' stop-opacity='0'/></radialGradient></defs>"
              << "<ellipse cx='228' cy='562' rx='66' ry='44' fill='url(#b)'/>"
              << "<ellipse cx='412' cy='562' rx='66' ry='44' fill='url(#b)'/>";
            return {{150, 512, 340, 100}, s.str()};
        case Region::Fard:
            s << "<defs><linearGradient id='f' x1='0' y1='0' x2='0' y2='1'>"
              << "<stop offset='0' stop-color='#ffffff' stop-opacity='0.35'/>"
              << "<stop offset='0.7' stop-color='#ffffff'/></linearGradient></defs>";
            // The second curve runs back along the lid, so the colour stops at the lash line, and
            // the gradient is weakest at the top. The control point at y 360 lies outside the box,
            // but the curve itself peaks near y 417.
            s << Both("M186 478 Q246 360 308 470 Q246 424 194 474 Z", "fill='url(#f)'");
            return {{180, 410, 280, 72}, s.str()};
        case Region::Eyeliner:
            s << LinerBody(8);
            return {{172, 430, 296, 52}, s.str()};
        case Region::Glitter:
            // Glitter is the eyeliner shape with a wider stroke in the same box. The round end at
            // (194, 474) reaches y 481, just inside the box's lower edge at 482, so a wider line
            // would need a larger box.
            s << LinerBody(14);
            return {{172, 430, 296, 52}, s.str()};
        case Region::Eyelashes: {
            s << Both(kLeftLid,
                      "fill='none' stroke='#ffffff' stroke-width='5' "
                      "stroke-linecap='round'");
            for (int i = 0; i < 8; ++i) {
                // Eight lashes stand at t 0.06 to 0.90, which keeps them off the very corners.
                // Their len falls from about 25.3 at the outer end to 16.1 at the inner end.
                const float t = 0.06f + i * 0.12f;
                const CurvePoint p = OnCurve(t, 194, 474, 246, 424, 298, 470);
                // Longer and swept outward at the outer corner (the left end).
                const float len = 15 + 11 * (1 - t);
                const float sweep = -0.5f * (1 - t);
                // The sweep is added to the unit normal without scaling the sum back to length 1,
                // so it tilts the outer lashes without making them rise less.
                const float ex = p.x + (p.nx + sweep) * len, ey = p.y + p.ny * len;
                SvgText lash;
                // Two curves leave the lid 6 units apart and meet at the tip, which gives a filled
                // lash that tapers.
                lash << "M" << p.x - 3 << " " << p.y << " Q" << (p.x + ex) / 2 << " " << ey + 3
                     << " " << ex << " " << ey << " Q" << (p.x + ex) / 2 + 2 << " " << ey + 6 << " "
                     << p.x + 3 << " " << p.y << " Z";
                s << Both(lash.str(), "fill='#ffffff' stroke='#ffffff' stroke-width='1.5'");
            }
            return {{176, 398, 288, 84}, s.str()};
        }
        case Region::Lipstick:
            // The grey line between the lips turns into a darker shade of the lipstick. Its value
            // is 154 of 255, so PreColoured scales the colour there by 0.72 + 0.28 * 0.604, about
            // 0.89.
            s << "<path d='" << kLips << "' fill='#ffffff'/>"
              << "<path d='M270 598 Q320 610 370 598' fill='none' stroke='#9a9a9a' "
                 "stroke-width='3'/>";
            return {{262, 576, 116, 68}, s.str()};
        case Region::Gloss:
            // A faint film covers the lips and four opaque spots serve as highlights. The
            // difference is held in alpha, so it survives tinting with any colour.
            s << "<path d='" << kLips << "' fill='#ffffff' opacity='0.22'/>"
              << "<ellipse cx='304' cy='621' rx='18' ry='6' fill='#ffffff'/>"
              << "<ellipse cx='340' cy='619' rx='10' ry='4' fill='#ffffff'/>"
              << "<ellipse cx='298' cy='591' rx='9' ry='3' fill='#ffffff'/>"
              << "<ellipse cx='344' cy='591' rx='9' ry='3' fill='#ffffff'/>";
            return {{262, 576, 116, 68}, s.str()};
        case Region::Skintone:
            // The face is flat white out to 70 percent of the gradient and then darkens towards
            // its rim. It is painted last, so it covers the top of the neck and the inner halves
            // of the ears.
            s << "<defs><radialGradient id='s' cx='0.5' cy='0.45' r='0.6'>"
              << "<stop offset='0.7' stop-color='#ffffff'/><stop offset='1' stop-color='#bbbbbb'/>"
              << "</radialGradient></defs>"
              << "<path d='M268 640 L372 640 L374 795 L266 795 Z' fill='#dddddd'/>"
              << "<ellipse cx='138' cy='486' rx='30' ry='46' fill='#ffffff'/>"
              << "<ellipse cx='502' cy='486' rx='30' ry='46' fill='#ffffff'/>"
              << "<path d='M320 250 C430 250 505 335 505 460 C505 590 420 690 320 690 C220 690 "
                 "135 590 135 460 C135 335 210 250 320 250 Z' fill='url(#s)'/>";
            return {{106, 248, 428, 560}, s.str()};
    }
    return {};
}

std::shared_ptr<engine::Texture> PreColoured(const engine::Texture& mask, Color colour,
                                             Region region) {
    // The result has the same size as the mask, so a single index addresses the same pixel in
    // both.
    const int w = mask.width(), h = mask.height();
    auto out = engine::Texture::Create(w, h);
    float opacity = 1;
    switch (region) {
        case Region::Blush:
            opacity = 0.8f;
            break;
        case Region::Fard:
            opacity = 0.85f;
            break;
        case Region::Lipstick:
            opacity = 0.92f;
            break;
        // The remaining regions keep an opacity of 1, so their strength comes from the mask's
        // alpha alone.
        default:
            break;
    }
    const std::span<const engine::Color32> in = mask.pixels32();
    engine::Color32* px = out->mutablePixels32();
    // The fixed starting value makes the glitter pattern repeat exactly for masks of the same
    // size.
    std::uint32_t seed = 2166136261u;
    for (int i = 0; i < w * h; ++i) {
        const engine::Color32 m = in[static_cast<std::size_t>(i)];
        // Mixed before the transparent pixels are skipped, so a pixel's value depends on its index
        // and not on the shape of the mask. The unsigned multiplication is meant to wrap around.
        seed = (seed ^ static_cast<std::uint32_t>(i)) * 16777619u;
        if (m.a == 0) {
            px[i] = {};
            continue;
        }
        const float value = m.r / 255.0f;  // grey darkens the colour
        // White leaves the colour as it is, and even black only lowers it to 72 percent, so
        // shading stays gentle.
        const float k = 0.72f + 0.28f * value;
        // The mask's coverage is multiplied by the region's opacity, so a fully covered lipstick
        // pixel ends with an alpha of 0.92.
        Color c{colour.r * k, colour.g * k, colour.b * k, m.a / 255.0f * opacity};
        if (region == Region::Glitter) {
            // Gives a number from 0 to 99 per pixel: 0 to 6 makes a white spark, 7 to 29 a lighter
            // tint, and the other 70 values keep the plain colour.
            const unsigned roll = (seed >> 7) % 100;
            if (roll < 7) {
                c = {1, 1, 1, m.a / 255.0f};
            } else if (roll < 30) {
                c = Shade(c, 0.45f);
            }
        }
        px[i] = c.To32();
    }
    // The pixels were written through a raw pointer, so the whole rectangle is reported as changed
    // before Apply is called.
    out->MarkChanged({0, 0, w, h});
    out->Apply();
    return out;
}

// ---- colour tables ----

namespace {
std::vector<Color> Table(std::initializer_list<unsigned> rgb) {
    std::vector<Color> out;
    for (unsigned c : rgb) {
        out.push_back(Rgb(c));
    }
    return out;
}
}  // namespace

const std::vector<Color>& BlushColours() {
    // A local static is built on the first call, and C++ guarantees this happens once even with
    // several threads. The returned reference stays valid until the program ends. The other colour
    // tables work in the same way.
    static const std::vector<Color> kTable =
        Table({0xff8fa3, 0xff6f91, 0xf85a7a, 0xff9e80, 0xff7f6a, 0xe85d75, 0xffb3c6, 0xd9738f,
               0xf4a6b8, 0xff8c69, 0xc86b98, 0xffa07a, 0xb05a7a});
    return kTable;
}
const std::vector<Color>& EyelashColours() {
    static const std::vector<Color> kTable =
        Table({0x1b1020, 0x3a2418, 0x22304a, 0x4b2a6a, 0x6a1f3a, 0x103a30, 0x2b59c3, 0x7a3fd0,
               0xd6336c, 0x138a72, 0xe8590c, 0x5c3a1e, 0x343a40, 0x0b7285, 0x9c36b5, 0xc2255c,
               0x1864ab, 0x2f9e44, 0xf08c00, 0x862e9c, 0x495057, 0xa61e4d, 0x364fc7, 0x087f5b});
    return kTable;
}
const std::vector<Color>& EyelinerColours() {
    static const std::vector<Color> kTable = Table(
        {0x120a14, 0x3b2314, 0x1c3a70, 0x5f2aa0, 0x0f7a5a, 0xc2185b, 0x1976d2, 0x7b1fa2, 0x00897b,
         0xe64a19, 0x5d4037, 0x303f9f, 0xad1457, 0x2e7d32, 0xf9a825, 0x6a1b9a, 0x00838f, 0x455a64});
    return kTable;
}
const std::vector<Color>& GlitterColours() {
    // In PreColoured, a colour used with the glitter region shows unaltered on only about 70
    // percent of the pixels, the rest being lightened or white.
    static const std::vector<Color> kTable =
        Table({0xffd43b, 0xff6fb5, 0x74c0fc, 0xb197fc, 0x69db7c, 0xced4da});
    return kTable;
}
const std::vector<Color>& FardColours() {
    static const std::vector<Color> kTable =
        Table({0xf783ac, 0xda77f2, 0x9775fa, 0x748ffc, 0x4dabf7, 0x3bc9db, 0x38d9a9, 0x69db7c,
               0xa9e34b, 0xffd43b, 0xffa94d, 0xff8787, 0xe64980, 0xbe4bdb, 0x7950f2, 0x4c6ef5,
               0x228be6, 0x15aabf, 0x12b886, 0x40c057, 0xfab005, 0xfd7e14, 0xc2255c, 0xa87060});
    return kTable;
}
const std::vector<Color>& LipstickColours() {
    static const std::vector<Color> kTable =
        Table({0xe03131, 0xc2255c, 0xf06595, 0xff8787, 0xd6336c, 0xa61e4d, 0xe8590c, 0xff6b6b,
               0xcc5de8, 0x9c36b5, 0xf783ac, 0xc92a2a, 0xfa5252, 0xe64980, 0xb04a5a, 0xff922b,
               0x862e9c, 0xd9480f, 0xf76707, 0xae3ec9, 0xff4d8d, 0x9b2226, 0xf4a3b4});
    return kTable;
}
const std::array<Color, 3>& SkinToneColours() {
    // The array type fixes the count at three, so adding a tone means changing the function's
    // return type as well. The first tone equals the first skin colour that SkinItemSvg searches
    // for.
    static const std::array<Color, 3> kTable{Rgb(0xffdcc5), Rgb(0xe8b088), Rgb(0xb87a55)};
    return kTable;
}

}  // namespace content
