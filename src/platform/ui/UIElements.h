#pragma once

#include <vector>

#include "platform/core/Input.h"
#include "platform/core/Math.h"
#include "platform/core/Rect.h"

namespace engine {

class Button;
class GameObject;
class Image;
class Scene;
class Text;
class UIRect;

// One UI element of a frame: an active object with a UIRect, and the parts of
// it that draw or take the pointer (null when absent).
struct UIElement {
    UIRect* rect = nullptr;
    Image* image = nullptr;
    Text* text = nullptr;
    Button* button = nullptr;
    int sortingOrder = 0;  // after inheriting from parent elements

    GameObject& object() const;
    // Takes the pointer: an enabled Image that is a raycast target, or an
    // enabled Button.
    bool blocksPointer() const;
};

// The scene's active UI elements in drawing order, back to front: by sorting
// order, then by creation order. Shared by the renderer and the pointer, so
// what is seen on top is what takes a press.
std::vector<UIElement> CollectUIElements(const Scene& scene);

// The topmost element under a screen point that takes the pointer, or null
// (always null off the canvas, in the bars).
const UIElement* UIHitTest(const std::vector<UIElement>& elements, const Screen& screen,
                           Vec2 screenPoint);

// The Button a press on this object belongs to: its own, or its nearest
// parent's (a label or icon inside a button); null if none.
Button* ButtonOf(const GameObject& object);

}  // namespace engine
