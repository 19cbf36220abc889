#include "painting/BrushTool.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/world/Camera.h"
#include "platform/world/ParticleSystem.h"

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
        return;
    }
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

}  // namespace game
