/*
 * Keeps the object tree and its components in step with the scene. Parent and child links are
 * updated together, and changes to activity or parentage on non-template objects make the scene
 * refresh the whole subtree.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    // Walks up to the root, so one inactive ancestor is enough to make the result false.
    for (const GameObject* o = this; o != nullptr; o = o->parent_) {
        if (!o->activeSelf_) {
            return false;
        }
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    if (!isTemplate_) {
        scene_->RefreshEnableStateTree(*this);
    }
}

void GameObject::SetParent(GameObject* parent) {
    // Detaching first keeps the object in one child list at most; setting the same parent again
    // moves it to the end.
    DetachFromParent();
    parent_ = parent;
    if (parent_ != nullptr) {
        parent_->children_.push_back(this);
    }
    if (!isTemplate_) {
        scene_->RefreshEnableStateTree(*this);
    }
}

void GameObject::DetachFromParent() {
    if (parent_ != nullptr) {
        std::erase(parent_->children_, this);
        parent_ = nullptr;
    }
}

GameObject* GameObject::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    // Sibling names may repeat. For "Panel/Button", if the first Panel has no Button, the search
    // goes on to the next Panel.
    for (GameObject* child : children_) {
        if (child->name_ == head) {
            if (slash == std::string_view::npos) {
                return child;
            }
            if (GameObject* found = child->Find(path.substr(slash + 1))) {
                return found;
            }
        }
    }
    return nullptr;
}

std::string GameObject::Path() const {
    return parent_ != nullptr ? parent_->Path() + "/" + name_ : name_;
}

void GameObject::Attach(std::unique_ptr<Component> component, std::type_index type, Cloner cloner) {
    Component& ref = *component;
    // The back pointer is set before registration, so the scene receives a component that already
    // knows its object. The reference stays valid after the move because only the owning pointer
    // moves.
    ref.gameObject_ = this;
    components_.push_back(Slot{std::move(component), type, cloner});
    if (!isTemplate_) {
        scene_->Register(ref, type);
    }
}

// Component members that need the full GameObject type.
Transform& Component::transform() const {
    return gameObject_->transform();
}
Scene& Component::scene() const {
    return gameObject_->scene();
}
bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_->activeInHierarchy();
}

}  // namespace engine
