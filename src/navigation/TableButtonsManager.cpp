/*
 * Turns a tap on a category button into the state of the makeup table: which category is being
 * changed, which pick list shows, which brushes stand raised and which face regions react. Start
 * ties each button to its row of kCategories, and Pick reads that row to run the small reset
 * methods in a fixed order before switching the chosen category on. The page navigator calls the
 * same reset methods when a page is left, so each must also work with nothing selected. The
 * category being changed is kept in the MakeupSalonManager, while the raised brushes are tracked
 * here.
 */
#include "navigation/TableButtonsManager.h"

#include "navigation/PickListButtonsScroll.h"
#include "palettes/Palettes.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Animation.h"
#include "platform/ui/AnimationFields.h"
#include "platform/ui/UI.h"
#include "platform/world/BoxCollider2D.h"
#include "salon/ColourEntry.h"
#include "salon/MakeupSalonManager.h"
#include "sound/SoundManager.h"

namespace game {

namespace {

void PlayDefaultClip(engine::GameObject& object) {
    if (auto* animation = object.GetComponent<engine::Animation>()) {
        animation->Play();
    }
}

}  // namespace

void TableButtonsManager::Start() {
    for (const CategoryRow& row : kCategories) {
        if (engine::Button* button = _categoryButtons[row.category]) {
            // The row is captured by reference, and the loop variable is itself a reference, so
            // the listener points into kCategories and not at a copy that ends with the loop.
            button->AddListener([this, &row] { Pick(row); });
        }
    }
}

// The skin-tone brush has no up clip: the table never raises it.
bool TableButtonsManager::MoveBrush(Brush brush, bool raise) {
    if (brush == Brush::None) {
        return false;
    }
    const BrushRow& row = BrushOf(brush);
    const std::string_view clip = raise ? row.upClip : row.downClip;
    bool& up = BrushUp(brush);
    // A brush already where it is wanted, or without a clip for that way, keeps its flag and gives
    // false, so a repeated call never restarts the slide.
    if (up == raise || clip.empty()) {
        return false;
    }
    if (engine::Button* button = _categoryButtons[row.button]) {
        if (auto* animation = button->gameObject().GetComponent<engine::Animation>()) {
            animation->Play(clip);
        }
    }
    // The flag follows the request even when no button or animation was there to play the clip.
    up = raise;
    return true;
}

void TableButtonsManager::Pick(const CategoryRow& row) {
    MakeupSalonManager& salon = *_makeupSalonManager;
    if (_soundManager != nullptr) {
        _soundManager->PlayButtonsSound("Select", true);
    }
    // Ends the former change first; after SetIsChanging it would act on the category just picked.
    NoProductsSelected();
    MoveBrush(row.raises, true);
    MoveBrush(row.lowers, false);
    salon.SetIsChanging(row.category, true);
    if (row.resetsPickListPage && _pickListButtonsScroll != nullptr) {
        _pickListButtonsScroll->SetPageNumber(0);
    }
    // Every panel is hidden before the own one is shown, so two pick lists never stay open
    // together.
    DeactivateCategories();
    if (engine::GameObject* panel = salon._pickButtons[row.category]) {
        panel->SetActive(true);
        if (row.playsPanelClip) {
            PlayDefaultClip(*panel);
        }
    }
    // The category being changed cannot be tapped again.
    ActivateTableButtons();
    // Has to follow ActivateTableButtons, which would enable this button again.
    if (engine::Button* own = _categoryButtons[row.category]) {
        own->SetEnabled(false);
    }
    // Has to come before the gloss step, because it also deactivates the gloss brush.
    DeselectElements();
    if (row.armsGloss && _glossController != nullptr) {
        // No pick list: the gloss can be painted at once.
        _glossController->ActivateGlossBrush();
    }
    // Under any rule but LeftAsTheyAre all regions are switched off first; OnlyOwn then switches a
    // single one back on.
    if (row.regions != RegionRule::LeftAsTheyAre) {
        ActivateColliders();
        if (row.regions == RegionRule::OnlyOwn) {
            if (engine::BoxCollider2D* own = salon._regionColliders[RegionOwnerOf(row.category)]) {
                own->SetEnabled(true);
            }
        }
    }
    // NoProductsSelected stopped both controls above, so they move again only for rows that ask
    // for it.
    if (row.playsPickControls) {
        for (engine::Animation* control : {_pickUpAnimation, _pickDownAnimation}) {
            if (control != nullptr) {
                control->Play();
            }
        }
    }
}

void TableButtonsManager::NoProductsSelected() {
    _makeupSalonManager->StopChanging();
    for (engine::Animation* control : {_pickUpAnimation, _pickDownAnimation}) {
        if (control != nullptr) {
            control->Stop();
        }
    }
}

void TableButtonsManager::ActivateTableButtons() {
    for (engine::Button* button : _categoryButtons) {
        if (button != nullptr) {
            button->SetEnabled(true);
        }
    }
}

void TableButtonsManager::DeactivateCategories() {
    for (engine::GameObject* panel : _makeupSalonManager->_pickButtons) {
        if (panel != nullptr) {
            panel->SetActive(false);
        }
    }
}

// Keeps the open list only if its category lies on the given page. With nothing being changed the
// full reset runs whatever the page; raised brushes are not lowered here.
void TableButtonsManager::CloseListsNotOn(std::int32_t page) {
    const std::optional<Category> changing = _makeupSalonManager->Changing();
    if (changing && PageOf(*changing) == page) {
        return;
    }
    NoProductsSelected();
    DeactivateCategories();
    ActivateTableButtons();
    DeselectElements();
}

void TableButtonsManager::DeselectElements() {
    for (ColourPalette* palette : _palettes) {
        if (palette != nullptr) {
            palette->Deselect();
            palette->Disarm();
        }
    }
    if (_glossController != nullptr) {
        _glossController->DeactivateGlossBrush();
    }
}

// Switches every region off, despite its name; Pick enables the one it needs afterwards.
void TableButtonsManager::ActivateColliders() {
    for (engine::BoxCollider2D* region : _makeupSalonManager->_regionColliders) {
        if (region != nullptr) {
            region->SetEnabled(false);
        }
    }
}

// Clears the used mark on the entries of all categories, not just the current one; objects without
// a ColourEntry are passed over.
void TableButtonsManager::DeselectUsedBrushes() {
    for (const CategoryRow& row : kCategories) {
        for (engine::GameObject* object : _makeupSalonManager->UsedEntries(row.category)) {
            if (object == nullptr) {
                continue;
            }
            if (ColourEntry* entry = object->GetComponent<ColourEntry>()) {
                entry->SetUsedThis(false);
            }
        }
    }
}

const engine::FieldTable* TableButtonsManager::fields() const {
    using T = TableButtonsManager;
    // Built once and shared by all instances, which is why the checks take the object as a
    // parameter.
    static const engine::Fields<T> kFields =
        engine::Fields<T>("TableButtonsManager")
            .Ref("_makeupSalonManager", &T::_makeupSalonManager)
            .Ref("_soundManager", &T::_soundManager)
            .Optional("_categoryButtons", &T::_categoryButtons)
            .Where([](const T& t, engine::FieldCheck& c) {
                // Each category's button, with the clips its brushes slide by.
                for (const CategoryRow& row : kCategories) {
                    const engine::Animation* a =
                        engine::AnimationOf(c, row.buttonField, t._categoryButtons[row.category]);
                    for (const BrushRow& brush : kBrushes) {
                        if (brush.button == row.category && a != nullptr) {
                            const std::array clips{brush.upClip, brush.downClip};
                            engine::CheckClips(c, row.buttonField, *a, clips);
                        }
                    }
                }
            })
            .Optional("_palettes", &T::_palettes)
            .Where([](const T& t, engine::FieldCheck& c) {
                for (const CategoryRow& row : kCategories) {
                    // Only rows naming a palette field must have a palette; the other slots may be
                    // null, so DeselectElements tests each.
                    if (!row.paletteField.empty()) {
                        c.Ref(row.paletteField, t._palettes[row.category]);
                    }
                }
            })
            .Ref("_glossController", &T::_glossController)
            .Ref("_pickListButtonsScroll", &T::_pickListButtonsScroll)
            .Holds("_pickUpAnimation", &T::_pickUpAnimation, engine::HasDefaultClip())
            .Holds("_pickDownAnimation", &T::_pickDownAnimation, engine::HasDefaultClip())
            .ShowsEach([](const T& t, engine::FieldShow& out) {
                for (std::size_t i = 0; i < kBrushCount; ++i) {
                    // Flags and kBrushes share one index, so their orders must match.
                    out.Put(kBrushes[i].flagName, t._brushUp[i]);
                }
            });
    return &kFields;
}

}  // namespace game
