#include "content/SceneValidator.h"

#include "salon/Edition.h"
#if SALON_ADS
#include "ads/AdsManager.h"
#endif
#include "content/SceneValidatorCheck.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/world/Camera.h"
#include "salon/MakeupSalonManager.h"
#include "sound/SoundManager.h"

namespace content {

namespace check {

void Checker::Fault(const engine::GameObject& object, std::string what) {
    out_.push_back({object.Path(), std::move(what)});
}

bool Checker::Ref(const engine::Component& owner, std::string_view cls, std::string_view field,
                  const void* value) {
    if (value == nullptr) {
        Fault(owner, cls, std::string(field) + " is not set");
        return false;
    }
    return true;
}

bool Checker::Count(const engine::Component& owner, std::string_view cls, std::string_view field,
                    std::size_t got, std::size_t want, bool atLeast) {
    if (got == want || (atLeast && got > want)) {
        return true;
    }
    Fault(owner, cls,
          std::string(field) + " has " + std::to_string(got) + " elements, " +
              (atLeast ? "at least " : "") + std::to_string(want) + " expected");
    return false;
}

void Checker::Clips(const engine::Component& owner, std::string_view cls, std::string_view field,
                    const engine::Animation* animation, std::span<const std::string_view> clips) {
    if (!Ref(owner, cls, field, animation)) {
        return;
    }
    for (std::string_view clip : clips) {
        if (!clip.empty() && !animation->HasClip(clip)) {
            Fault(owner, cls,
                  "clip \"" + std::string(clip) + "\" is missing on " + std::string(field) + " (" +
                      animation->gameObject().Path() + ")");
        }
    }
}

void Checker::DefaultClip(const engine::Component& owner, std::string_view cls,
                          std::string_view field, const engine::Animation* animation) {
    if (!Ref(owner, cls, field, animation)) {
        return;
    }
    if (animation->defaultClip().empty()) {
        Fault(owner, cls,
              std::string(field) + " (" + animation->gameObject().Path() + ") has no default clip");
    } else if (!animation->HasClip(animation->defaultClip())) {
        Fault(owner, cls,
              "default clip \"" + animation->defaultClip() + "\" is missing on " +
                  std::string(field) + " (" + animation->gameObject().Path() + ")");
    }
}

const engine::Animation* Checker::AnimationOn(const engine::Component& owner, std::string_view cls,
                                              std::string_view field,
                                              const engine::GameObject* object) {
    if (!Ref(owner, cls, field, object)) {
        return nullptr;
    }
    const auto* animation = object->GetComponent<engine::Animation>();
    if (animation == nullptr) {
        Fault(owner, cls,
              std::string(field) + " (" + object->Path() + ") carries no animation component");
    }
    return animation;
}

}  // namespace check

std::vector<SceneProblem> SceneValidator::Check(const engine::Scene& scene) {
    std::vector<SceneProblem> problems;
    check::Checker c(problems);
    for (const auto& object : scene.objects()) {
        for (const engine::Component* component : object->GetComponents<engine::Component>()) {
            check::CheckSalon(c, scene, *component);
            check::CheckPainting(c, scene, *component);
            check::CheckAccessories(c, scene, *component);
            check::CheckNavigation(c, scene, *component);
            check::CheckShell(c, scene, *component);
        }
    }
    // What is found by type at the moment of use.
    auto needs = [&](bool present, const char* what) {
        if (!present) {
            problems.push_back({scene.name(), std::string("the scene has no ") + what});
        }
    };
    needs(engine::Camera::main(scene) != nullptr, "main camera");
    if (scene.FindObjectOfType<game::MakeupSalonManager>() != nullptr) {
        needs(scene.FindObjectOfType<game::SoundManager>() != nullptr, "active SoundManager");
#if SALON_ADS
        needs(scene.FindObjectOfType<game::AdsManager>() != nullptr, "active AdsManager");
#endif
    }
    return problems;
}

std::vector<SceneProblem> CheckAtLoad(engine::Scene& scene) {
    std::vector<SceneProblem> problems = SceneValidator::Check(scene);
    if (problems.empty()) {
        return problems;
    }
    engine::Log& log = scene.engine().log();
    for (const SceneProblem& p : problems) {
        log.Warn("Scene check: " + p.Line());
    }
    log.Warn("Scene check: the scene \"" + scene.name() + "\" has " +
             std::to_string(problems.size()) + (problems.size() == 1 ? " fault" : " faults") +
             "; the game stops");
    // Nothing of a broken scene may run: its objects go before the first frame.
    for (const auto& object : scene.objects()) {
        if (object->parent() == nullptr) {
            scene.Destroy(*object);
        }
    }
    scene.engine().Quit();
    return problems;
}

}  // namespace content
