/*
 * Runs the game a frame at a time and swaps scenes at frame boundaries. LoadScene only records the
 * wanted index in pendingLoad_; ApplyPendingLoad makes the swap, at once between frames or else as
 * RunFrame's last step. BuildAhead prepares a second scene in ahead_, whose parts BuildAheadPart
 * runs at the end of frames until the scene is whole and can be moved into scene_.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {

std::string Milliseconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f ms", seconds * 1000.0);
    return text;
}

}  // namespace

Engine::Engine() = default;

Engine::~Engine() {
    ahead_.reset();
    // Goes through DestroyScene because plain member destruction would not tell the systems that
    // the scene is going.
    DestroyScene();
}

void Engine::UnloadScene() {
    pendingLoad_.reset();
    ahead_.reset();
    DestroyScene();
}

void Engine::DestroyScene() {
    if (scene_) {
        for (FrameSystem* s : systems_) {
            // The systems are told while the scene is still whole, so they can still reach its
            // objects.
            s->SceneUnloading(*scene_);
        }
        scene_.reset();
    }
}

void Engine::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
    // One part: the whole build.
    StagedSceneBuilder staged = [builder = std::move(builder)](Scene& scene) -> SceneParts {
        // The part holds the scene by reference and must not outlive it. Moving the owning
        // unique_ptr later is harmless, as the Scene itself stays at its address.
        return {[&scene, builder] { builder(scene); }};
    };
    RegisterScene(buildIndex, std::move(name), std::move(staged));
}

void Engine::RegisterScene(int buildIndex, std::string name, StagedSceneBuilder builder) {
    registry_[buildIndex] = SceneEntry{std::move(name), std::move(builder)};
}

void Engine::BuildAhead(int buildIndex, double budget, std::function<double()> clock) {
    const auto entry = registry_.find(buildIndex);
    if (entry == registry_.end()) {
        log_.Warn("Scene " + std::to_string(buildIndex) + " is not in the build");
        return;
    }
    // Replaces an earlier build ahead, finished or not.
    AheadBuild& ahead = ahead_.emplace();
    ahead.buildIndex = buildIndex;
    ahead.scene = std::make_unique<Scene>(*this, entry->second.name, buildIndex);
    ahead.parts = entry->second.builder(*ahead.scene);
    ahead.budget = budget;
    ahead.clock = std::move(clock);
}

void Engine::BuildAheadPart(double frameBegan) {
    if (!buildingAhead()) {
        return;
    }
    AheadBuild& ahead = *ahead_;
    const double began = ahead.clock();
    // A frame that took its budget on its own builds nothing, unless the
    // scene is awaited: then at least one part a frame.
    if (began - frameBegan >= ahead.budget && pendingLoad_ != ahead.buildIndex) {
        return;
    }
    double now = began;
    // The budget is checked only between parts, so the last one may overrun it. With a budget of
    // 10 ms, a frame already at 3 ms and parts of 4 ms, two parts run (7, then 11 ms) and the loop
    // stops.
    do {
        const double partBegan = now;
        ahead.parts[ahead.next++]();
        now = ahead.clock();
        ahead.longestPart = std::max(ahead.longestPart, now - partBegan);
    } while (ahead.next < ahead.parts.size() && now - frameBegan < ahead.budget);
    ++ahead.frames;
    ahead.work += now - began;
    if (!buildingAhead()) {
        log_.Write("Scene " + ahead.scene->name() + " built ahead in " +
                   std::to_string(ahead.frames) + " frames: " + Milliseconds(ahead.work) +
                   " of work, its longest part " + Milliseconds(ahead.longestPart));
    }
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
    if (ahead_ && ahead_->buildIndex == index) {
        if (buildingAhead()) {
            // pendingLoad_ stays set, so the swap is tried again after each frame, and
            // BuildAheadPart sees that the scene is awaited.
            return;  // the current scene runs on until it is whole
        }
        pendingLoad_.reset();
        DestroyScene();
        scene_ = std::move(ahead_->scene);
        ahead_.reset();
        time_.Wake();
        return;
    }
    pendingLoad_.reset();
    ahead_.reset();
    DestroyScene();
    const SceneEntry& entry = registry_.at(index);
    // scene_ is set before the builder runs, so scene() already returns the new scene to the
    // building code; with a scene built ahead it still returns the old one.
    scene_ = std::make_unique<Scene>(*this, entry.name, index);
    for (const auto& part : entry.builder(*scene_)) {
        part();
    }
    // A new scene is a new picture: its decorations get their time too.
    time_.Wake();
}

void Engine::RunFrame(double realDelta) {
    time_.BeginFrame(realDelta);
    if (!scene_) {
        return;
    }
    inFrame_ = true;
    // With no build ahead there is no clock to read. If one begins during this frame, its time
    // counts from 0, so a clock already past the budget leaves the first part to a later frame,
    // unless the scene is awaited.
    const double frameBegan = ahead_ ? ahead_->clock() : 0;
    Scene& scene = *scene_;
    // A scene's first frame (its behaviours' starts, its first drawing) is
    // its own: nothing is built ahead in it.
    const bool firstFrame = !scene.live();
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
    if (!firstFrame) {
        BuildAheadPart(frameBegan);
    }
    // Must stay last, since it may destroy the Scene that the local reference names.
    ApplyPendingLoad();
}

}  // namespace engine
