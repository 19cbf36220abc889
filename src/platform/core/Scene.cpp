/*
 * Builds the scene's object tree, tells behaviours when they become enabled or disabled, and
 * drives their per-frame passes. Objects are owned by the object and template lists, while parent
 * links, the behaviour list and the type index hold plain pointers into them. Enable notifications
 * go through one comparison of the wanted state with the last one announced, so registration,
 * going live and copying can each ask for a refresh. Destruction has two stages: marking hides an
 * object from lookups and passes, and the flush later sends the final callbacks and frees it.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"

namespace engine {

// The scheduler refers to the engine's clock and asks the engine for ids through the lambda, so
// the engine must outlive the scene.
Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(engine),
      name_(std::move(name)),
      buildIndex_(buildIndex),
      scheduler_(engine.time(), engine.mainThread(), [&engine] { return engine.NextId(); }) {}

// Delayed calls and routines of all behaviours are dropped before the first OnDestroy runs. A
// behaviour that was neither started nor enabled gets no OnDestroy.
Scene::~Scene() {
    tearingDown_ = true;
    for (Behaviour* b : behaviours_) {
        scheduler_.DropOwner(b);
    }
    for (Behaviour* b : behaviours_) {
        if (b->started_ || b->enableNotified_) {
            b->OnDestroy();
        }
    }
}

// The returned reference stays valid when the lists grow, because they hold owning pointers and
// not the objects themselves.
GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *obj;
    ref.isTemplate_ = parent != nullptr && parent->isTemplate_;
    (ref.isTemplate_ ? templates_ : objects_).push_back(std::move(obj));
    if (parent != nullptr) {
        ref.parent_ = parent;
        parent->children_.push_back(&ref);
    }
    return ref;
}

GameObject& Scene::CreateTemplate(std::string name) {
    auto obj = std::make_unique<GameObject>(*this, std::move(name));
    obj->isTemplate_ = true;
    templates_.push_back(std::move(obj));
    return *templates_.back();
}

GameObject& Scene::Instantiate(const GameObject& original, GameObject* parent) {
    // A template parent is ignored, so the copy becomes a root object of the scene instead of
    // joining the template.
    GameObject& copy =
        CreateObject(original.name(), parent != nullptr && !parent->isTemplate_ ? parent : nullptr);
    // OnEnable of the copy's behaviours waits until the whole copy exists.
    const bool wasLive = live_;
    live_ = false;
    CopyInto(original, copy);
    // Only the root is forced active; copied children keep the active flags of their originals.
    copy.activeSelf_ = true;
    // Restores the earlier value instead of setting true, so a copy made before the scene goes
    // live stays silent until GoLive.
    live_ = wasLive;
    RefreshEnableStateTree(copy);
    return copy;
}

void Scene::CopyInto(const GameObject& from, GameObject& to) {
    to.activeSelf_ = from.activeSelf_;
    to.tag_ = from.tag_;
    to.transform_.SetLocalPosition(from.transform_.localPosition());
    to.transform_.SetLocalRotation(from.transform_.localRotation());
    to.transform_.SetLocalScale(from.transform_.localScale());
    for (const auto& slot : from.components_) {
        if (slot.cloner == nullptr) {
            engine_.log().Warn("Instantiate: a component of " + from.name() + " cannot be copied");
            continue;
        }
        to.Attach(slot.cloner(*slot.component), slot.type, slot.cloner);
    }
    for (const GameObject* child : from.children_) {
        CopyInto(*child, CreateObject(child->name(), &to));
    }
}

void Scene::Destroy(GameObject& object) {
    if (object.destroyed_ || object.isTemplate_) {
        return;
    }
    MarkDestroyed(object);
}

void Scene::MarkDestroyed(GameObject& object) {
    object.destroyed_ = true;
    pendingDestroy_.push_back(&object);
    for (GameObject* child : object.children_) {
        // A child destroyed earlier is already queued along with its subtree; skipping it keeps
        // each object in the queue once.
        if (!child->destroyed_) {
            MarkDestroyed(*child);
        }
    }
}

namespace {

// The whole path, or its last names after a '/'.
bool PathEndsWith(const std::string& full, std::string_view path) {
    // For "Canvas/Panel/Button" and "Panel/Button" the lengths are 19 and 12, so index 6 must be
    // '/', which it is. "anel/Button" fails, as index 7 is 'P'. The size check keeps the
    // subtraction from wrapping.
    return full == path || (full.size() > path.size() && full.ends_with(path) &&
                            full[full.size() - path.size() - 1] == '/');
}

}  // namespace

// An exact name anywhere wins over a path match, even one created earlier. Paths are built only in
// the second pass, and only when the query has a '/'.
GameObject* Scene::FindObject(std::string_view path) const {
    for (const auto& obj : objects_) {
        if (obj->destroyed_) {
            continue;
        }
        if (obj->name_ == path) {
            return obj.get();
        }
    }
    for (const auto& obj : objects_) {
        if (obj->destroyed_ || path.find('/') == std::string_view::npos) {
            continue;
        }
        if (PathEndsWith(obj->Path(), path)) {
            return obj.get();
        }
    }
    return nullptr;
}

std::vector<GameObject*> Scene::FindObjects(std::string_view path) const {
    std::vector<GameObject*> out;
    // Without this, an empty query would match objects whose name is empty.
    if (path.empty()) {
        return out;
    }
    for (const auto& obj : objects_) {
        if (!obj->destroyed_ && (obj->name_ == path || PathEndsWith(obj->Path(), path))) {
            out.push_back(obj.get());
        }
    }
    return out;
}

void Scene::Register(Component& component, std::type_index type) {
    byType_[type].push_back(&component);
    if (auto* b = dynamic_cast<Behaviour*>(&component)) {
        behaviours_.push_back(b);
        // Runs after both lists are filled, since in a live scene this may call OnEnable at once,
        // and that code can already look the component up.
        RefreshEnableState(*b);
    }
}

void Scene::RefreshEnableState(Behaviour& b) {
    const bool wanted =
        live_ && !tearingDown_ && !b.gameObject().destroyed() && b.isActiveAndEnabled();
    if (wanted && !b.enableNotified_) {
        // The flag changes before the callback, so a refresh triggered from inside OnEnable does
        // not announce it twice.
        b.enableNotified_ = true;
        b.OnEnable();
    } else if (!wanted && b.enableNotified_) {
        b.enableNotified_ = false;
        b.OnDisable();
    }
}

void Scene::RefreshEnableStateTree(GameObject& object) {
    for (Behaviour* b : object.GetComponents<Behaviour>()) {
        RefreshEnableState(*b);
    }
    // Walks a copy, because OnEnable or OnDisable may change the child list.
    const std::vector<GameObject*> children = object.children_;
    for (GameObject* child : children) {
        RefreshEnableStateTree(*child);
    }
}

void Scene::GoLive() {
    if (live_) {
        return;
    }
    live_ = true;
    // Behaviours registered during this loop already got their OnEnable from Register, as live_ is
    // set by then.
    const std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
        RefreshEnableState(*behaviours_[i]);
    }
}

// Visits the behaviours that existed when the pass began; those created
// during the pass wait for the next frame.
template <class Fn>
void Scene::ForEachRunnable(Fn&& fn) {
    // Indexing survives a reallocation when a callback adds behaviours. With 3 at the start and
    // one added by the second, the list holds 4 but the pass stops after 3.
    const std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (!b->gameObject().destroyed() && b->isActiveAndEnabled()) {
            fn(*b);
        }
    }
}

void Scene::StartPending() {
    ForEachRunnable([](Behaviour& b) {
        if (!b.started_) {
            b.started_ = true;
            b.Start();
        }
    });
}

void Scene::UpdateAll() {
    ForEachRunnable([](Behaviour& b) {
        // A behaviour that becomes active after StartPending has passed it is skipped here until
        // its Start has run.
        if (b.started_) {
            b.Update();
        }
    });
}

void Scene::LateUpdateAll() {
    ForEachRunnable([](Behaviour& b) {
        if (b.started_) {
            b.LateUpdate();
        }
    });
}

void Scene::FlushDestroyed() {
    // OnDestroy may destroy more objects: go on until nothing is pending.
    while (!pendingDestroy_.empty()) {
        const std::vector<GameObject*> batch = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (GameObject* obj : batch) {
            for (Behaviour* b : obj->GetComponents<Behaviour>()) {
                // Read before the refresh, which clears enableNotified_; otherwise a behaviour
                // enabled but never started would miss its OnDestroy.
                const bool wasAwake = b->started_ || b->enableNotified_;
                RefreshEnableState(*b);
                if (wasAwake) {
                    b->OnDestroy();
                }
                scheduler_.DropOwner(b);
            }
        }
        // The test goes through the component to its object, so the cache and lists must be pruned
        // before the objects are freed.
        const auto gone = [](const Component* c) { return c->gameObject().destroyed(); };
        std::erase_if(cache_, [&](const auto& entry) { return gone(entry.second); });
        std::erase_if(behaviours_, gone);
        for (auto& [type, list] : byType_) {
            std::erase_if(list, gone);
        }
        for (GameObject* obj : batch) {
            obj->DetachFromParent();
        }
        std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
    }
}

}  // namespace engine
