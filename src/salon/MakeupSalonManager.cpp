/*
 * Tracks which category is changing, at most one at a time, switches the shade objects off, and
 * declares the scene fields with their checks. The checks and the displayed flags loop over the
 * rows of kCategories, so field names, tags and flags come from there and not from this code.
 */
#include "salon/MakeupSalonManager.h"

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/ui/AnimationFields.h"
#include "platform/world/BoxCollider2D.h"
#include "salon/ColourEntry.h"

namespace game {

// Switching on replaces the category before it. Switching off counts only for the current one:
// after A on, B on, A off, B is still changing, so a late end of A cannot cancel B.
void MakeupSalonManager::SetIsChanging(Category category, bool on) {
    if (on) {
        changing_ = category;
    } else if (changing_ == category) {
        changing_.reset();
    }
}

// Empty slots in the list are skipped.
void MakeupSalonManager::NoElementsSelected() {
    for (engine::GameObject* shade : _shadeObject) {
        if (shade != nullptr) {
            shade->SetActive(false);
        }
    }
}

// Built once, on the first call, and shared by all instances; the lambdas therefore take the
// instance to check as a parameter.
const engine::FieldTable* MakeupSalonManager::fields() const {
    using T = MakeupSalonManager;
    static const engine::Fields<T> kFields =
        engine::Fields<T>("MakeupSalonManager")
            .Optional("_pickButtons", &T::_pickButtons)
            .Optional("_regionColliders", &T::_regionColliders)
            .Where([](const T& s, engine::FieldCheck& c) {
                for (const CategoryRow& row : kCategories) {
                    // An empty field name marks a row that has no panel to check.
                    if (row.panelField.empty()) {
                        continue;
                    }
                    const engine::GameObject* panel = s._pickButtons[row.category];
                    if (!row.playsPanelClip) {
                        // Panels that play a clip need more than a reference: their default clip
                        // is checked too, but only if AnimationOf returned an animation.
                        c.Ref(row.panelField, panel);
                    } else if (const engine::Animation* a =
                                   engine::AnimationOf(c, row.panelField, panel)) {
                        engine::CheckDefaultClip(c, row.panelField, *a);
                    }
                }
                // The painted regions: tagged with the name their layers look for.
                for (const CategoryRow& row : kCategories) {
                    const engine::BoxCollider2D* region = s._regionColliders[row.category];
                    // The order matters: the tag is read through `region` only after Ref has
                    // returned true.
                    if (!row.regionField.empty() && c.Ref(row.regionField, region) &&
                        region->tag() != row.regionTag) {
                        c.FaultAt(region->gameObject(),
                                  "the face region " + std::string(row.regionField) +
                                      " is tagged \"" + region->tag() + "\", \"" +
                                      std::string(row.regionTag) + "\" expected");
                    }
                }
            })
            .List("_shadeObject", &T::_shadeObject)
            .Where([](const T& s, engine::FieldCheck& c) {
                for (const CategoryRow& row : kCategories) {
                    if (!row.usedField.empty()) {
                        c.AllCarry<ColourEntry>(row.usedField, s.UsedEntries(row.category),
                                                "colour entry");
                    }
                }
            })
            .ShowsEach([](const T& m, engine::FieldShow& out) {
                for (const CategoryRow& row : kCategories) {
                    out.Put(row.changingFlag, m.IsChanging(row.category));
                }
            })
            .Shows("StoneTutorial", &T::StoneTutorial);
    return &kFields;
}

}  // namespace game
