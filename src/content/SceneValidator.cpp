#include "content/SceneValidator.h"

#include "platform/Engine.h"
#include "platform/Scene.h"

namespace content {

std::vector<SceneProblem> SceneValidator::Check(const engine::Scene& /*scene*/) {
    return {};
}

std::vector<SceneProblem> CheckAtLoad(engine::Scene& scene) {
    std::vector<SceneProblem> problems = SceneValidator::Check(scene);
    if (problems.empty()) {
        return problems;
    }
    engine::Log& log = scene.engine().log();
    for (const SceneProblem& p : problems) {
        log.Write("Scene check: " + p.Line());
    }
    log.Write("Scene check: the scene \"" + scene.name() + "\" has " +
              std::to_string(problems.size()) + " faults; the game stops");
    for (const auto& object : scene.objects()) {
        if (object->parent() == nullptr) {
            scene.Destroy(*object);
        }
    }
    scene.engine().Quit();
    return problems;
}

}  // namespace content
