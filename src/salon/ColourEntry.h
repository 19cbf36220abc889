#pragma once

#include "salon/LockableItem.h"

namespace game {

// What the colour entries of the six painted palettes share: the state behind
// one colour button that the paint layers read every frame.
//
//  - is-changing: this colour is the one being painted now (at most one entry
//    of a palette, and only after a tap);
//  - used: this colour has been painted since the last removal, so its layer
//    keeps running and another colour painted over it hides it under the brush;
//  - the video lock, copied once at start from the look's accessory swapper
//    when the entry has one.
//
// Each palette's entry class (BlushNumber...) only names these: its property
// names and its lock-source field. Code that serves all six (the palette and
// removal families) may use the family names IsChangingThis()/UsedThis().
// All flags start as the scene sets them (false in a plain scene).
class ColourEntry : public LockableItem {
  public:
    // Copies the lock of the lock source, if set. Later changes of that item's
    // lock do not reach the entry.
    void Start() override;

    bool IsChangingThis() const { return _isChangingThis; }
    void SetIsChangingThis(bool on) { _isChangingThis = on; }
    bool UsedThis() const { return _usedThis; }
    void SetUsedThis(bool on) { _usedThis = on; }

  protected:
    // The entry's scene field naming the lockable item it copies its lock
    // from; null when the scene leaves it empty.
    virtual const LockableItem* LockSource() const = 0;

  private:
    bool _isChangingThis = false;
    bool _usedThis = false;
};

}  // namespace game
