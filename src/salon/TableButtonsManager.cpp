/*
 * Turns a tap on a salon category button into a full switch of what is being changed on the face.
 * Start ties each button to its row of kCategories, and Pick runs that row. Pick clears the state
 * the categories share through the manager's own methods and then sets what the row names, so each
 * reset has to come before its matching set. The brush-up flags live in the manager and outlast a
 * tap; MoveBrush compares against them to decide whether a clip plays. DeselectUsedBrushes stands
 * apart from the tap path and touches only the colour entries.
 */
#include "salon/TableButtonsManager.h"

#include "navigation/PickListButtonsScroll.h"
#include "palettes/Palettes.h"
#include "platform/Animation.h"
#include "platform/BoxCollider2D.h"
#include "platform/GameObject.h"
#include "platform/UI.h"
#include "salon/ColourEntries.h"
#include "salon/MakeupSalonManager.h"
#include "sound/SoundManager.h"

namespace game {

namespace {

using Table = TableButtonsManager;
using Salon = MakeupSalonManager;

// The brushes, in the order of TableButtonsManager::kBrushClips.
enum class Brush { Skintone, Blush, Eyelashes, Fards, Eyeliners, Glitter, Lipstick, Gloss, None };

// What a tap does to the face regions' colliders.
enum class Regions {
    LeftAsTheyAre,  // the eyebrows: whatever the previous tap set stays
    AllOff,
    OnlyOwn,  // all off, then the category's own on
};

// One category button and what its tap does besides what every tap does.
struct Category {
    // The row holds pointers to members, not objects, so the table can be constexpr and is applied
    // to the manager and salon at hand when the tap comes.
    engine::Button* Table::*button;
    void (Salon::*setChanging)(bool);
    Brush raised;
    Brush lowered;  // the partner on the same table page
    // False only for the skin tone, which leaves the pick list on the page it was on.
    bool resetPage;
    engine::GameObject* Salon::*panel;  // null: no pick list (gloss)
    bool playPanelClip;
    Regions regions;
    engine::BoxCollider2D* Salon::*ownRegion;  // with OnlyOwn
    bool playPickControls;                     // else they stay stopped
    bool armGloss;                             // the gloss, having no colours
};

// In the order the start step wires them.
constexpr std::array<Category, 15> kCategories{{
    {&Table::_skintoneButton, &Salon::SetIsChangingSkintone, Brush::None, Brush::None, false,
     &Salon::_skintonesPickButtons, false, Regions::AllOff, nullptr, false, false},
    {&Table::_eyebrowsButton, &Salon::SetIsChangingEyebrows, Brush::None, Brush::Skintone, true,
     &Salon::_eyebrowsPickButtons, true, Regions::LeftAsTheyAre, nullptr, true, false},
    {&Table::_blushButton, &Salon::SetIsChangingBlush, Brush::Blush, Brush::None, true,
     &Salon::_blushPickButtons, true, Regions::OnlyOwn, &Salon::_blushCollider, true, false},
    {&Table::_irisButton, &Salon::SetIsChangingIris, Brush::None, Brush::Blush, true,
     &Salon::_irisPickButtons, true, Regions::AllOff, nullptr, true, false},
    {&Table::_eyelashesButton, &Salon::SetIsChangingEyelashes, Brush::Eyelashes, Brush::Fards, true,
     &Salon::_eyelashesPickButtons, true, Regions::OnlyOwn, &Salon::_eyelashesCollider, true,
     false},
    {&Table::_fardButton, &Salon::SetIsChangingFard, Brush::Fards, Brush::Eyelashes, true,
     &Salon::_fardsPickButtons, true, Regions::OnlyOwn, &Salon::_fardsCollider, true, false},
    {&Table::_lipstickButton, &Salon::SetIsChangingLipstick, Brush::Lipstick, Brush::Gloss, true,
     &Salon::_lipstickPickButtons, true, Regions::OnlyOwn, &Salon::_lipstickCollider, true, false},
    {&Table::_eyelinerButton, &Salon::SetIsChangingEyeliner, Brush::Eyeliners, Brush::Glitter, true,
     &Salon::_eyelinerPickButtons, true, Regions::OnlyOwn, &Salon::_eyelinerCollider, true, false},
    {&Table::_earringsButton, &Salon::SetIsChangingEarrings, Brush::None, Brush::None, true,
     &Salon::_earringsPickButtons, true, Regions::AllOff, nullptr, true, false},
    {&Table::_crownsButton, &Salon::SetIsChangingCrown, Brush::None, Brush::None, true,
     &Salon::_crownsPickButtons, true, Regions::AllOff, nullptr, true, false},
    // The glitter is laid on the eyeliner region.
    {&Table::_glitterButton, &Salon::SetIsChangingGlitter, Brush::Glitter, Brush::Eyeliners, true,
     &Salon::_glitterPickButtons, false, Regions::OnlyOwn, &Salon::_eyelinerCollider, true, false},
    {&Table::_glossButton, &Salon::SetIsChangingGloss, Brush::Gloss, Brush::Lipstick, true, nullptr,
     false, Regions::OnlyOwn, &Salon::_glossCollider, true, true},
    {&Table::_hairButton, &Salon::SetIsChangingHair, Brush::None, Brush::None, true,
     &Salon::_hairPickButtons, true, Regions::AllOff, nullptr, true, false},
    {&Table::_stikersButton, &Salon::SetIsChangingStickers, Brush::None, Brush::None, true,
     &Salon::_stickersPickButtons, true, Regions::AllOff, nullptr, true, false},
    {&Table::_stonesButton, &Salon::SetIsChangingStones, Brush::None, Brush::None, true,
     &Salon::_stonesPickButtons, false, Regions::AllOff, nullptr, true, false},
}};

// NoProductsSelected calls each entry without a null check, so the array size must equal the
// number of setters listed. A category left out here would keep its flag set after another one is
// tapped.
constexpr std::array<void (Salon::*)(bool), 15> kIsChanging{
    &Salon::SetIsChangingSkintone, &Salon::SetIsChangingEyebrows,  &Salon::SetIsChangingBlush,
    &Salon::SetIsChangingIris,     &Salon::SetIsChangingEyelashes, &Salon::SetIsChangingLipstick,
    &Salon::SetIsChangingEyeliner, &Salon::SetIsChangingFard,      &Salon::SetIsChangingGlitter,
    &Salon::SetIsChangingGloss,    &Salon::SetIsChangingHair,      &Salon::SetIsChangingStickers,
    &Salon::SetIsChangingStones,   &Salon::SetIsChangingEarrings,  &Salon::SetIsChangingCrown,
};

// One fewer than the categories because the gloss row has no panel. A panel missing here would
// stay visible beside the next category's.
constexpr std::array<engine::GameObject * Salon::*, 14> kPanels{
    &Salon::_skintonesPickButtons, &Salon::_eyebrowsPickButtons,  &Salon::_blushPickButtons,
    &Salon::_irisPickButtons,      &Salon::_eyelashesPickButtons, &Salon::_lipstickPickButtons,
    &Salon::_eyelinerPickButtons,  &Salon::_fardsPickButtons,     &Salon::_glitterPickButtons,
    &Salon::_hairPickButtons,      &Salon::_stickersPickButtons,  &Salon::_stonesPickButtons,
    &Salon::_earringsPickButtons,  &Salon::_crownsPickButtons,
};

// Seven rows use OnlyOwn but there are six regions, since the glitter and the eyeliner share one.
constexpr std::array<engine::BoxCollider2D * Salon::*, 6> kRegions{
    &Salon::_blushCollider,    &Salon::_eyelashesCollider, &Salon::_fardsCollider,
    &Salon::_eyelinerCollider, &Salon::_lipstickCollider,  &Salon::_glossCollider,
};

// The order differs from kCategories, so an index into one must not be used for the other.
constexpr std::array<engine::Button * Table::*, 15> kButtons{
    &Table::_skintoneButton, &Table::_eyebrowsButton,  &Table::_blushButton,
    &Table::_irisButton,     &Table::_eyelashesButton, &Table::_lipstickButton,
    &Table::_eyelinerButton, &Table::_fardButton,      &Table::_glitterButton,
    &Table::_glossButton,    &Table::_hairButton,      &Table::_stikersButton,
    &Table::_stonesButton,   &Table::_earringsButton,  &Table::_crownsButton,
};

// An object without an animation component is left alone, so a panel that has none is still shown.
void PlayDefaultClip(engine::GameObject& object) {
    if (auto* animation = object.GetComponent<engine::Animation>()) {
        animation->Play();
    }
}

// Raising and lowering play the brush's clip on its button's object and only
// do anything when the brush is not already where it is asked to go. The
// skin-tone brush has no up clip: the table never raises it.
void MoveBrush(Table& table, Brush brush, bool raise) {
    // None has the value 8, one past the end of the eight-row brush tables, so it must return
    // before it is used as an index.
    if (brush == Brush::None) {
        return;
    }
    // The enum value indexes both tables, so all three orders must agree: Fards is 3, which gives
    // _fardsBrushUp, _fardButton and the Fards clips.
    const auto index = static_cast<std::size_t>(brush);
    const TableBrushFields& row = kTableBrushFields[index];
    const std::string_view clip =
        raise ? Table::kBrushClips[index].up : Table::kBrushClips[index].down;
    // A reference, so that the assignment at the end changes the manager's own flag.
    bool& up = table.*row.up;
    // Tapping the lipstick while the gloss brush is already down asks for false where the flag is
    // false, so no lowering clip plays.
    if (up == raise || clip.empty()) {
        return;
    }
    if (engine::Button* button = table.*row.button) {
        if (auto* animation = button->gameObject().GetComponent<engine::Animation>()) {
            animation->Play(clip);
        }
    }
    // Set even when the button or its animation is missing: the flag records the position asked
    // for, not that a clip was played.
    up = raise;
}

// Works for entry types that offer SetUsedThis. Null slots and objects without that entry
// component are skipped.
template <class Entry>
void ClearUsed(const Salon::EntryList& list) {
    for (engine::GameObject* object : list) {
        if (object == nullptr) {
            continue;
        }
        if (Entry* entry = object->GetComponent<Entry>()) {
            entry->SetUsedThis(false);
        }
    }
}

// Needs the salon manager to be set; the sound manager, scroll, palettes and buttons may be null.
// A lipstick tap, for example, raises brush 6, lowers brush 7 if it is up, sets the lipstick flag,
// goes to page 0, shows the lipstick panel and leaves only the lipstick region enabled.
void Pick(Table& table, const Category& category) {
    Salon& salon = *table._makeupSalonManager;
    if (table._soundManager != nullptr) {
        table._soundManager->PlayButtonsSound("Select", true);
    }
    // Must precede setChanging(true), because it clears this category's flag along with the rest.
    // It also stops the two pick controls, which the end of this routine starts again if the row
    // asks for it.
    table.NoProductsSelected();
    MoveBrush(table, category.raised, true);
    MoveBrush(table, category.lowered, false);
    (salon.*category.setChanging)(true);
    if (category.resetPage && table._pickListButtonsScroll != nullptr) {
        table._pickListButtonsScroll->SetPageNumber(0);
    }
    // Hides the panels before the row's own is shown; the other way round the new panel would
    // vanish too. After a gloss tap none is left showing.
    table.DeactivateCategories();
    if (category.panel != nullptr) {
        if (engine::GameObject* panel = salon.*category.panel) {
            panel->SetActive(true);
            if (category.playPanelClip) {
                PlayDefaultClip(*panel);
            }
        }
    }
    // The category being changed cannot be tapped again.
    table.ActivateTableBbuttons();
    // Has to follow the enabling of all the buttons, which would undo it. That same call gives the
    // previous category its button back.
    if (engine::Button* own = table.*category.button) {
        own->SetEnabled(false);
    }
    // Disarms the gloss as well, so it must run before the gloss row arms its brush.
    table.DeselectElements();
    if (category.armGloss && table._glossController != nullptr) {
        // No pick list: the gloss can be painted at once.
        table._glossController->ActivateGlossBrush();
    }
    // Tapping the blush and then the eyebrows leaves the blush region enabled, although the
    // palettes have been disarmed by then.
    if (category.regions != Regions::LeftAsTheyAre) {
        // This call switches the six regions off, so the row's own region can only be enabled
        // after it.
        table.ActivateColliders();
        if (category.regions == Regions::OnlyOwn) {
            if (engine::BoxCollider2D* own = salon.*category.ownRegion) {
                own->SetEnabled(true);
            }
        }
    }
    if (category.playPickControls) {
        for (engine::Animation* control : {table._pickUpAnimation, table._pickDownAnimation}) {
            if (control != nullptr) {
                control->Play();
            }
        }
    }
}

}  // namespace

void TableButtonsManager::Start() {
    for (const Category& category : kCategories) {
        if (engine::Button* button = this->*category.button) {
            // The row is captured by reference, which stays valid because kCategories has static
            // storage. The manager is captured as a plain pointer and must outlive the button's
            // clicks.
            button->AddListener([this, &category] { Pick(*this, category); });
        }
    }
}

// Leaves brushes, panels, palettes and colliders as they are; Pick resets those in separate steps.
void TableButtonsManager::NoProductsSelected() {
    for (auto setChanging : kIsChanging) {
        (_makeupSalonManager->*setChanging)(false);
    }
    for (engine::Animation* control : {_pickUpAnimation, _pickDownAnimation}) {
        if (control != nullptr) {
            control->Stop();
        }
    }
}

void TableButtonsManager::ActivateTableBbuttons() {
    for (auto field : kButtons) {
        if (engine::Button* button = this->*field) {
            button->SetEnabled(true);
        }
    }
}

void TableButtonsManager::DeactivateCategories() {
    for (auto field : kPanels) {
        if (engine::GameObject* panel = _makeupSalonManager->*field) {
            panel->SetActive(false);
        }
    }
}

void TableButtonsManager::DeselectElements() {
    // In this order: each palette's deselect, then its disarm.
    const std::array<ColourPalette*, 6> palettes{
        _blushContrroller,    _eyelashesController,        _fardsController,
        _eyelinersController, _eyelinersGlitterController, _lipstickController};
    // The eyeliner and its glitter are separate palettes, each needing its own reset even though
    // they share a face region.
    for (ColourPalette* palette : palettes) {
        if (palette != nullptr) {
            palette->Deselect();
            palette->Disarm();
        }
    }
    // The gloss is not in the array above because it is disarmed through a call of its own.
    if (_glossController != nullptr) {
        _glossController->DeactivateGlossBrush();
    }
}

void TableButtonsManager::ActivateColliders() {
    for (auto field : kRegions) {
        if (engine::BoxCollider2D* region = _makeupSalonManager->*field) {
            region->SetEnabled(false);
        }
    }
}

// Each list must be paired with the entry type its objects carry: with another type the lookup
// finds nothing and the flags silently stay set. Skin tones are absent because their entries have
// no used flag.
void TableButtonsManager::DeselectUsedBrushes() {
    const Salon& salon = *_makeupSalonManager;
    ClearUsed<BlushNumber>(salon.BlushesNumber());
    ClearUsed<EyelashesNumber>(salon.EyelashesNumber());
    ClearUsed<FardNumber>(salon.FardsNumber());
    ClearUsed<EyelinersNumber>(salon.EyelinersNumber());
    ClearUsed<EyelinersGlitterNumber>(salon.GlitterNumber());
    ClearUsed<LipstickNumber>(salon.LipstickNumber());
}

}  // namespace game
