/*
 * Turns the drag notifications of a paint tool into two things the paint layers read each frame:
 * where the tool is and whether it is in use. Both change only while the tool is armed. A drag on
 * a disarmed tool goes to the answer path instead, which starts a pulse on a pick list that Update
 * then plays out over the following frames. The field declaration at the end checks the scene
 * set-up that the dragging and the painting rely on.
 */
#include "painting/BrushTool.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Animation.h"
#include "platform/world/Camera.h"
#include "platform/world/ParticleSystem.h"
#include "platform/world/PointerArea.h"
#include "platform/world/SpriteRenderer.h"
#include "salon/MakeupSalonManager.h"
#include "sound/SoundManager.h"

namespace game {

bool FollowPointer(engine::Component& tool, float distance) {
    const engine::Camera* camera = engine::Camera::main(tool.scene());
    if (camera == nullptr) {
        return false;
    }
    const engine::Vec2 pointer = tool.scene().engine().input().mousePosition();
    tool.transform().SetPosition(camera->ScreenToWorldPoint({pointer.x, pointer.y, distance}));
    return true;
}

void BrushTool::OnPointerDrag() {
    if (!_activateBrush) {
        // Drag notifications come once per frame, so without this flag the wiggle and the sound
        // would start over on each frame of the same drag.
        if (!answered_) {
            answered_ = true;
            CannotPaintYet();
        }
        return;
    }
    // The result is ignored: without a main camera the tool stays where it is but still counts as
    // in use.
    FollowPointer(*this, _distance);
    _isUsingBrush = true;
    // The effect plays through the whole drag: started once, not restarted on
    // every frame (a restart would emit a fresh burst each frame).
    if (_particleSystem != nullptr && !_particleSystem->isEmitting()) {
        _particleSystem->Play();
    }
    WhileDragged();
}

void BrushTool::OnPointerDragEnd(const engine::PointerEventData& /*data*/) {
    // Cleared before the armed check, so the next drag can be answered whichever state this one
    // ended in.
    answered_ = false;
    if (!_activateBrush) {
        return;
    }
    _isUsingBrush = false;
    transform().SetLocalPosition(_originalPosition);
    WhenReleased();
    if (_particleSystem != nullptr) {
        _particleSystem->Stop();
    }
}

void BrushTool::CannotPaintYet() {
    if (auto* animation = gameObject().GetComponent<engine::Animation>()) {
        animation->Play(kCannotPaintClip);
    }
    if (_soundManager != nullptr) {
        _soundManager->PlayButtonsSound("SideButtons", true);
    }
    if (_makeupSalonManager == nullptr) {
        return;
    }
    const std::optional<Category> changing = _makeupSalonManager->Changing();
    engine::GameObject* list = changing ? _makeupSalonManager->_pickButtons[*changing] : nullptr;
    // No category may be changing, its entry may be null, or its list may be hidden; in each case
    // there is nothing to pulse.
    if (list != nullptr && list->activeInHierarchy()) {
        // The rest scale is read only when the pulse moves to another list. Reading it again from
        // a list in mid-swell would take the swollen size as its own, and repeated drags would
        // make it grow for good. A list left in mid-swell gets its scale back first.
        if (pulsing_ != &list->transform()) {
            if (pulsing_ != nullptr) {
                pulsing_->SetLocalScale(pulseRest_);
            }
            pulsing_ = &list->transform();
            pulseRest_ = pulsing_->localScale();
        }
        pulseLeft_ = kPulseSeconds;
    }
}

void BrushTool::Update() {
    if (pulsing_ == nullptr || pulseLeft_ <= 0) {
        return;
    }
    pulseLeft_ -= static_cast<float>(engine().time().deltaTime());
    // Two swells, growing the list by a tenth at most.
    const float t = std::max(pulseLeft_, 0.0f) / kPulseSeconds;
    // t runs from 1 down to 0, so the sine covers one full turn and its absolute value gives two
    // humps. With 0.375 s left, t is 0.75, the sine is -1 and the list stands at 1.1 times its
    // scale; with 0.25 s left it is back at about 1.
    const float grow = 1 + 0.1f * std::abs(std::sin(t * 2 * std::numbers::pi_v<float>));
    pulsing_->SetLocalScale({pulseRest_.x * grow, pulseRest_.y * grow, pulseRest_.z});
    if (pulseLeft_ <= 0) {
        // Ends on the stored scale itself, free of rounding, and forgets the list so that the next
        // pulse reads its scale afresh.
        pulsing_->SetLocalScale(pulseRest_);
        pulsing_ = nullptr;
    }
}

void BrushTool::SetActivateBrush(bool on) {
    _activateBrush = on;
    // Arming alone shows no dab; that takes a call to ShowTipColour.
    if (!on && _tipColour != nullptr) {
        _tipColour->gameObject().SetActive(false);
    }
}

void BrushTool::ShowTipColour(engine::Color colour) {
    if (_tipColour == nullptr) {
        return;
    }
    _tipColour->SetColor(colour);
    _tipColour->gameObject().SetActive(true);
}

const engine::Fields<BrushTool>& BrushTool::Declared() {
    using T = BrushTool;
    static const engine::Fields<T> kFields =
        engine::Fields<T>()
            .Where([](const T& tool, engine::FieldCheck& c) {
                if (tool.gameObject().GetComponent<engine::PointerArea>() == nullptr) {
                    c.Fault("has no pointer area: it cannot be dragged");
                }
                // Blush and skin-tone layers paint at the tool's local position,
                // the others at its world position: they agree only under an
                // unmoved parent.
                for (const engine::GameObject* p = tool.gameObject().parent(); p != nullptr;
                     p = p->parent()) {
                    const engine::Transform& t = p->transform();
                    const engine::Vec3 at = t.localPosition(), s = t.localScale();
                    // Depth is left out of the check because the layers use only x and y of either
                    // position.
                    if (at.x != 0 || at.y != 0 || t.localRotation() != 0 || s.x != 1 || s.y != 1) {
                        c.Fault(
                            "its parent " + p->Path() +
                            " is moved, turned or scaled: local and world positions would differ");
                        // One fault per tool is enough, naming the nearest parent that is off.
                        break;
                    }
                }
            })
            .Optional("_particleSystem", &T::_particleSystem)
            .Optional("_tipColour", &T::_tipColour)
            .Optional("_soundManager", &T::_soundManager)
            .Optional("_makeupSalonManager", &T::_makeupSalonManager)
            .Shows("ActivateBrush", &T::ActivateBrush)
            .Shows("IsUsingBrush", &T::IsUsingBrush);
    return kFields;
}

}  // namespace game
