#pragma once

// A small scene for scripted runs: a main camera, injected input, a headless
// renderer that draws only when a picture is asked for, buttons on the
// canvas, and recorders of what the pointer did.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/headless/FrameStepper.h"
#include "platform/headless/HeadlessInput.h"
#include "platform/headless/HeadlessRenderer.h"
#include "platform/ui/UI.h"
#include "platform/world/Camera.h"
#include "platform/world/PointerArea.h"
#include "script/Script.h"
#include "script/ScriptPlayer.h"

namespace script_test {

// Follows the finger that drags its object (as the game's drag tools do) and
// keeps where it was in each frame of the drag.
class Follower : public engine::Behaviour {
  public:
    struct Sample {
        std::uint64_t frame;
        engine::Vec3 world;
    };
    void OnPointerDrag() override {
        const engine::Camera* cam = engine::Camera::main(scene());
        const engine::Vec2 p = engine().input().mousePosition();
        const engine::Vec3 world = cam->ScreenToWorldPoint({p.x, p.y, 10});
        transform().SetPosition({world.x, world.y, 0});
        samples.push_back({engine().time().frameCount(), transform().position()});
    }
    void OnPointerDragEnd(const engine::PointerEventData& data) override {
        endFrame = engine().time().frameCount();
        endAt = data.position;
    }
    std::vector<Sample> samples;
    std::optional<std::uint64_t> endFrame;
    engine::Vec2 endAt;
};

// What the game's own per-frame code sees of the pointer and the back key.
class PointerWatch : public engine::Behaviour {
  public:
    void Update() override {
        const engine::Input& in = engine().input();
        if (in.GetMouseButtonDown()) {
            ++downs;
            down = in.mousePosition();
        }
        if (in.GetMouseButtonUp()) {
            ++ups;
            up = in.mousePosition();
        }
        backs += in.GetBackKeyDown() ? 1 : 0;
    }
    int downs = 0, ups = 0, backs = 0;
    engine::Vec2 down, up;  // screen pixels
};

struct ScriptScene {
    engine::Engine engine;
    engine::headless::HeadlessInput input{engine};
    std::unique_ptr<engine::headless::HeadlessRenderer> renderer;
    engine::Scene* scene = nullptr;
    engine::Camera* camera = nullptr;
    PointerWatch* watch = nullptr;

    explicit ScriptScene(int width = engine::Screen::kCanvasWidth,
                         int height = engine::Screen::kCanvasHeight)
        : renderer(
              std::make_unique<engine::headless::HeadlessRenderer>(engine, width, height, false)) {
        engine.RegisterScene(0, "ScriptTest", [](engine::Scene&) {});
        engine.LoadScene(0);
        scene = engine.scene();
        engine::GameObject& cam = scene->CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.transform().SetLocalPosition({0, 0, -10});
        camera = &cam.AddComponent<engine::Camera>();
        camera->SetBackgroundColor({0, 0, 1, 1});
        watch = &scene->CreateObject("PointerWatch").AddComponent<PointerWatch>();
    }
    ~ScriptScene() {
        engine.UnloadScene();
        renderer.reset();
    }

    engine::GameObject& Object(const std::string& path) {
        engine::GameObject* parent = nullptr;
        std::string_view rest = path;
        for (auto slash = rest.find('/'); slash != std::string_view::npos; slash = rest.find('/')) {
            const std::string name(rest.substr(0, slash));
            engine::GameObject* found = nullptr;
            for (engine::GameObject* c : parent ? parent->children() : Roots()) {
                found = c->name() == name ? c : found;
            }
            parent = found != nullptr ? found : &scene->CreateObject(name, parent);
            rest.remove_prefix(slash + 1);
        }
        return scene->CreateObject(std::string(rest), parent);
    }

    // A button centred at a canvas point (origin bottom-left, as the engine
    // places UI), 100 x 100 pixels unless told.
    engine::Button& AddButton(const std::string& path, engine::Vec2 canvasCentre,
                              engine::Vec2 size = {100, 100}) {
        engine::GameObject& o = Object(path);
        o.transform().SetLocalPosition({canvasCentre.x, canvasCentre.y, 0});
        o.AddComponent<engine::UIRect>().SetSize(size);
        o.AddComponent<engine::Image>();
        return o.AddComponent<engine::Button>();
    }

    // A world object that the finger can grab, one world unit square.
    Follower& AddFollower(const std::string& name, engine::Vec2 world) {
        engine::GameObject& o = scene->CreateObject(name);
        o.transform().SetLocalPosition({world.x, world.y, 0});
        o.AddComponent<engine::PointerArea>();
        return o.AddComponent<Follower>();
    }

    // Parses and plays a script to its end; the player says how it went.
    std::unique_ptr<content::ScriptPlayer> Play(std::string_view text) {
        content::ScriptParse parse = content::ParseScript(text, "test.txt");
        EXPECT_TRUE(parse.ok()) << (parse.ok() ? "" : parse.errors.front());
        auto player = std::make_unique<content::ScriptPlayer>(
            engine, input, std::move(parse.script), ".test-tmp.");
        player->Play([this] { engine.RunFrame(engine::headless::FrameStepper::kStep); });
        return player;
    }

    std::uint64_t frame() { return engine.time().frameCount(); }

  private:
    std::vector<engine::GameObject*> Roots() const {
        std::vector<engine::GameObject*> out;
        for (const auto& o : scene->objects()) {
            if (o->parent() == nullptr) {
                out.push_back(o.get());
            }
        }
        return out;
    }
};

}  // namespace script_test
