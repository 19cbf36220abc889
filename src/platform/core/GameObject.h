#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace engine {

class Behaviour;

// A scene object: a name, an active flag, a place in the hierarchy, a
// transform and its components. Owned by its scene; parents and children are
// plain pointers into that scene.
class GameObject {
  public:
    GameObject(Scene& scene, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // The object's tag ("Blush", "MainCamera"...); colliders report it.
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    bool activeSelf() const { return activeSelf_; }
    // Active itself and every parent active: hiding a parent hides its children.
    bool activeInHierarchy() const;
    void SetActive(bool active);

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    // Re-parents, keeping the local values (as a scene editor would set them).
    void SetParent(GameObject* parent);
    // A descendant by its path of names, "Panel/Button"; null if none.
    GameObject* Find(std::string_view path) const;
    // Names from the root down, "Canvas/Panel/Button".
    std::string Path() const;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    bool isTemplate() const { return isTemplate_; }
    bool destroyed() const { return destroyed_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Cloner cloner = nullptr;
        if constexpr (std::is_copy_constructible_v<T>) {
            cloner = [](const Component& c) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(c));
            };
        }
        Attach(std::move(owned), typeid(T), cloner);
        return ref;
    }

    // The first component of type T (or derived from it); null if none.
    template <class T>
    T* GetComponent() const {
        for (const auto& slot : components_) {
            if (auto* c = dynamic_cast<T*>(slot.component.get())) {
                return c;
            }
        }
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren() const {
        if (T* c = GetComponent<T>()) {
            return c;
        }
        for (GameObject* child : children_) {
            if (T* c = child->GetComponentInChildren<T>()) {
                return c;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& slot : components_) {
            if (auto* c = dynamic_cast<T*>(slot.component.get())) {
                out.push_back(c);
            }
        }
        return out;
    }

  private:
    friend class Scene;
    using Cloner = std::unique_ptr<Component> (*)(const Component&);
    struct Slot {
        std::unique_ptr<Component> component;
        std::type_index type;
        Cloner cloner;
    };

    void Attach(std::unique_ptr<Component> component, std::type_index type, Cloner cloner);
    void NotifyActivation(bool nowActive);
    void DetachFromParent();

    Scene* scene_;
    std::string name_;
    std::string tag_;
    bool activeSelf_ = true;
    bool isTemplate_ = false;
    bool destroyed_ = false;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    Transform transform_;
    std::vector<Slot> components_;
};

}  // namespace engine
