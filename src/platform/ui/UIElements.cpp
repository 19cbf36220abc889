/*
 * Gathers a scene's live UI components into one element per object, sorted back to front, and
 * finds which element takes a pointer press. CollectUIElements first makes an element for each
 * live UIRect, then attaches images, texts and buttons through an index from object to position.
 * UIHitTest walks the resulting list from its end, so it relies on that order.
 */
#include "platform/ui/UIElements.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/UI.h"

namespace engine {

namespace {

bool Live(const Component& c) {
    return !c.gameObject().destroyed() && c.isActiveAndEnabled();
}

// Visits the live components of exactly type T, keyed by their object.
template <class T>
void Attach(const Scene& scene, std::unordered_map<const GameObject*, std::size_t>& index,
            std::vector<UIElement>& out, T* UIElement::*slot) {
    for (T* c : scene.ComponentsOfType<T>()) {
        auto it = index.find(&c->gameObject());
        // A component whose object has no live UIRect is skipped. If an object has two of a type,
        // the first in the scene's list is kept.
        if (it != index.end() && out[it->second].*slot == nullptr) {
            out[it->second].*slot = c;
        }
    }
}

}  // namespace

GameObject& UIElement::object() const {
    return rect->gameObject();
}

bool UIElement::blocksPointer() const {
    return (image != nullptr && image->enabled() && image->raycastTarget()) ||
           (button != nullptr && button->enabled());
}

std::vector<UIElement> CollectUIElements(const Scene& scene) {
    std::vector<UIElement> out;
    std::unordered_map<const GameObject*, std::size_t> index;
    for (UIRect* c : scene.ComponentsOfType<UIRect>()) {
        if (Live(*c) && !index.contains(&c->gameObject())) {
            index.emplace(&c->gameObject(), out.size());
            out.push_back(UIElement{c});
        }
    }
    Attach<Image>(scene, index, out, &UIElement::image);
    Attach<Text>(scene, index, out, &UIElement::text);
    Attach<Button>(scene, index, out, &UIElement::button);

    // The sorting order set on the element, else on its nearest parent element.
    for (UIElement& e : out) {
        // Starts at the element itself. A label with no order of its own inside a panel set to 5
        // gets 5; with no order set anywhere up the chain it stays 0.
        for (const GameObject* o = &e.object(); o != nullptr; o = o->parent()) {
            auto it = index.find(o);
            if (it != index.end() && out[it->second].rect->overridesSorting()) {
                e.sortingOrder = out[it->second].rect->sortingOrder();
                break;
            }
        }
    }
    // Sorting comes last because it moves the elements, after which the positions in `index` no
    // longer hold. Stability keeps the collected order among equals.
    std::stable_sort(out.begin(), out.end(), [](const UIElement& a, const UIElement& b) {
        return a.sortingOrder < b.sortingOrder;
    });
    return out;
}

const UIElement* UIHitTest(const std::vector<UIElement>& elements, const Screen& screen,
                           Vec2 screenPoint) {
    // What is slid out of view beside the canvas cannot be touched through
    // the bars.
    if (!screen.OnCanvas(screenPoint)) {
        return nullptr;
    }
    const Vec2 p = screen.ScreenToCanvas(screenPoint);
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (!it->blocksPointer()) {
            continue;
        }
        const Rect r = it->rect->CanvasRect();
        if (p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height) {
            // Points into the caller's vector, so it is good only while that vector lives
            // unchanged.
            return &*it;
        }
    }
    return nullptr;
}

Button* ButtonOf(const GameObject& object) {
    for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
        if (auto* b = o->GetComponent<Button>()) {
            return b;
        }
    }
    return nullptr;
}

}  // namespace engine
