#include "painting/MovingBrush.h"

#include "platform/core/Fields.h"
#include "platform/ui/Animation.h"
#include "platform/ui/AnimationFields.h"

namespace game {

void MovingBrush::WhileDragged() {
    // Started once and kept, not restarted every drag frame: a restart would
    // hold the clip at its first instant.
    if (_eyes != nullptr && !_eyes->IsPlaying("ClosedEyesAnimation")) {
        _eyes->Play("ClosedEyesAnimation");
    }
}

void MovingBrush::WhenReleased() {
    if (_eyes != nullptr) {
        _eyes->Play("Blink");
    }
}

const engine::FieldTable* MovingBrush::fields() const {
    using T = MovingBrush;
    static const engine::Fields<T> kFields =
        engine::Fields<T>("MovingBrush")
            .Base(BrushTool::Declared())
            .Optional("_eyes", &T::_eyes)
            .Where([](const T& brush, engine::FieldCheck& c) {
                if (brush._eyes != nullptr) {
                    static constexpr std::string_view kEyes[] = {"ClosedEyesAnimation", "Blink"};
                    engine::CheckClips(c, "_eyes", *brush._eyes, kEyes);
                }
            });
    return &kFields;
}

}  // namespace game
