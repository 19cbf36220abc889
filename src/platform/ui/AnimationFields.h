#pragma once

// The animation kinds of a declared field (platform/core/Fields.h): the
// field's animation component, or the one on its object, holds the clips
// its behaviour plays by name, or a default clip that exists.
//   Fields<T>(...).Holds("_openMenuAnimation", &T::_openMenuAnimation,
//                        engine::HasClips(T::kMenuBarClips))

#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/ui/Animation.h"

namespace engine {

// The animation a field gives: itself, or the one on its object (a fault
// when there is none). Null after a fault.
const Animation* AnimationOf(FieldCheck& c, std::string_view field, const Animation* animation);
const Animation* AnimationOf(FieldCheck& c, std::string_view field, const GameObject* object);
// A component's object's animation (a button that slides, a brush that wiggles).
template <class C>
requires(std::is_base_of_v<Component, C> &&
         !std::is_base_of_v<Animation, C>) const Animation* AnimationOf(FieldCheck& c,
                                                                        std::string_view field,
                                                                        const C* component) {
    return c.Ref(field, component) ? AnimationOf(c, field, &component->gameObject()) : nullptr;
}

// Every clip named (empty names skipped) exists on `animation` (set).
void CheckClips(FieldCheck& c, std::string_view field, const Animation& animation,
                std::span<const std::string_view> clips);
void CheckClips(FieldCheck& c, std::string_view field, const Animation& animation,
                const std::vector<std::string>& clips);
// The animation has a default clip, and it exists.
void CheckDefaultClip(FieldCheck& c, std::string_view field, const Animation& animation);

// The kinds, for Fields<T>::Holds. The clip names are constants.
template <class Names>
auto HasClips(const Names& names) {
    std::vector<std::string_view> clips(std::begin(names), std::end(names));
    return [clips](FieldCheck& c, std::string_view field, const auto& value, const auto&) {
        if (const Animation* a = AnimationOf(c, field, value)) {
            CheckClips(c, field, *a, clips);
        }
    };
}
inline auto HasClip(std::string_view clip) {
    return [clip](FieldCheck& c, std::string_view field, const auto& value, const auto&) {
        if (const Animation* a = AnimationOf(c, field, value)) {
            CheckClips(c, field, *a, std::span<const std::string_view>(&clip, 1));
        }
    };
}
// Clips that follow from the behaviour: `clips(owner)` gives their names.
template <class ClipsOf>
auto HasClipsOf(ClipsOf clips) {
    return [clips](FieldCheck& c, std::string_view field, const auto& value, const auto& owner) {
        if (const Animation* a = AnimationOf(c, field, value)) {
            CheckClips(c, field, *a, clips(owner));
        }
    };
}
inline auto HasDefaultClip() {
    return [](FieldCheck& c, std::string_view field, const auto& value, const auto&) {
        if (const Animation* a = AnimationOf(c, field, value)) {
            CheckDefaultClip(c, field, *a);
        }
    };
}

}  // namespace engine
