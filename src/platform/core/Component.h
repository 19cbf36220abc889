#pragma once

namespace engine {

class FieldTable;
class GameObject;
class Scene;
class Transform;

// Anything attached to a game object. Copying a component (when a template is
// copied into the scene) copies its settings, never its attachment.
class Component {
  public:
    Component() = default;
    Component(const Component& other) : enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    Scene& scene() const;

    bool enabled() const { return enabled_; }
    virtual void SetEnabled(bool enabled) { enabled_ = enabled; }

    // Active in the hierarchy and enabled.
    bool isActiveAndEnabled() const;

    // Its scene fields and shown values (platform/core/Fields.h), or null
    // for a component that declares none.
    virtual const FieldTable* fields() const { return nullptr; }

  private:
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
};

}  // namespace engine
