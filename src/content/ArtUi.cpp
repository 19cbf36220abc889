/*
 * Builds the interface pictures as SVG text, one independent function per picture, with no state
 * kept between calls, so they can be called in any order. The longer drawings stream shapes into
 * an SvgText and hand the result to Doc, which wraps it in a box of fixed or given size; fixed
 * drawings pass their markup to Doc directly. Coordinates are units of that box with y growing
 * downwards, and shapes are painted in the order written, so a later one covers an earlier one.
 * Functions that take an enum or a style number pick the shapes in a switch, and what a value
 * without its own case gets differs from one to the next. Star is the shared helper for pointed
 * shapes and gives only path data, leaving fill and stroke to its caller.
 */
#include "content/ArtUi.h"

#include <array>
#include <cmath>

#include "content/Art.h"

namespace content {

namespace {

using engine::Color;

// Wraps shapes in a document whose box starts at 0,0. The size must match the coordinates used in
// the body: a shape written for 200 x 200 does not adapt when only w and h are changed here.
std::string Doc(int w, int h, const std::string& body) {
    return SvgDocument({0, 0, static_cast<float>(w), static_cast<float>(h)}, body);
}

// Returns the path data of a closed five-pointed star, for use inside a d='...' attribute. Ten
// corners lie 36 degrees apart, even ones at the outer radius and odd ones at the inner. Star(100,
// 104, 50, 22) starts at about (100, 54), the top point, and goes on to about (112.9, 86.2), the
// first notch.
std::string Star(float cx, float cy, float outer, float inner) {
    SvgText s;
    for (int i = 0; i < 10; ++i) {
        const float r = i % 2 == 0 ? outer : inner;
        // Starting at -90 degrees puts the first point straight up, because y grows downwards; the
        // angle then runs clockwise on the screen.
        const float a = (-90.0f + i * 36.0f) * engine::kDegToRad;
        s << (i == 0 ? "M" : "L") << cx + r * std::cos(a) << " " << cy + r * std::sin(a) << " ";
    }
    // Z joins the tenth corner to the first, so a stroke has no gap there.
    s << "Z";
    return s.str();
}

// The outline colour of the category icons. HandSvg writes the same value out in its own markup,
// so a change here does not reach the hand.
constexpr const char* kInk = "#7a2c6e";

}  // namespace

// Gives a short English caption, which is not always the enumerator's name: Fard reads "Shadow"
// and Stones reads "Gems". The views point at string literals, so they stay valid for the whole
// run.
std::string_view CategoryLabel(Category category) {
    switch (category) {
        case Category::Skintone:
            return "Skin";
        case Category::Eyebrows:
            return "Brows";
        case Category::Blush:
            return "Blush";
        case Category::Iris:
            return "Eyes";
        case Category::Eyelashes:
            return "Lashes";
        case Category::Fard:
            return "Shadow";
        case Category::Lipstick:
            return "Lipstick";
        case Category::Eyeliner:
            return "Liner";
        case Category::Earrings:
            return "Earrings";
        case Category::Crowns:
            return "Crowns";
        case Category::Glitter:
            return "Glitter";
        case Category::Gloss:
            return "Gloss";
        case Category::Hair:
            return "Hair";
        case Category::Stickers:
            return "Stickers";
        case Category::Stones:
            return "Gems";
    }
    // Reached only by a value outside the enum. As the switch has no default, a compiler that
    // checks switches can point out a new category that has no label.
    return "";
}

// Collects the shapes of one category in a 200 x 200 box and wraps them once at the end. A value
// with no case would leave the body empty and still give a valid document with nothing drawn.
std::string CategoryIconSvg(Category category) {
    SvgText s;
    // Shared outline attributes, put inside a tag after its own ones. They hold no fill, so each
    // closed shape names its own; adding a fill here would give those tags the attribute twice,
    // which is not well-formed XML.
    const std::string line =
        std::string("stroke='") + kInk + "' stroke-width='6' stroke-linejoin='round'";
    switch (category) {
        case Category::Skintone:
            s << "<circle cx='72' cy='112' r='46' fill='#ffdcc5' " << line << "/>"
              << "<circle cx='128' cy='112' r='46' fill='#e0a878' " << line << "/>"
              << "<circle cx='100' cy='68' r='46' fill='#a86a48' " << line << "/>";
            break;
        case Category::Eyebrows:
            // The second brow is the first mirrored about x = 100, each x becoming 200 - x (30 and
            // 170, 96 and 104). Change both paths together to keep the pair even.
            s << "<path d='M30 110 Q70 60 96 100 Q70 80 30 110 Z' fill='#7a4a30' " << line << "/>"
              << "<path d='M170 110 Q130 60 104 100 Q130 80 170 110 Z' fill='#7a4a30' " << line
              << "/>";
            break;
        case Category::Blush:
            s << "<circle cx='100' cy='104' r='70' fill='#ffe3ef' " << line << "/>"
              << "<circle cx='100' cy='104' r='46' fill='#ff7fa5'/>"
              << "<circle cx='84' cy='88' r='12' fill='#ffffff' opacity='0.6'/>";
            break;
        case Category::Iris:
            // The order builds the eye up: white, iris, pupil, then the highlight, which would
            // vanish if it were drawn before the circles under it.
            s << "<path d='M20 100 Q100 20 180 100 Q100 180 20 100 Z' fill='#ffffff' " << line
              << "/><circle cx='100' cy='100' r='34' fill='#3b8eea'/>"
              << "<circle cx='100' cy='100' r='15' fill='#241018'/>"
              << "<circle cx='112' cy='88' r='8' fill='#ffffff'/>";
            break;
        case Category::Eyelashes:
            s << "<path d='M30 120 Q100 60 170 120' fill='none' " << line << "/>";
            for (int i = 0; i < 7; ++i) {
                // t is the position along the lid, from 0.1 to 0.88 over the seven lashes. With x
                // = 30 + 140 * t they start between x = 44 and x = 153.2, inside the lid's ends at
                // 30 and 170.
                const float t = 0.1f + i * 0.13f;
                const float x = 30 + 140 * t, y = 120 - 60 * 4 * t * (1 - t) * 0.75f;
                // Each lash rises 40 units and leans away from the middle: the first (t = 0.1)
                // ends 16 to the left of its start, the fourth (t = 0.49) is nearly upright, the
                // last ends 15.2 to the right.
                s << "<path d='M" << x << " " << y << " L" << x + (t - 0.5f) * 40 << " " << y - 40
                  << "' stroke='#1b1020' stroke-width='7' stroke-linecap='round'/>";
            }
            break;
        case Category::Fard:
            s << "<rect x='24' y='50' width='152' height='100' rx='20' fill='#ffe3ef' " << line
              << "/><circle cx='64' cy='100' r='24' fill='#b197fc'/>"
              << "<circle cx='100' cy='100' r='24' fill='#4dabf7'/>"
              << "<circle cx='136' cy='100' r='24' fill='#f783ac'/>";
            break;
        case Category::Lipstick:
            s << "<rect x='70' y='110' width='60' height='70' rx='8' fill='#ffcf3f' " << line
              << "/>"
              << "<path d='M78 110 L78 60 L122 36 L122 110 Z' fill='#e03131' " << line << "/>";
            break;
        case Category::Eyeliner:
            s << "<path d='M24 108 Q100 48 170 100 L188 80 L168 112 Q100 160 24 108 Z' "
                 "fill='#ffffff' "
              << line << "/><path d='M26 106 Q100 52 170 100 L188 80' fill='none' "
              << "stroke='#120a14' stroke-width='12' stroke-linecap='round'/>";
            break;
        case Category::Earrings:
            // The short link between stud and drop has no fill attribute; a straight line encloses
            // no area, so the default black fill does not show.
            s << "<circle cx='100' cy='46' r='14' fill='#ffcf3f' " << line << "/>"
              << "<path d='M100 60 L100 90' " << line << "/>"
              << "<path d='M100 90 L136 130 L100 180 L64 130 Z' fill='#9fe8ff' " << line << "/>";
            break;
        case Category::Crowns:
            s << "<path d='M30 150 L24 60 L70 100 L100 40 L130 100 L176 60 L170 150 Z' "
                 "fill='#ffcf3f' "
              << line << "/><circle cx='100' cy='118' r='14' fill='#ff4f9a'/>";
            break;
        case Category::Glitter:
            s << "<path d='" << Star(80, 90, 56, 22) << "' fill='#ffd43b' " << line << "/>"
              << "<path d='" << Star(150, 144, 30, 12) << "' fill='#ff6fb5' " << line << "/>"
              << "<path d='" << Star(150, 46, 20, 8) << "' fill='#74c0fc' " << line << "/>";
            break;
        case Category::Gloss:
            s << "<rect x='66' y='70' width='68' height='110' rx='24' fill='#ffb3d1' " << line
              << "/><rect x='78' y='24' width='44' height='50' rx='10' fill='#c59bff' " << line
              << "/><ellipse cx='88' cy='112' rx='8' ry='22' fill='#ffffff' opacity='0.8'/>";
            break;
        case Category::Hair:
            s << "<path d='M40 180 C20 60 70 20 100 20 C130 20 180 60 160 180 L130 180 C140 "
                 "110 130 80 100 70 C70 80 60 110 70 180 Z' fill='#c8843c' "
              << line << "/>";
            break;
        case Category::Stickers:
            s << "<circle cx='100' cy='100' r='76' fill='#ffffff' " << line << "/>"
              << "<path d='" << Star(100, 104, 50, 22) << "' fill='#ff4f9a'/>";
            break;
        case Category::Stones:
            // The facet lines are a second path with fill='none'; without that, the triangles they
            // form would be filled black over the gem.
            s << "<path d='M30 76 L62 36 L138 36 L170 76 L100 176 Z' fill='#7fd3ff' " << line
              << "/><path d='M30 76 L170 76 M62 36 L100 76 L138 36 M100 76 L100 176' "
              << "fill='none' stroke='#ffffff' stroke-width='4' opacity='0.8'/>";
            break;
    }
    return Doc(200, 200, s.str());
}

// Draws two rects of the same size, a faint one 5 units lower as the shadow and then the bordered
// face. The margins leave room for the 6-unit border, half of which lies outside its rect: at 200
// x 200 the face is 190 x 188 and its border reaches from 2 to 198 across and from 1 to 195 down.
// w must be above 10 and h above 12, or the rects have no size to draw.
std::string TileSvg(int w, int h, Color fill, Color border, int radius) {
    SvgText s;
    // The gradient runs straight down, from the shaded fill at the top to the plain fill at the
    // bottom. Its id must stay the one that url(#t) names below.
    s << "<defs><linearGradient id='t' x1='0' y1='0' x2='0' y2='1'><stop offset='0' stop-color='"
      << Shade(fill, 0.35f) << "'/><stop offset='1' stop-color='" << fill
      << "'/></linearGradient></defs>";
    // Only rx is given, so SVG uses it for ry too and limits each to half the side: a tile 60 wide
    // has a rect 50 wide, and a radius of 36 is drawn as 25 across.
    s << "<rect x='5' y='9' width='" << w - 10 << "' height='" << h - 12 << "' rx='" << radius
      << "' fill='" << Shade(border, -0.25f) << "' opacity='0.35'/>";
    s << "<rect x='5' y='4' width='" << w - 10 << "' height='" << h - 12 << "' rx='" << radius
      << "' fill='url(#t)' stroke='" << border << "' stroke-width='6'/>";
    return Doc(w, h, s.str());
}

// Layered like TileSvg but with fixed colours and size: shadow, bordered face 8 units higher,
// white disc, play mark, then the sparkles on top.
std::string GameTileSvg() {
    SvgText s;
    s << "<defs><linearGradient id='g' x1='0' y1='0' x2='1' y2='1'><stop offset='0' "
      << "stop-color='#ffd6ec'/><stop offset='1' stop-color='#d9c8ff'/></linearGradient></defs>";
    s << "<rect x='8' y='14' width='324' height='318' rx='56' fill='#c0609a' opacity='0.3'/>";
    s << "<rect x='8' y='6' width='324' height='318' rx='56' fill='url(#g)' stroke='#ff8fc8' "
      << "stroke-width='8'/>";
    s << "<circle cx='170' cy='165' r='84' fill='#ffffff' opacity='0.9'/>";
    // The triangle's centre of mass, about (171, 165), sits on the disc's centre (170, 165). Its
    // bounding box is centred further right, at x = 184, so centring by the box would move the
    // mark visibly to the left.
    s << "<path d='M146 120 L146 210 L222 165 Z' fill='#ff6fae' stroke='#ff4f9a' "
      << "stroke-width='8' stroke-linejoin='round'/>";
    // Each entry is centre x, centre y and reach of one sparkle. Only the first names its type;
    // the list takes its element type from that one, so it cannot be dropped.
    for (auto [x, y, r] : {std::array<float, 3>{70, 70, 16}, {272, 92, 12}, {264, 262, 18}}) {
        // Four curves join the top, right, bottom and left tips, each with the centre as its
        // control point, which pulls the sides inwards into a four-pointed sparkle. For 70, 70, 16
        // the tips are (70, 54), (86, 70), (70, 86) and (54, 70).
        s << "<path d='M" << x << " " << y - r << " Q" << x << " " << y << " " << x + r << " " << y
          << " Q" << x << " " << y << " " << x << " " << y + r << " Q" << x << " " << y << " "
          << x - r << " " << y << " Q" << x << " " << y << " " << x << " " << y - r
          << " Z' fill='#ffffff'/>";
    }
    return Doc(340, 340, s.str());
}

// Uses greys and white only, so the hue comes from the tint while the gradient keeps the ball
// shape. The gradient's centre is given as fractions of the circle's box, which puts the highlight
// up and to the left, near (39, 34).
std::string SwatchSvg() {
    return Doc(100, 100,
               "<defs><radialGradient id='s' cx='0.38' cy='0.32' r='0.75'>"
               "<stop offset='0' stop-color='#ffffff'/><stop offset='0.35' stop-color='#f2f2f2'/>"
               "<stop offset='1' stop-color='#c8c8c8'/></radialGradient></defs>"
               "<circle cx='50' cy='50' r='44' fill='url(#s)' stroke='#ffffff' stroke-width='5'/>");
}

// Two rings on the same radius: the yellow one covers 39.5 to 48.5 from the centre and the white
// one 42.5 to 45.5, which leaves 3 units of yellow on either side. The centre and radius are those
// of SwatchSvg's circle, so at equal size the ring lies on the swatch's rim. fill='none' keeps
// what is underneath visible.
std::string ShadeSvg() {
    return Doc(100, 100,
               "<circle cx='50' cy='50' r='44' fill='none' stroke='#ffe066' stroke-width='9'/>"
               "<circle cx='50' cy='50' r='44' fill='none' stroke='#ffffff' stroke-width='3'/>");
}

std::string VideoBadgeSvg() {
    return Doc(100, 100,
               "<rect x='8' y='20' width='84' height='60' rx='16' fill='#7a2c9a' stroke='#ffffff' "
               "stroke-width='6'/><path d='M40 34 L68 50 L40 66 Z' fill='#ffffff'/>");
}

std::string ArrowSvg(bool up) {
    // The down arrow is the up arrow with each y turned into 100 - y (18 and 82, 70 and 30, 84 and
    // 16), so both fill the box alike. Edit them as a pair.
    const char* path = up ? "M50 18 L86 70 L62 70 L62 84 L38 84 L38 70 L14 70 Z"
                          : "M50 82 L86 30 L62 30 L62 16 L38 16 L38 30 L14 30 Z";
    SvgText s;
    s << "<path d='" << path << "' fill='#ff6fa8' stroke='#ffffff' stroke-width='6' "
      << "stroke-linejoin='round'/>";
    return Doc(100, 100, s.str());
}

// Draws a shadow disc and the coloured disc first, then the icon on top. The icons are placed
// around (60, 58), the coloured disc's centre, not around the middle of the 120 x 120 box, as the
// shadow takes the space below.
std::string IconButtonSvg(Icon icon, Color fill) {
    SvgText s;
    s << "<circle cx='60' cy='64' r='52' fill='" << Shade(fill, -0.35f) << "' opacity='0.4'/>"
      << "<circle cx='60' cy='58' r='52' fill='" << fill << "' stroke='#ffffff' "
      << "stroke-width='6'/>";
    // For icons made of lines. It already holds fill='none', so solid shapes such as the
    // loudspeaker's body set their own fill and leave it out.
    const std::string ink =
        "fill='none' stroke='#ffffff' stroke-width='9' stroke-linecap='round' "
        "stroke-linejoin='round'";
    switch (icon) {
        case Icon::Menu:
            s << "<path d='M36 40 H84 M36 58 H84 M36 76 H84' " << ink << "/>";
            break;
        case Icon::Home:
            s << "<path d='M32 60 L60 34 L88 60 M42 52 V82 H78 V52' " << ink << "/>";
            break;
        case Icon::Sound:
            s << "<path d='M34 48 H46 L62 34 V82 L46 68 H34 Z' fill='#ffffff'/>"
              << "<path d='M72 46 Q82 58 72 70 M80 38 Q96 58 80 78' " << ink << "/>";
            break;
        case Icon::NoSound:
            // Returns early and drops the disc already in s, because this picture is only a bar to
            // lay over the Sound button. It keeps the same box size, and the bar's middle is (60,
            // 58), so it crosses the button's centre when both are drawn at the same place and
            // size.
            return Doc(120, 120,
                       "<path d='M26 24 L94 92' stroke='#e03131' stroke-width='12' "
                       "stroke-linecap='round'/>");
        case Icon::Remove:  // an eraser
            // The line across the eraser is in the button's own fill colour, so it looks like a
            // cut through the white shape.
            s << "<path d='M30 70 L62 38 L88 64 L66 86 H44 Z' fill='#ffffff'/>"
              << "<path d='M44 56 L70 82' stroke='" << fill << "' stroke-width='6'/>";
            break;
        case Icon::Replay:
            // The two arc flags choose the long way round, clockwise on the screen, from (84, 58)
            // to (74, 38). The gap left at the upper right is where the arrow head of the next
            // path sits.
            s << "<path d='M84 58 A24 24 0 1 1 74 38' " << ink << "/>"
              << "<path d='M66 26 L80 38 L64 48' " << ink << "/>";
            break;
        case Icon::Photo:
        case Icon::Camera:
            // Photo and Camera share one picture. The lens takes the button's fill colour, so it
            // reads as a hole in the white body.
            s << "<rect x='28' y='40' width='64' height='44' rx='10' fill='#ffffff'/>"
              << "<rect x='46' y='32' width='28' height='12' rx='4' fill='#ffffff'/>"
              << "<circle cx='60' cy='62' r='13' fill='" << fill << "'/>";
            break;
        case Icon::Back:
            s << "<path d='M70 34 L44 58 L70 82' " << ink << "/>";
            break;
        case Icon::Frames:
            s << "<rect x='32' y='32' width='56' height='52' rx='6' fill='none' stroke='#ffffff' "
              << "stroke-width='8'/><path d='M40 76 L54 60 L64 70 L72 62 L82 76' " << ink << "/>";
            break;
        case Icon::Rate:
            s << "<path d='" << Star(60, 60, 34, 15) << "' fill='#ffe066' stroke='#ffffff' "
              << "stroke-width='4'/>";
            break;
        case Icon::Play:
            s << "<path d='M48 34 L86 58 L48 82 Z' fill='#ffffff'/>";
            break;
        case Icon::MoreGames:
            s << "<rect x='30' y='30' width='26' height='26' rx='6' fill='#ffffff'/>"
              << "<rect x='64' y='30' width='26' height='26' rx='6' fill='#ffffff'/>"
              << "<rect x='30' y='62' width='26' height='26' rx='6' fill='#ffffff'/>"
              << "<rect x='64' y='62' width='26' height='26' rx='6' fill='#ffffff'/>";
            break;
        case Icon::Exit:
            s << "<path d='M52 36 H36 V82 H52 M60 58 H92 M80 46 L92 58 L80 70' " << ink << "/>";
            break;
        case Icon::Close:
            s << "<path d='M40 38 L80 78 M80 38 L40 78' " << ink << "/>";
            break;
        case Icon::Skip:
            s << "<path d='M36 36 L62 58 L36 80 Z M62 36 L88 58 L62 80 Z' fill='#ffffff'/>";
            break;
    }
    // The switch has no default, so a value without a case would give the plain button with no
    // icon.
    return Doc(120, 120, s.str());
}

// Leaves the top of the box empty for a tip from BrushTipSvg. The boxes are both 80 wide and the
// tips end at y = 90, while the metal collar starts at y = 88, so with the top edges aligned the
// two overlap by 2 units and show no gap. Moving the collar or changing the tip's height breaks
// that join.
std::string BrushHandleSvg() {
    return Doc(80, 300,
               "<rect x='30' y='88' width='20' height='34' fill='#d9d9e8' stroke='#9a9ab0' "
               "stroke-width='3'/>"
               "<path d='M28 120 L52 120 L48 290 Q40 298 32 290 Z' fill='#ff6fa8' "
               "stroke='#c2255c' stroke-width='3'/>"
               "<path d='M36 130 L38 270' stroke='#ffffff' stroke-width='4' opacity='0.6' "
               "stroke-linecap='round'/>");
}

// Draws the changeable end of the brush around x = 40, the middle of the handle's box, and down to
// the bottom edge at y = 90, where it meets the collar.
std::string BrushTipSvg(Category category) {
    SvgText s;
    switch (category) {
        case Category::Eyelashes:  // a mascara wand
            s << "<rect x='36' y='0' width='8' height='90' fill='#6a6a80'/>";
            // Makes eight bristle bars, at y = 4, 11 and so on to 53, each 4 high with a gap of 3.
            // The last ends at 57, so the rod stays bare from there down to the handle.
            for (int y = 4; y < 60; y += 7) {
                s << "<rect x='24' y='" << y << "' width='32' height='4' rx='2' fill='#1b1020'/>";
            }
            break;
        case Category::Eyeliner:  // a fine liner
            s << "<path d='M40 0 L50 30 L50 90 L30 90 L30 30 Z' fill='#2b2b3a' stroke='#000000' "
              << "stroke-width='2'/>";
            break;
        case Category::Glitter:  // a glitter pen
            s << "<path d='M40 0 L52 28 L52 90 L28 90 L28 28 Z' fill='#b197fc' stroke='#7a2c9a' "
              << "stroke-width='3'/><circle cx='40' cy='50' r='5' fill='#ffffff'/>"
              << "<circle cx='44' cy='70' r='4' fill='#ffe066'/>";
            break;
        case Category::Fard:  // a small shadow brush
            s << "<path d='M40 0 Q58 20 52 60 L52 90 L28 90 L28 60 Q22 20 40 0 Z' fill='#b07a5a' "
              << "stroke='#7a4a30' stroke-width='3'/>";
            break;
        // Blush and each category without a case above share this brush, so a newly added category
        // gets it too.
        default:  // a big soft blush brush
            s << "<path d='M40 0 Q72 26 60 70 L52 90 L28 90 L20 70 Q8 26 40 0 Z' fill='#f0b8a0' "
              << "stroke='#c9856a' stroke-width='3'/><path d='M30 30 Q36 50 34 80' fill='none' "
              << "stroke='#ffffff' stroke-width='3' opacity='0.6'/>";
            break;
    }
    return Doc(80, 90, s.str());
}

// Stick, collar and case are painted from top to bottom, each starting 2 units above the end of
// the one before (68 against 70, 112 against 114), so the joints are covered.
std::string LipstickSvg() {
    return Doc(80, 240,
               "<path d='M24 70 L24 22 L56 2 L56 70 Z' fill='#e03131' stroke='#a61e1e' "
               "stroke-width='3'/>"
               "<rect x='18' y='68' width='44' height='46' rx='4' fill='#ffd84d' stroke='#f0a020' "
               "stroke-width='3'/>"
               "<rect x='14' y='112' width='52' height='124' rx='8' fill='#ff6fa8' "
               "stroke='#c2255c' stroke-width='3'/>"
               "<path d='M26 124 L26 222' stroke='#ffffff' stroke-width='5' opacity='0.6' "
               "stroke-linecap='round'/>");
}

// Both pictures have the same 60 x 160 box, so one can stand in the other's place without a change
// of layout. They are drawn separately from the large drag tools, so a change to those does not
// show here.
std::string ButtonBrushSvg(bool lipstick) {
    if (lipstick) {
        return Doc(60, 160,
                   "<path d='M16 48 L16 16 L44 2 L44 48 Z' fill='#e03131' stroke='#a61e1e' "
                   "stroke-width='3'/><rect x='10' y='46' width='40' height='110' rx='8' "
                   "fill='#ffd84d' stroke='#f0a020' stroke-width='3'/>");
    }
    return Doc(60, 160,
               "<path d='M30 2 Q54 22 44 56 L38 66 L22 66 L16 56 Q6 22 30 2 Z' fill='#f0b8a0' "
               "stroke='#c9856a' stroke-width='3'/><rect x='22' y='64' width='16' height='22' "
               "fill='#d9d9e8'/><path d='M20 84 L40 84 L36 156 L24 156 Z' fill='#ff6fa8' "
               "stroke='#c2255c' stroke-width='3'/>");
}

// The raised fingertip peaks near (50, 8), left of the box's middle at x = 60. Code that points
// the hand at something has to allow for that offset.
std::string HandSvg() {
    return Doc(120, 140,
               "<path d='M40 12 Q52 4 60 14 L62 64 L70 60 Q82 56 86 66 L94 64 Q106 62 108 74 "
               "L112 110 Q110 134 84 136 L58 136 Q38 132 30 110 L16 80 Q12 66 26 66 L38 78 Z' "
               "fill='#ffe3d0' stroke='#7a2c6e' stroke-width='5' stroke-linejoin='round'/>");
}

// Draws a border in a 1000 x 1200 box and leaves the middle unpainted (fill='none'), so the photo
// shows through. Styles 1 to 3 have their own case; 4 and any other number get the flowers.
std::string FrameSvg(int style) {
    SvgText s;
    switch (style) {
        case 1: {  // gold with corner stars
            // Both strokes run along the same rect: the gold covers 0 to 40 from the box's edge,
            // and the pale one, painted after it, covers 15 to 25 as a shine along the middle.
            s << "<rect x='20' y='20' width='960' height='1160' rx='60' fill='none' "
              << "stroke='#f4b73c' stroke-width='40'/><rect x='20' y='20' width='960' "
              << "height='1160' rx='60' fill='none' stroke='#ffe9a0' stroke-width='10'/>";
            // The first pair fixes the element type as two ints, which lets the other corners be
            // written with braces alone.
            for (auto [x, y] : {std::pair{60, 60}, {940, 60}, {60, 1140}, {940, 1140}}) {
                s << "<path d='" << Star(static_cast<float>(x), static_cast<float>(y), 60, 26)
                  << "' fill='#ffe066' stroke='#f0a020' stroke-width='6'/>";
            }
            break;
        }
        case 2: {  // pink hearts
            s << "<rect x='24' y='24' width='952' height='1152' rx='80' fill='none' "
              << "stroke='#ff8fc8' stroke-width='34'/>";
            for (int i = 0; i < 8; ++i) {
                // Eight columns, from x = 100 to x = 898, each with a circle on the top and one on
                // the bottom edge.
                const float x = 100 + i * 114.0f;
                // These are the heights of the rect's own edges, 24 and 24 + 1152 = 1176. They
                // have to follow if the rect is moved or resized.
                for (float y : {24.0f, 1176.0f}) {
                    s << "<circle cx='" << x << "' cy='" << y << "' r='26' fill='#ff4f9a'/>";
                }
            }
            break;
        }
        case 3: {  // rainbow
            const unsigned colours[] = {0xff5f6d, 0xffb347, 0xffe066, 0x6ddc8b, 0x5fb4ff};
            // The count must not exceed the number of colours in the array, as the index is not
            // checked.
            for (int i = 0; i < 5; ++i) {
                // The step of 12 equals the stroke width, so the bands touch without gap or
                // overlap: the first covers 8 to 20 from the edge, the second 20 to 32. An inset
                // comes off both sides, so the first rect is 1000 - 28 = 972 wide and the last, at
                // inset 62, is 876.
                const int inset = 14 + i * 12;
                s << "<rect x='" << inset << "' y='" << inset << "' width='" << 1000 - 2 * inset
                  << "' height='" << 1200 - 2 * inset << "' rx='70' fill='none' stroke='"
                  << Rgb(colours[i]) << "' stroke-width='12'/>";
            }
            break;
        }
        default: {  // flowers
            s << "<rect x='30' y='30' width='940' height='1140' rx='50' fill='none' "
              << "stroke='#6ddc8b' stroke-width='22'/>";
            for (int i = 0; i < 14; ++i) {
                // t runs round the border: its whole part is the side (top, right, bottom, left)
                // and its fraction the way along it. i = 4 gives t = 1.14, so the flower is on the
                // right side at (970, 193); i = 7 gives exactly 2, the bottom right corner. t
                // stays below 4, so no flower lands on the first one again.
                const float t = i / 14.0f * 4;
                // The start values matter: the top side sets only x and the left side only y, and
                // both rely on the other coordinate still being 30.
                float x = 30, y = 30;
                if (t < 1) {
                    x = 30 + 940 * t;
                } else if (t < 2) {
                    x = 970, y = 30 + 1140 * (t - 1);
                } else if (t < 3) {
                    // The bottom runs right to left and the left side below runs upwards, which
                    // keeps the flowers in one clockwise round.
                    x = 970 - 940 * (t - 2), y = 1170;
                } else {
                    y = 1170 - 1140 * (t - 3);
                }
                // Five petals 72 degrees apart, 20 units from the flower's centre. With a radius
                // of 17 they overlap their neighbours and close up into one shape.
                for (int p = 0; p < 5; ++p) {
                    const float a = p * 72.0f * engine::kDegToRad;
                    s << "<circle cx='" << x + 20 * std::cos(a) << "' cy='" << y + 20 * std::sin(a)
                      << "' r='17' fill='" << (i % 2 ? "#ff8fc8" : "#b18cff") << "'/>";
                }
                // Painted after the petals, so that it covers the place where they meet.
                s << "<circle cx='" << x << "' cy='" << y << "' r='13' fill='#ffe066'/>";
            }
            break;
        }
    }
    return Doc(1000, 1200, s.str());
}

}  // namespace content
