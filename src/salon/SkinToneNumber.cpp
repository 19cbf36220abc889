/*
 * Names the one field that a tone entry shows in a dump, through a table built on first use.
 */
#include "salon/SkinToneNumber.h"

#include "platform/core/Fields.h"

namespace game {

const engine::FieldTable* SkinToneNumber::fields() const {
    using T = SkinToneNumber;
    static const engine::Fields<T> kFields =
        engine::Fields<T>("SkinToneNumber")
            .Shows("IsChangingThisSkintone", &T::IsChangingThisSkintone);
    return &kFields;
}

}  // namespace game
