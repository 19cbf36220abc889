#pragma once

// The girl's art: the item pictures of the accessory pick lists (hair,
// eyebrows, iris, earrings, crowns, stickers, sparkle stones), her closed
// eyes and the masks of the painted face regions are SVG files in the art
// folder, drawn in girl units (below): each file's viewBox is
// the box of girl space it covers. The skin items and the palettes'
// pre-coloured layers are made here from tables of colours.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "art/Art.h"
#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/world/Texture.h"
#include "salon/Categories.h"

namespace content {

// The girl's pictures are drawn in "girl units": SVG units of one picture
// space (y down) whose point kGirlOrigin is the girl object's position; one
// unit is kGirlScale canvas pixels.
constexpr float kGirlScale = 1.15f;
constexpr float kGirlOriginX = 320, kGirlOriginY = 450;
// Local position (world units, relative to the girl) of a point in girl units.
engine::Vec3 GirlPoint(float gx, float gy, float z = 0);
// Pixel size of a girl-unit length.
int GirlPixels(float units);

// A picture of the girl: what is drawn and the box it covers.
struct GirlArt {
    SvgBox box;
    std::string body;
};

// How many items each accessory pick list offers.
constexpr int kHairItems = 6, kEyebrowItems = 6, kIrisItems = 6, kEarringItems = 6, kCrownItems = 6,
              kStickerItems = 6, kStoneItems = 6, kSkinItems = 3;

// The art file of item n (1..6) of a kind: "hair", "eyebrows", "iris",
// "earrings" (both), "crowns" (on top of the head), "stickers" (on her right
// cheek). Item 1 of hair, eyebrows and iris is her own.
std::string ItemFile(std::string_view kind, int item);
// The lids, drawn over the eyes.
inline constexpr std::string_view kClosedEyesFile = "girl-closed-eyes.svg";
// A girl picture read from its art file (a placeholder box, with a log line,
// when the file is missing).
GirlArt GirlArtFile(Art& art, std::string_view file);
// The art file of sparkle stone n (1..6), in its own 100 x 100 box.
std::string StoneFile(int item);

// The shapes of the particle effects, white (a particle takes its effect's
// colour), each an art file in a 64 x 64 box.
enum class ParticleShape { Star, Twinkle, Heart };
std::string ParticleFile(ParticleShape shape);
// The skin of skin item n (1: her own), made from the girl-skin.svg text.
std::string SkinItemSvg(const std::string& ownSkin, int item);

// An SVG document of a girl picture at its drawn size ("" for one whose file
// was missing or broken: drawn as a placeholder).
std::string GirlDocument(const GirlArt& art);
// Its centre as a local position relative to the girl object.
engine::Vec3 GirlArtCentre(const GirlArt& art, float z = 0);

// The painted face regions: each is a box in girl units (integral, so that
// its texture maps pixel for pixel) and a mask drawn in white (shading in
// grey, where the colour darkens), read from regions/<art>.svg of the
// category painted on it (a category lying on another's region brings a mask
// of its own, the glitter's).
struct RegionArt {
    SvgBox box;
    std::string mask;
};
RegionArt RegionFile(Art& art, game::Category category);
// The mask's SVG document at its drawn size ("" when its file was missing or
// broken).
std::string RegionDocument(const RegionArt& art);

// How a region's pre-coloured image is made from its mask and a colour.
// Every pixel takes the colour, darkened where the mask is grey, and the
// mask's coverage (times the row's opacity) as alpha; a row with sparkles
// adds them. The
// region's one mask is shared by all its colours: each colour's image is
// made from it when its pixels are first read (a layer being painted), not
// before.
std::shared_ptr<engine::Texture> PreColoured(std::shared_ptr<const engine::Texture> mask,
                                             engine::Color colour, const game::PaintRow& row);

// The skin tones: her own and the two painted ones (tones 2 and 3).
const std::array<engine::Color, 3>& SkinToneColours();  // tone 1 (her own), 2, 3

}  // namespace content
