#include "platform/core/Engine.h"

namespace engine {

Engine::Engine() = default;

Engine::~Engine() {
    DestroyScene();
}

void Engine::UnloadScene() {
    pendingLoad_.reset();
    DestroyScene();
}

void Engine::DestroyScene() {
    if (scene_) {
        for (FrameSystem* s : systems_) {
            s->SceneUnloading(*scene_);
        }
        scene_.reset();
    }
}

void Engine::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
    registry_[buildIndex] = SceneEntry{std::move(name), std::move(builder)};
}

void Engine::LoadScene(int buildIndex) {
    if (!registry_.contains(buildIndex)) {
        log_.Warn("Scene " + std::to_string(buildIndex) + " is not in the build");
        return;
    }
    pendingLoad_ = buildIndex;
    if (!inFrame_) {
        ApplyPendingLoad();
    }
}

void Engine::ApplyPendingLoad() {
    if (!pendingLoad_) {
        return;
    }
    const int index = *pendingLoad_;
    pendingLoad_.reset();
    DestroyScene();
    const SceneEntry& entry = registry_.at(index);
    scene_ = std::make_unique<Scene>(*this, entry.name, index);
    entry.builder(*scene_);
    // A new scene is a new picture: its decorations get their time too.
    time_.Wake();
}

void Engine::RunFrame(double realDelta) {
    time_.BeginFrame(realDelta);
    if (!scene_) {
        return;
    }
    inFrame_ = true;
    Scene& scene = *scene_;
    scene.GoLive();

    MainThreadQueue::Batch handedBack = mainThread_->Take();
    for (std::uint64_t id : handedBack.resumes) {
        scene.scheduler().Resume(id);
    }
    for (auto& task : handedBack.tasks) {
        task();
    }

    for (FrameSystem* s : systems_) {
        s->Input(scene);
    }
    scene.StartPending();
    scene.UpdateAll();
    scene.scheduler().RunDue();
    scene.LateUpdateAll();
    const float dt = static_cast<float>(time_.deltaTime());
    for (FrameSystem* s : systems_) {
        s->Animate(scene, dt);
    }
    for (FrameSystem* s : systems_) {
        s->Render(scene);
    }
    scene.scheduler().RunEndOfFrame();
    scene.FlushDestroyed();
    inFrame_ = false;
    ApplyPendingLoad();
}

}  // namespace engine
