/*
 * Gathers the faults of a scene into one list and, at load, refuses to run a scene that has any.
 * Check walks the components and lets each declared field table add to the list, then looks for
 * the objects that are found by type. CheckAtLoad acts on that list: it logs, destroys the scene's
 * objects and asks the engine to quit.
 */
#include "content/SceneValidator.h"

#include "salon/Edition.h"
#if SALON_ADS
#include "ads/AdsManager.h"
#endif
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/world/Camera.h"
#include "salon/MakeupSalonManager.h"
#include "sound/SoundManager.h"

namespace content {

std::vector<SceneProblem> SceneValidator::Check(const engine::Scene& scene) {
    std::vector<SceneProblem> problems;
    for (const auto& object : scene.objects()) {
        for (const engine::Component* component : object->GetComponents<engine::Component>()) {
            // A component without a field table declares no needs and is passed over.
            if (const engine::FieldTable* fields = component->fields()) {
                engine::FieldCheck check(*component, fields->ClassName(*component), problems);
                fields->Check(*component, check);
            }
        }
    }
    // What is found by type at the moment of use.
    auto needs = [&](bool present, const char* what) {
        // There is no object to blame for something absent, so the fault carries the scene's name
        // instead of a path.
        if (!present) {
            problems.push_back({scene.name(), std::string("the scene has no ") + what});
        }
    };
    needs(engine::Camera::main(scene) != nullptr, "main camera");
    // The sound manager is demanded only beside a salon manager, so a scene such as the intro
    // passes with just a camera.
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
        // Only the roots are destroyed here, which relies on children going with their parent.
        if (object->parent() == nullptr) {
            scene.Destroy(*object);
        }
    }
    scene.engine().Quit();
    return problems;
}

}  // namespace content
