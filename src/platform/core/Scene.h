#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/RoutineScheduler.h"

namespace engine {

class Behaviour;
class Engine;

// A scene's list of the components of one type, seen as T*: a view of the
// scene's own list (walk it before the scene changes, or copy it).
template <class T>
class TypedComponents {
  public:
    class iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = T* const*;
        using reference = T*;

        iterator() = default;
        explicit iterator(std::vector<Component*>::const_iterator at) : at_(at) {}
        T* operator*() const { return static_cast<T*>(*at_); }
        iterator& operator++() {
            ++at_;
            return *this;
        }
        iterator operator++(int) {
            iterator before = *this;
            ++at_;
            return before;
        }
        bool operator==(const iterator&) const = default;

      private:
        std::vector<Component*>::const_iterator at_;
    };

    explicit TypedComponents(const std::vector<Component*>& list) : list_(&list) {}
    iterator begin() const { return iterator(list_->begin()); }
    iterator end() const { return iterator(list_->end()); }
    std::size_t size() const { return list_->size(); }
    bool empty() const { return list_->empty(); }

  private:
    const std::vector<Component*>* list_;
};

// A loaded scene: owns its objects and templates, runs the behaviour passes of
// the frame (Engine::RunFrame shows the whole order) and owns the delayed
// calls and routines of its behaviours.
class Scene {
  public:
    Scene(Engine& engine, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    Engine& engine() const { return engine_; }
    RoutineScheduler& scheduler() { return scheduler_; }

    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // A template ("prefab"): kept outside the object list, so no pass, query
    // or renderer sees it. Children created under it are part of it.
    GameObject& CreateTemplate(std::string name);
    // Copies an object or template, with its children and components, into
    // the scene; the copy is active. References held by the copied components
    // are copied as they are.
    GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
    // The object and its children stay reachable until the end of the frame.
    void Destroy(GameObject& object);

    // Active, not destroyed objects only (never templates).
    template <class T>
    T* FindObjectOfType() const {
        for (const auto& obj : objects_) {
            if (IsFindable(*obj)) {
                if (T* c = obj->GetComponent<T>()) {
                    return c;
                }
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (const auto& obj : objects_) {
            if (IsFindable(*obj)) {
                for (T* c : obj->GetComponents<T>()) {
                    out.push_back(c);
                }
            }
        }
        return out;
    }
    // A per-scene cache behind the game's "instance" accessors: the first
    // active T found by type, kept until its object is destroyed, then found
    // again. Null if there is none.
    template <class T>
    T* FindCached() {
        auto it = cache_.find(typeid(T));
        if (it != cache_.end()) {
            return static_cast<T*>(it->second);
        }
        T* found = FindObjectOfType<T>();
        if (found != nullptr) {
            cache_[typeid(T)] = found;
        }
        return found;
    }

    // By name, path ("Canvas/Panel/Button") or path suffix ("Panel/Button"),
    // active or not; the first in creation order. For scripts, tests and tools.
    GameObject* FindObject(std::string_view pathOrName) const;
    // Every not destroyed object, active or not, that the same name, path or
    // path suffix names, in creation order: a script tells "no such object"
    // and "which one?" apart with it.
    std::vector<GameObject*> FindObjects(std::string_view pathOrName) const;

    // Every live component of exactly this type, in creation order, including
    // those of inactive objects. For engine systems that visit one kind each
    // frame without a type scan.
    template <class T>
    TypedComponents<T> ComponentsOfType() const {
        return TypedComponents<T>(ComponentsOfType(typeid(T)));
    }
    const std::vector<Component*>& ComponentsOfType(std::type_index type) const {
        static const std::vector<Component*> kNone;
        auto it = byType_.find(type);
        return it == byType_.end() ? kNone : it->second;
    }

    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    bool live() const { return live_; }

    // Frame steps, in the order Engine::RunFrame calls them.
    void GoLive();
    void StartPending();
    void UpdateAll();
    void LateUpdateAll();
    void FlushDestroyed();

  private:
    friend class GameObject;
    friend class Behaviour;
    static bool IsFindable(const GameObject& obj) {
        return !obj.destroyed() && obj.activeInHierarchy();
    }
    void Register(Component& component, std::type_index type);
    void RefreshEnableState(Behaviour& behaviour);
    void RefreshEnableStateTree(GameObject& object);
    void CopyInto(const GameObject& from, GameObject& to);
    void MarkDestroyed(GameObject& object);
    template <class Fn>
    void ForEachRunnable(Fn&& fn);

    Engine& engine_;
    std::string name_;
    int buildIndex_;
    RoutineScheduler scheduler_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<std::unique_ptr<GameObject>> templates_;
    std::vector<Behaviour*> behaviours_;
    std::unordered_map<std::type_index, std::vector<Component*>> byType_;
    std::vector<GameObject*> pendingDestroy_;
    std::unordered_map<std::type_index, Component*> cache_;
    bool live_ = false;
    bool tearingDown_ = false;
};

}  // namespace engine
