#include "platform/input/InputSystem.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/ui/UI.h"
#include "platform/ui/UIElements.h"
#include "platform/world/BoxCollider2D.h"
#include "platform/world/Camera.h"
#include "platform/world/PointerArea.h"
#include "platform/world/PointerCover.h"

namespace engine {

namespace {

template <class T>
bool Contains(const Scene& scene, const T* c) {
    const auto list = scene.ComponentsOfType<T>();
    return std::find(list.begin(), list.end(), c) != list.end();
}

bool Clickable(const Button& b) {
    return !b.gameObject().destroyed() && b.isActiveAndEnabled() && b.interactable();
}

}  // namespace

InputSystem::InputSystem(Engine& engine) : engine_(engine) {
    engine_.AddSystem(*this);
}

InputSystem::~InputSystem() {
    engine_.RemoveSystem(*this);
}

GameObject* InputSystem::dragged() const {
    const Scene* scene = engine_.scene();
    return dragArea_ != nullptr && scene != nullptr && DragAlive(*scene) ? &dragArea_->gameObject()
                                                                         : nullptr;
}

void InputSystem::Input(Scene& scene) {
    engine::Input& input = engine_.input();
    // Any input, or a finger held still, wakes a resting game before this
    // frame updates: the answer is drawn in this very frame.
    if (queue_.ApplyFrame(input) || input.GetMouseButton()) {
        engine_.time().Wake();
    }
    if (!input.GetMouseButton() && !input.GetMouseButtonUp()) {
        gestureCaptured_ = false;  // the last gesture is over
    }
    if (input.GetMouseButtonDown()) {
        gestureCaptured_ = PointerCover::AnyIn(scene);
        Press(scene, input.mousePosition());
    }
    if (dragArea_ != nullptr && !DragAlive(scene)) {
        dragArea_ = nullptr;  // its object was destroyed
        dragBehaviours_.clear();
    }
    if (input.GetMouseButton() && !gestureCaptured_ && PointerCover::AnyIn(scene)) {
        // A cover came up under a held finger: the gesture is the cover's
        // now, and what was dragged goes back as if let go.
        gestureCaptured_ = true;
        EndDrag(input.mousePosition());
    }
    if (dragArea_ != nullptr && input.GetMouseButton()) {
        // A behaviour may end the drag's object: the list stays valid until
        // the end of the frame, and each one is checked as it comes.
        const std::vector<Behaviour*> targets = dragBehaviours_;
        for (Behaviour* b : targets) {
            if (!b->gameObject().destroyed() && b->isActiveAndEnabled()) {
                b->OnPointerDrag();
            }
        }
    }
    if (pressedButton_ != nullptr && !Contains(scene, pressedButton_)) {
        pressedButton_ = nullptr;  // destroyed while held
    }
    if (input.GetMouseButtonUp()) {
        Release(scene, input.mousePosition());
    }
    if (input.GetBackKeyDown()) {
        BackToTopCover(scene, input);
    }
    // After the clicks: a release that opened a cover is the cover's too.
    input.SetPointerCaptured(gestureCaptured_ || PointerCover::AnyIn(scene));
}

void InputSystem::BackToTopCover(Scene& scene, engine::Input& input) {
    // The topmost cover is the last one drawn.
    const PointerCover* top = nullptr;
    for (const UIElement& element : CollectUIElements(scene)) {
        const auto* cover = element.object().GetComponent<PointerCover>();
        if (cover != nullptr && cover->isActiveAndEnabled()) {
            top = cover;
        }
    }
    if (top == nullptr) {
        return;  // nothing covers the game: the key is the game's
    }
    input.TakeBackKey();
    Button* back = top->backButton();
    if (back != nullptr && Contains(scene, back) && Clickable(*back)) {
        back->Click();
    }
}

void InputSystem::SetPressed(const Scene& scene, Button* button) {
    if (pressedButton_ != nullptr && Contains(scene, pressedButton_)) {
        pressedButton_->SetPressed(false);
    }
    pressedButton_ = button;
    if (button != nullptr) {
        button->SetPressed(true);
    }
}

void InputSystem::Press(Scene& scene, Vec2 point) {
    SetPressed(scene, nullptr);
    dragArea_ = nullptr;
    dragBehaviours_.clear();

    const std::vector<UIElement> ui = CollectUIElements(scene);
    if (const UIElement* hit = UIHitTest(ui, engine_.screen(), point)) {
        Button* b = ButtonOf(hit->object());
        SetPressed(scene, b != nullptr && Clickable(*b) ? b : nullptr);
        return;
    }

    const Camera* cam = Camera::main(scene);
    if (gestureCaptured_ || cam == nullptr || !engine_.screen().OnCanvas(point)) {
        return;  // nothing under a cover is dragged
    }
    const Vec2 world = cam->ScreenToWorldPoint({point.x, point.y, 0}).xy();
    PointerArea* best = nullptr;
    float bestZ = 0;
    for (PointerArea* area : scene.ComponentsOfType<PointerArea>()) {
        if (area->gameObject().destroyed() || !area->isActiveAndEnabled() ||
            !area->bounds().Contains(world)) {
            continue;
        }
        // Nearest the camera wins; on a tie the later one (drawn over it).
        const float z = area->transform().position().z;
        if (best == nullptr || z <= bestZ) {
            best = area;
            bestZ = z;
        }
    }
    if (best != nullptr) {
        dragArea_ = best;
        dragBehaviours_ = best->gameObject().GetComponents<Behaviour>();
    }
}

void InputSystem::Release(Scene& scene, Vec2 point) {
    if (pressedButton_ != nullptr) {
        Button* pressed = pressedButton_;
        SetPressed(scene, nullptr);
        if (Contains(scene, pressed) && Clickable(*pressed)) {
            const std::vector<UIElement> ui = CollectUIElements(scene);
            const UIElement* hit = UIHitTest(ui, engine_.screen(), point);
            if (hit != nullptr && ButtonOf(hit->object()) == pressed) {
                pressed->Click();
            }
        }
    }
    EndDrag(point);
}

void InputSystem::EndDrag(Vec2 point) {
    if (dragArea_ == nullptr) {
        return;
    }
    const PointerEventData data{point, engine_.input().pressPosition()};
    const std::vector<Behaviour*> targets = std::move(dragBehaviours_);
    dragArea_ = nullptr;
    dragBehaviours_.clear();
    for (Behaviour* b : targets) {
        if (!b->gameObject().destroyed() && b->isActiveAndEnabled()) {
            b->OnPointerDragEnd(data);
        }
    }
}

bool InputSystem::DragAlive(const Scene& scene) const {
    // The area's object may have been destroyed and freed since the press;
    // the scene's list of live areas says whether the pointer is still good.
    return Contains(scene, dragArea_) && !dragArea_->gameObject().destroyed();
}

void InputSystem::SceneUnloading(Scene&) {
    gestureCaptured_ = false;
    pressedButton_ = nullptr;
    dragArea_ = nullptr;
    dragBehaviours_.clear();
}

std::optional<Vec2> InputSystem::ScreenPointOf(const GameObject& object) {
    const Screen& screen = object.scene().engine().screen();
    if (const auto* rect = object.GetComponent<UIRect>()) {
        const Rect r = rect->CanvasRect();
        return screen.CanvasToScreen({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    }
    const Camera* cam = Camera::main(object.scene());
    if (cam == nullptr) {
        return std::nullopt;
    }
    Vec3 world = object.transform().position();
    if (const auto* area = object.GetComponent<PointerArea>()) {
        const Vec2 c = area->bounds().center();
        world = {c.x, c.y, world.z};
    } else if (const auto* box = object.GetComponent<BoxCollider2D>()) {
        const Vec2 c = box->bounds().center();
        world = {c.x, c.y, world.z};
    }
    return cam->WorldToScreenPoint(world).xy();
}

}  // namespace engine
