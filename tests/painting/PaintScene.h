#pragma once

// A small painting scene for tests and the benchmark: a main camera, the
// salon state, the brush and the lipstick, face regions and paint layers over
// generated region images.

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <type_traits>

#include "painting/MovingBrush.h"
#include "painting/MovingLipstick.h"
#include "painting/PaintLayer.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/headless/FrameStepper.h"
#include "platform/world/BoxCollider2D.h"
#include "platform/world/Camera.h"
#include "platform/world/PointerArea.h"
#include "platform/world/Sprite.h"
#include "platform/world/SpriteRenderer.h"
#include "platform/world/Texture.h"
#include "salon/ColourEntry.h"
#include "salon/MakeupSalonManager.h"
#include "salon/SkinToneNumber.h"

namespace painting_test {

// The tests' region: a 64 x 32 image over a 2 x 1 region centred on the
// origin, 32 pixels per world unit on both axes, so a pixel's world point maps
// back to it exactly.
constexpr int kW = 64;
constexpr int kH = 32;
inline engine::Vec2 AtPixel(float x, float y) {
    return {-1.0f + x / 32.0f, -0.5f + y / 32.0f};
}

// A region image: random colour, and an alpha that is mostly opaque with some
// partly and fully transparent pixels, so that revealing and hiding differ.
inline std::shared_ptr<engine::Texture> RegionImage(int w, int h, unsigned seed) {
    auto tex = engine::Texture::Create(w, h);
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> channel(0, 255);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int pick = channel(rng);
            const auto a = static_cast<std::uint8_t>(pick < 40 ? 0 : pick < 80 ? pick : 255);
            tex->SetPixel32(
                x, y,
                {static_cast<std::uint8_t>(channel(rng)), static_cast<std::uint8_t>(channel(rng)),
                 static_cast<std::uint8_t>(channel(rng)), a});
        }
    }
    return tex;
}

struct PaintScene {
    engine::Engine engine;
    engine::headless::FrameStepper stepper{engine};
    engine::Scene* scene = nullptr;
    engine::Camera* camera = nullptr;
    game::MakeupSalonManager* salon = nullptr;
    game::MovingBrush* brush = nullptr;
    game::MovingLipstick* lipstick = nullptr;

    PaintScene() {
        engine.RegisterScene(0, "Paint", [](engine::Scene&) {});
        engine.LoadScene(0);
        scene = engine.scene();
        engine::GameObject& cam = scene->CreateObject("MainCamera");
        cam.SetTag("MainCamera");
        cam.transform().SetLocalPosition({0, 0, -10});
        camera = &cam.AddComponent<engine::Camera>();
        salon = &scene->CreateObject("MakeupSalonManager").AddComponent<game::MakeupSalonManager>();
        brush = &Tool<game::MovingBrush>("MovingBrush");
        lipstick = &Tool<game::MovingLipstick>("MovingLipstick");
    }

    template <class T>
    T& Tool(const std::string& name) {
        engine::GameObject& o = scene->CreateObject(name);
        o.AddComponent<engine::PointerArea>().SetSize({0.5f, 0.5f});
        return o.AddComponent<T>();
    }

    engine::BoxCollider2D& Region(const std::string& tag, engine::Vec2 center, engine::Vec2 size) {
        engine::GameObject& o = scene->CreateObject(tag + "Region");
        o.SetTag(tag);
        o.transform().SetLocalPosition({center.x, center.y, 0});
        auto& box = o.AddComponent<engine::BoxCollider2D>();
        box.SetSize(size);
        return box;
    }

    // A paint layer object: a sprite renderer showing the region image, and
    // the layer with its brush size and tool (and salon state when it has
    // one). The colour entry is the caller's to set.
    game::PaintLayer& AddLayer(game::Category category, const std::string& name,
                               std::shared_ptr<engine::Texture> image, int brushSize) {
        engine::GameObject& o = scene->CreateObject(name);
        o.AddComponent<engine::SpriteRenderer>().SetSprite(engine::Sprite::Whole(std::move(image)));
        auto& layer = o.AddComponent<game::PaintLayer>(category);
        layer._brushSize = brushSize;
        engine::Wire(layer, &game::PaintLayer::_makeupSalonManager, salon);
        // The lipstick paints the lipstick; every other layer follows the brush.
        if (category == game::Category::Lipstick) {
            engine::Wire(layer, &game::PaintLayer::_movingObject, lipstick);
        } else {
            engine::Wire(layer, &game::PaintLayer::_movingObject, brush);
        }
        return layer;
    }

    game::ColourEntry& AddEntry(game::Category category, const std::string& name) {
        return scene->CreateObject(name).AddComponent<game::ColourEntry>(category);
    }
    template <class Entry>
    Entry& AddEntry(const std::string& name) {
        return scene->CreateObject(name).AddComponent<Entry>();
    }

    // Holds a tool (as a drag would) with its own position at `p`, relative to
    // its parent.
    static void Hold(game::BrushTool& tool, engine::Vec2 p) {
        tool.SetIsUsingBrush(true);
        tool.transform().SetLocalPosition({p.x, p.y, 0});
    }
    void Hold(engine::Vec2 p) { Hold(*brush, p); }
    void Release() { brush->SetIsUsingBrush(false); }
    void Step(int frames = 1) { stepper.Step(frames); }
};

// The layer's working texture (what its renderer shows).
inline const engine::Texture& Shown(const engine::Component& layer) {
    return *layer.gameObject().GetComponent<engine::SpriteRenderer>()->sprite()->texture();
}

}  // namespace painting_test
