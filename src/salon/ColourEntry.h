#pragma once

#include "salon/Categories.h"
#include "salon/LockableItem.h"

namespace game {

// The colour entry of a painted palette: the state behind one colour button
// that the paint layers read every frame. One class serves the six palettes;
// its category's colour row names it and its flags (BlushNumber with
// IsChangingThisBlush and UsedThisBlush...).
//
//  - is-changing-this: this colour is the one being painted now (at most one
//    entry of a palette, and only after a tap);
//  - used-this: this colour has been painted since the last removal, so its
//    layer keeps running and another colour painted over it hides it under
//    the brush;
//  - the video lock, copied once at start from the look's accessory swapper
//    when the entry has one.
//
// A scene sets: the two flags and VideoLocked through their setters,
// `_statusItem`, `_type` and `_lockSource` directly. All flags start false.
class ColourEntry : public LockableItem,
                    public DrivenByRow<ColourRow, ColoursOf, &ColourRow::entryClass> {
  public:
    // Its scene fields, what each must hold, and what a dump shows.
    const engine::FieldTable* fields() const override;
    explicit ColourEntry(Category category) : DrivenByRow(category) {}

    // Copies the lock of the lock source, if set. Later changes of that item's
    // lock do not reach the entry.
    void Start() override;

    bool IsChangingThis() const { return isChangingThis_; }
    void SetIsChangingThis(bool on) { isChangingThis_ = on; }
    bool UsedThis() const { return usedThis_; }
    void SetUsedThis(bool on) { usedThis_ = on; }

    // The lockable item the entry copies its lock from: the look's accessory
    // swapper on the same object; may be empty.
    LockableItem* _lockSource = nullptr;

  private:
    bool isChangingThis_ = false;
    bool usedThis_ = false;
};

}  // namespace game
