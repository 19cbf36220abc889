/*
 * Holds what sets the six colour palettes apart: a constant rule table and an ordered list of
 * button fields for each. A constructor passes its table to the shared PaletteOf base, and
 * ButtonFields gives out the addresses of the controller's own button pointers. Position in that
 * list is what identifies a colour, so position k must stay button k + 1.
 */
#include "palettes/Palettes.h"

namespace game {

namespace {

// With no effect rule, picking a blush leaves the tool's particle effect alone. Designated
// initialisers must follow the order in which PaletteRules declares its members, here and in the
// tables below.
constexpr PaletteRules kBlushRules{
    .className = "BlushController",
    .selectClip = BlushController::kSelectClip,
    .selectClipOnlyWhenArmed = false,
    .effect = PaletteEffect::None,
    .videoLogLine = "Video here BlushesNumber",
    .category = Category::Blush,
};
// The one table that ties the select clip to a tool that was already armed; the other five do not
// ask for that.
constexpr PaletteRules kEyelashesRules{
    .className = "EyelashesController",
    .selectClip = EyelashesController::kSelectClip,
    .selectClipOnlyWhenArmed = true,
    .effect = PaletteEffect::EveryFourth,
    .videoLogLine = "Video here Eyelashes",
    .category = Category::Eyelashes,
};
// Four effects repeat along the palette: button 18 has index 17, and 17 % 4 = 1 picks the second
// effect.
constexpr PaletteRules kEyelinersRules{
    .className = "EyelinersController",
    .selectClip = EyelinersController::kSelectClip,
    .selectClipOnlyWhenArmed = false,
    .effect = PaletteEffect::EveryFourth,
    .videoLogLine = "Video here Eyeliners",
    .category = Category::Eyeliner,
};
// Single means that all six glitter buttons share the effect at element 0.
constexpr PaletteRules kGlitterRules{
    .className = "EyelinersGlitterController",
    .selectClip = EyelinersGlitterController::kSelectClip,
    .selectClipOnlyWhenArmed = false,
    .effect = PaletteEffect::Single,
    .videoLogLine = "Video here Glitter",
    .category = Category::GlitterEyeliner,
};
// PerButton takes the effect at the button's own index, so 24 effects are needed to cover the 24
// buttons.
constexpr PaletteRules kFardsRules{
    .className = "FardsController",
    .selectClip = FardsController::kSelectClip,
    .selectClipOnlyWhenArmed = false,
    .effect = PaletteEffect::PerButton,
    .videoLogLine = "Video here FardsNumber",
    .category = Category::Eyeshadow,
};
// Also one effect per button, which here takes 23 elements, one fewer than for the fards.
constexpr PaletteRules kLipstickRules{
    .className = "LipstickController",
    .selectClip = LipstickController::kSelectClip,
    .selectClipOnlyWhenArmed = false,
    .effect = PaletteEffect::PerButton,
    .videoLogLine = "Video here LipstickNumber",
    .category = Category::Lipstick,
};

}  // namespace

// The tables are compile-time constants with static storage, so they are ready before any
// controller is built and outlast them all.
BlushController::BlushController() : PaletteOf(kBlushRules) {}
EyelashesController::EyelashesController() : PaletteOf(kEyelashesRules) {}
EyelinersController::EyelinersController() : PaletteOf(kEyelinersRules) {}
EyelinersGlitterController::EyelinersGlitterController() : PaletteOf(kGlitterRules) {}
FardsController::FardsController() : PaletteOf(kFardsRules) {}
LipstickController::LipstickController() : PaletteOf(kLipstickRules) {}

// Returns the addresses of the fields, not their values, so a caller can read or set each button
// through them. The addresses hold only while this controller exists. There are 13 entries, and
// the last, index 12, is button 13.
std::vector<engine::Button**> BlushController::ButtonFields() {
    return {&_blush1Button,  &_blush2Button,  &_blush3Button, &_blush4Button, &_blush5Button,
            &_blush6Button,  &_blush7Button,  &_blush8Button, &_blush9Button, &_blush10Button,
            &_blush11Button, &_blush12Button, &_blush13Button};
}

// The 24 buttons go through the four-effect cycle exactly six times, so moving an entry changes
// its effect as well as its colour.
std::vector<engine::Button**> EyelashesController::ButtonFields() {
    return {&_eyelashes1Button,  &_eyelashes2Button,  &_eyelashes3Button,  &_eyelashes4Button,
            &_eyelashes5Button,  &_eyelashes6Button,  &_eyelashes7Button,  &_eyelashes8Button,
            &_eyelashes9Button,  &_eyelashes10Button, &_eyelashes11Button, &_eyelashes12Button,
            &_eyelashes13Button, &_eyelashes14Button, &_eyelashes15Button, &_eyelashes16Button,
            &_eyelashes17Button, &_eyelashes18Button, &_eyelashes19Button, &_eyelashes20Button,
            &_eyelashes21Button, &_eyelashes22Button, &_eyelashes23Button, &_eyelashes24Button};
}

// The 18 buttons end partway through the four-effect cycle: the last two, at indexes 16 and 17,
// use effects 0 and 1.
std::vector<engine::Button**> EyelinersController::ButtonFields() {
    return {&_eyeliner1Button,  &_eyeliner2Button,  &_eyeliner3Button,  &_eyeliner4Button,
            &_eyeliner5Button,  &_eyeliner6Button,  &_eyeliner7Button,  &_eyeliner8Button,
            &_eyeliner9Button,  &_eyeliner10Button, &_eyeliner11Button, &_eyeliner12Button,
            &_eyeliner13Button, &_eyeliner14Button, &_eyeliner15Button, &_eyeliner16Button,
            &_eyeliner17Button, &_eyeliner18Button};
}

// These fields share their names with the first six of EyelinersController but belong to this
// class.
std::vector<engine::Button**> EyelinersGlitterController::ButtonFields() {
    return {&_eyeliner1Button, &_eyeliner2Button, &_eyeliner3Button,
            &_eyeliner4Button, &_eyeliner5Button, &_eyeliner6Button};
}

// Order matters twice here, since the index selects both the colour entry and the particle effect.
std::vector<engine::Button**> FardsController::ButtonFields() {
    return {&_fards1Button,  &_fards2Button,  &_fards3Button,  &_fards4Button,  &_fards5Button,
            &_fards6Button,  &_fards7Button,  &_fards8Button,  &_fards9Button,  &_fards10Button,
            &_fards11Button, &_fards12Button, &_fards13Button, &_fards14Button, &_fards15Button,
            &_fards16Button, &_fards17Button, &_fards18Button, &_fards19Button, &_fards20Button,
            &_fards21Button, &_fards22Button, &_fards23Button, &_fards24Button};
}

// A new button goes at the end, at index 23, so that the existing ones keep their entries, shades
// and effects.
std::vector<engine::Button**> LipstickController::ButtonFields() {
    return {&_lipstick1Button,  &_lipstick2Button,  &_lipstick3Button,  &_lipstick4Button,
            &_lipstick5Button,  &_lipstick6Button,  &_lipstick7Button,  &_lipstick8Button,
            &_lipstick9Button,  &_lipstick10Button, &_lipstick11Button, &_lipstick12Button,
            &_lipstick13Button, &_lipstick14Button, &_lipstick15Button, &_lipstick16Button,
            &_lipstick17Button, &_lipstick18Button, &_lipstick19Button, &_lipstick20Button,
            &_lipstick21Button, &_lipstick22Button, &_lipstick23Button};
}
}  // namespace game
