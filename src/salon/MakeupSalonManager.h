#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"
#include "salon/Categories.h"

namespace engine {
class BoxCollider2D;
class GameObject;
}  // namespace engine

namespace game {

// The salon's shared state: which category the player is changing, the pick
// list of each category, the face regions that are painted, the colour
// entries of the six palettes, the selection shades of the accessory items
// and whether the sparkle tutorial has been shown. The category table writes
// it; the paint layers, palettes, accessories and pick-list paging read it.
//
// How a scene sets it: the category being changed, the used-entry lists and
// StoneTutorial through their setters; every other field directly (they are
// the values a scene editor would hold). Nothing here is stored between runs.
// The exit and rate panels on its object are the shell's (ExitAndRatePanels).
class MakeupSalonManager : public engine::Behaviour {
  public:
    // Its scene fields, what each must hold, and what a dump shows.
    const engine::FieldTable* fields() const override;

    // Hides every selection shade of `_shadeObject`, from index 0 on. The
    // accessory items call it before they show their own shade.
    void NoElementsSelected();

    // The category being changed: at most one, none while no category is
    // picked. The table's tap sets it; its row's changing flag is the name
    // the dump shows it under.
    bool IsChanging(Category category) const { return changing_ == category; }
    std::optional<Category> Changing() const { return changing_; }
    // Sets or clears one category's flag: setting one clears any other,
    // clearing one that is not set changes nothing.
    void SetIsChanging(Category category, bool on);
    void StopChanging() { changing_.reset(); }

    // The used-entry list of a painted category: element k carries the
    // colour entry of palette button k + 1. Empty for the others.
    using EntryList = std::vector<engine::GameObject*>;
    const EntryList& UsedEntries(Category category) const { return usedEntries_[category]; }
    void SetUsedEntries(Category category, EntryList list) {
        usedEntries_[category] = std::move(list);
    }

    // True once the sparkle tutorial has been shown in this run.
    bool StoneTutorial() const { return stoneTutorial_; }
    void SetStoneTutorial(bool shown) { stoneTutorial_ = shown; }

    // The pick-list panel of each category that has one (gloss has none: the
    // table arms its brush directly).
    PerCategory<engine::GameObject*> _pickButtons{};

    // The face regions of the painted categories that have their own; each
    // is tagged with its row's region tag and bounds the area its paint
    // layers are drawn over. The glitter eyeliner is laid on the eyeliner's.
    PerCategory<engine::BoxCollider2D*> _regionColliders{};

    // The selection shades of the accessory items.
    std::vector<engine::GameObject*> _shadeObject;

  private:
    std::optional<Category> changing_;
    PerCategory<EntryList> usedEntries_;

    bool stoneTutorial_ = false;
};

}  // namespace game
