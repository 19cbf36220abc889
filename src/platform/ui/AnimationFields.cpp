/*
 * Reports faults in fields that give an animation, through the FieldCheck each function is handed.
 * AnimationOf turns an animation or an object into the component, with null for none, and the
 * checks then ask that component for its clips. Each missing name becomes its own fault, since the
 * loop runs on after one.
 */
#include "platform/ui/AnimationFields.h"

namespace engine {

const Animation* AnimationOf(FieldCheck& c, std::string_view field, const Animation* animation) {
    return c.Ref(field, animation) ? animation : nullptr;
}

const Animation* AnimationOf(FieldCheck& c, std::string_view field, const GameObject* object) {
    return c.On<Animation>(field, object, "animation component");
}

void CheckClips(FieldCheck& c, std::string_view field, const Animation& animation,
                std::span<const std::string_view> clips) {
    for (std::string_view clip : clips) {
        if (!clip.empty() && !animation.HasClip(clip)) {
            c.Fault("clip \"" + std::string(clip) + "\" is missing on " + std::string(field) +
                    " (" + animation.gameObject().Path() + ")");
        }
    }
}

void CheckClips(FieldCheck& c, std::string_view field, const Animation& animation,
                const std::vector<std::string>& clips) {
    const std::vector<std::string_view> views(clips.begin(), clips.end());
    // The views have a different element type, so this picks the span overload above; they point
    // into the caller's strings, which outlive the call.
    CheckClips(c, field, animation, views);
}

void CheckDefaultClip(FieldCheck& c, std::string_view field, const Animation& animation) {
    const std::string at = std::string(field) + " (" + animation.gameObject().Path() + ")";
    if (animation.defaultClip().empty()) {
        c.Fault(at + " has no default clip");
    } else if (!animation.HasClip(animation.defaultClip())) {
        c.Fault("default clip \"" + animation.defaultClip() + "\" is missing on " + at);
    }
}

}  // namespace engine
