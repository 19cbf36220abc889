/*
 * Copies a colour entry's starting lock and describes its fields, with flag names from its
 * category's row.
 */
#include "salon/ColourEntry.h"

#include "platform/core/Fields.h"

namespace game {

void ColourEntry::Start() {
    if (_lockSource != nullptr) {
        // Overwrites any lock value set before Start.
        SetVideoLocked(_lockSource->VideoLocked());
    }
}

const engine::FieldTable* ColourEntry::fields() const {
    using T = ColourEntry;
    // One static table serves every category, so names that differ by row come from the entry
    // passed in.
    static const engine::Fields<T> kFields =
        engine::Fields<T>([](const T& e) { return e.ClassName(); })
            .ShowsEach([](const T& e, engine::FieldShow& out) {
                out.Put(e.Row().changingThisFlag, e.IsChangingThis());
                out.Put(e.Row().usedThisFlag, e.UsedThis());
            })
            .Base(LockableItem::Declared())
            .Optional("_lockSource", &T::_lockSource);
    return &kFields;
}

}  // namespace game
