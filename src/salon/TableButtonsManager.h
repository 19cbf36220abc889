#pragma once

#include <array>
#include <string_view>

#include "platform/Behaviour.h"

namespace engine {
class Animation;
class Button;
}  // namespace engine

namespace game {

class BlushController;
class EyelashesController;
class EyelinersController;
class EyelinersGlitterController;
class FardsController;
class GlossController;
class LipstickController;
class MakeupSalonManager;
class PickListButtonsScroll;
class SoundManager;

// The salon table below the girl's face: fifteen category buttons. Tapping
// one makes it the category being changed: "Select" sounds, every
// is-changing flag of the salon clears and the category's is set, its pick
// list is the only one shown, the colours picked before are dropped (their
// paint stays), only the category's face region can be painted, and the
// brush on its button rises while the brush of its partner on the same table
// page goes down. The button of the category being changed cannot be tapped
// again until another is.
//
// The fifteen buttons differ only in what their row of the category table
// (TableButtonsManager.cpp) says; one routine runs every row.
//
// A scene sets every field directly; the brush-up flags start as the scene
// says. Each category button's object carries an animation component with
// its brush clips (kBrushClips). The pick-list panels and the two pick-list
// controls need a default clip.
class TableButtonsManager : public engine::Behaviour {
  public:
    // Adds the click action of each category button.
    void Start() override;

    // Clears all fifteen is-changing flags and stops the pick-list controls'
    // animations.
    void NoProductsSelected();
    // Every category button can be tapped.
    void ActivateTableBbuttons();
    // Hides the fourteen pick-list panels.
    void DeactivateCategories();
    // Deselects and disarms the six colour palettes and disarms the gloss:
    // no entry is changing, no colour's shade shows, no tool is armed. The
    // used flags stay.
    void DeselectElements();
    // Disables all six face-region colliders, despite its name.
    void ActivateColliders();
    // Clears the used flag of every colour entry of the six used-entry lists
    // (replay and restart); the is-changing flags stay.
    void DeselectUsedBrushes();

    // The brushes on the category buttons: the field of the button whose
    // object plays the clips, the clip that raises the brush ("" for the skin
    // tone's, which the table never raises) and the one that lowers it.
    struct BrushClips {
        std::string_view button;
        std::string_view up;
        std::string_view down;
    };
    static constexpr std::array<BrushClips, 8> kBrushClips{{
        {"_skintoneButton", "", "SkintoneBrushDownAnimation"},
        {"_blushButton", "BlushBrushUpAnimation", "BlushBrushDownAnimation"},
        {"_eyelashesButton", "EyelashesBrushUpAnimation", "EyelashesBrushDownAnimation"},
        {"_fardButton", "FardsBrushUpAnimation", "FardsBrushDownAnimation"},
        {"_eyelinerButton", "EyelinersBrushUpAnimation", "EyelinersBrushDownAnimation"},
        {"_glitterButton", "GlitterBrushUpAnimation", "GlitterBrushDownAnimation"},
        {"_lipstickButton", "LipstickUpAnimation", "LipstickDownAnimation"},
        {"_glossButton", "LipGlossUpAnimation", "LipGlossDownAnimation"},
    }};

    MakeupSalonManager* _makeupSalonManager = nullptr;

    // The category buttons.
    engine::Button* _skintoneButton = nullptr;
    engine::Button* _eyebrowsButton = nullptr;
    engine::Button* _blushButton = nullptr;
    engine::Button* _irisButton = nullptr;
    engine::Button* _eyelashesButton = nullptr;
    engine::Button* _lipstickButton = nullptr;
    engine::Button* _eyelinerButton = nullptr;
    engine::Button* _fardButton = nullptr;
    engine::Button* _glitterButton = nullptr;
    engine::Button* _glossButton = nullptr;
    engine::Button* _hairButton = nullptr;
    engine::Button* _stikersButton = nullptr;
    engine::Button* _stonesButton = nullptr;
    engine::Button* _earringsButton = nullptr;
    engine::Button* _crownsButton = nullptr;

    // True while the brush on that category's button is raised. The page
    // navigator, the finish page and replay lower brushes and clear these too.
    bool _skintoneBrushUp = false;
    bool _blushBrushUp = false;
    bool _eyelashesBrushUp = false;
    bool _fardsBrushUp = false;  // eyeshadow
    bool _eyelinersBrushUp = false;
    bool _eyelinerGlossBrushUp = false;  // glitter eyeliner
    bool _lipstickUp = false;
    bool _LipGlossUp = false;  // gloss

    // The palettes.
    BlushController* _blushContrroller = nullptr;
    EyelashesController* _eyelashesController = nullptr;
    FardsController* _fardsController = nullptr;
    EyelinersController* _eyelinersController = nullptr;
    LipstickController* _lipstickController = nullptr;
    GlossController* _glossController = nullptr;
    EyelinersGlitterController* _eyelinersGlitterController = nullptr;

    PickListButtonsScroll* _pickListButtonsScroll = nullptr;
    // The pick list's up and down controls: their default clips play while a
    // category with a pick list is being changed.
    engine::Animation* _pickUpAnimation = nullptr;
    engine::Animation* _pickDownAnimation = nullptr;
    SoundManager* _soundManager = nullptr;
};

// Each brush's raised flag and the category button whose object plays its
// clips, in the order of TableButtonsManager::kBrushClips.
struct TableBrushFields {
    bool TableButtonsManager::*up;
    engine::Button* TableButtonsManager::*button;
};
inline constexpr std::array<TableBrushFields, 8> kTableBrushFields{{
    {&TableButtonsManager::_skintoneBrushUp, &TableButtonsManager::_skintoneButton},
    {&TableButtonsManager::_blushBrushUp, &TableButtonsManager::_blushButton},
    {&TableButtonsManager::_eyelashesBrushUp, &TableButtonsManager::_eyelashesButton},
    {&TableButtonsManager::_fardsBrushUp, &TableButtonsManager::_fardButton},
    {&TableButtonsManager::_eyelinersBrushUp, &TableButtonsManager::_eyelinerButton},
    {&TableButtonsManager::_eyelinerGlossBrushUp, &TableButtonsManager::_glitterButton},
    {&TableButtonsManager::_lipstickUp, &TableButtonsManager::_lipstickButton},
    {&TableButtonsManager::_LipGlossUp, &TableButtonsManager::_glossButton},
}};

}  // namespace game
