#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/FrameSystem.h"
#include "platform/core/GameTime.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Scene.h"
#include "platform/core/Services.h"

namespace engine {

// Builds a scene's objects, the way a scene editor file would hold them.
using SceneBuilder = std::function<void(Scene&)>;
// The same as parts that run one after another, in order: a scene built
// ahead (Engine::BuildAhead) runs a few of them a frame.
using SceneParts = std::vector<std::function<void()>>;
using StagedSceneBuilder = std::function<SceneParts(Scene&)>;

// One running game: the log, game time, services, frame systems, the scene
// registry and the current scene. No globals: two engines can run side by side.
class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Log& log() { return log_; }
    GameTime& time() { return time_; }
    Services& services() { return services_; }
    Input& input() { return input_; }
    Screen& screen() { return screen_; }
    const Screen& screen() const { return screen_; }
    const std::shared_ptr<MainThreadQueue>& mainThread() const { return mainThread_; }

    // Systems run in the order they were added. A system must be removed
    // (its destructor usually does it) before it is destroyed.
    void AddSystem(FrameSystem& system) { systems_.push_back(&system); }
    void RemoveSystem(FrameSystem& system) { std::erase(systems_, &system); }

    void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
    void RegisterScene(int buildIndex, std::string name, StagedSceneBuilder builder);
    // Begins building the scene with this build index out of sight, while
    // the current one runs on: at the end of each frame (but the current
    // scene's first, which is its own) its next parts run until the frame
    // has taken `budget` seconds of `clock`; a frame that took them on its
    // own builds nothing, unless the scene is awaited (a load of it asked
    // for): then at least one part a frame. A LoadScene of that index then takes the scene built
    // ahead, once it is whole, instead of building it again; until then the current scene keeps
    // running. A load of another scene drops it. Once whole, the log tells how it went: "Scene Game
    // built ahead in 9 frames: 812.4 ms of work, its longest part 190.3 ms".
    void BuildAhead(int buildIndex, double budget, std::function<double()> clock);
    bool buildingAhead() const { return ahead_ && ahead_->next < ahead_->parts.size(); }
    // Loads the scene with this build index at the end of the current frame
    // (at once between frames). An unknown index is logged and ignored.
    void LoadScene(int buildIndex);
    Scene* scene() { return scene_.get(); }
    // Destroys the current scene now (between frames): the program's way
    // down, while the services the scene may call are still alive.
    void UnloadScene();

    // Ends the run loop after the current frame.
    void Quit() { quit_ = true; }
    bool quitRequested() const { return quit_; }
    // Takes a quit back: a page, which cannot close, plays again after its goodbye screen.
    void ClearQuit() { quit_ = false; }

    // Runs one whole frame with this real-time delta, in this order:
    //  0. results handed back by other threads (awaited operations resume)
    //  1. input: pointer state, UI clicks, drag notifications (systems)
    //  2. Start() of behaviours not started yet
    //  3. Update() of active, enabled behaviours, in creation order
    //  4. due delayed calls and routines waiting on time or the next frame
    //  5. LateUpdate()
    //  6. animation clips and particles advance (systems)
    //  7. render (systems)
    //  8. routines waiting for the end of the frame
    //  9. objects destroyed during the frame are removed
    // 10. a scene load asked for during the frame takes effect
    void RunFrame(double realDelta);
    bool inFrame() const { return inFrame_; }

    std::uint64_t NextId() { return ++ids_; }

  private:
    void ApplyPendingLoad();
    void DestroyScene();
    void BuildAheadPart(double frameBegan);

    Log log_;
    GameTime time_;
    Services services_;
    Input input_;
    Screen screen_;
    std::shared_ptr<MainThreadQueue> mainThread_ = std::make_shared<MainThreadQueue>();
    std::vector<FrameSystem*> systems_;
    struct SceneEntry {
        std::string name;
        StagedSceneBuilder builder;
    };
    struct AheadBuild {
        int buildIndex = 0;
        std::unique_ptr<Scene> scene;
        SceneParts parts;
        std::size_t next = 0;  // the next part to run
        double budget = 0;
        std::function<double()> clock;
        // For the log line once it is whole.
        int frames = 0;
        double work = 0;
        double longestPart = 0;
    };
    std::map<int, SceneEntry> registry_;
    std::unique_ptr<Scene> scene_;
    std::optional<int> pendingLoad_;
    std::optional<AheadBuild> ahead_;
    std::uint64_t ids_ = 0;
    bool quit_ = false;
    bool inFrame_ = false;
};

}  // namespace engine
