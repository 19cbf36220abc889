// Scene checks of the painting: each paint layer over its tagged region,
// with its image, tool and colour entry; drag tools that can be grabbed and
// paint where they are; the brush's swish with its source and tools.
#include <cmath>
#include <string>
#include <typeinfo>

#include "content/SceneValidatorCheck.h"
#include "painting/BrushSound.h"
#include "painting/MovingBrush.h"
#include "painting/MovingLipstick.h"
#include "painting/MovingStones.h"
#include "painting/PaintLayer.h"
#include "platform/core/Scene.h"
#include "platform/world/BoxCollider2D.h"
#include "platform/world/PointerArea.h"
#include "platform/world/SpriteRenderer.h"
#include "salon/ColourEntry.h"

namespace content::check {

namespace {

// The references a layer's row needs, and that they fit the row: its tool is
// the row's kind, its colour entry is one of its own category.
void CheckReferences(Checker& c, const game::PaintLayer& layer, std::string_view cls) {
    const game::PaintRow& row = layer.Row();
    if (row.gate != game::PaintGate::SkinTone) {
        c.Ref(layer, cls, "_makeupSalonManager", layer._makeupSalonManager);
    }
    if (c.Ref(layer, cls, "_movingObject", layer._movingObject)) {
        const bool lipstick = dynamic_cast<const game::MovingLipstick*>(layer._movingObject);
        if (lipstick != (row.tool == game::PaletteTool::Lipstick)) {
            c.Fault(layer, cls,
                    std::string("_movingObject is ") + (lipstick ? "the lipstick" : "a brush") +
                        ", " + (lipstick ? "a brush" : "the lipstick") + " expected");
        }
    }
    if (row.gate == game::PaintGate::ColourEntry &&
        c.Ref(layer, cls, "_colourEntry", layer._colourEntry) &&
        layer._colourEntry->category() != row.category) {
        c.Fault(layer, cls,
                "_colourEntry is a " + std::string(layer._colourEntry->ClassName()) + ", a " +
                    std::string(game::ColoursOf(row.category)->entryClass) + " expected");
    }
    if (row.gate == game::PaintGate::SkinTone) {
        c.Ref(layer, cls, "_skintoneNumber", layer._skintoneNumber);
    }
}

bool Near(float a, float b) {
    return std::abs(a - b) <= 0.011f;  // about a pixel
}

// The world box a sprite renderer draws its sprite over.
bool DrawnBox(const engine::SpriteRenderer& r, engine::Bounds2D& out) {
    const auto& sprite = r.sprite();
    if (sprite == nullptr) {
        return false;
    }
    const engine::Vec2 size = sprite->worldSize();
    const engine::Vec3 scale = r.gameObject().transform().lossyScale();
    const engine::Vec3 p = r.gameObject().transform().position();
    const engine::Vec2 pivot = sprite->pivot();
    const float w = size.x * scale.x, h = size.y * scale.y;
    out.min = {p.x - pivot.x * w, p.y - pivot.y * h};
    out.max = {out.min.x + w, out.min.y + h};
    return true;
}

void CheckLayer(Checker& c, const engine::Scene& scene, const game::PaintLayer& layer) {
    const std::string_view cls = layer.ClassName();
    const std::string tag(game::RegionTagOf(layer.category()));
    CheckReferences(c, layer, cls);
    if (layer._brushSize <= 0) {
        c.Fault(layer, cls, "_brushSize is " + std::to_string(layer._brushSize) + ", no brush");
    }
    const auto* renderer = layer.gameObject().GetComponent<engine::SpriteRenderer>();
    engine::Bounds2D drawn;
    if (renderer == nullptr || !DrawnBox(*renderer, drawn) ||
        renderer->sprite()->texture() == nullptr) {
        c.Fault(layer, cls, "has no region image (a sprite renderer with a sprite)");
        return;
    }
    // The layer maps its texture onto the box of the collider its tool's
    // point hits: a collider tagged as it looks for must lie exactly under it.
    bool region = false;
    for (const engine::BoxCollider2D* box : scene.ComponentsOfType<engine::BoxCollider2D>()) {
        const engine::Bounds2D b = box->bounds();
        const bool over = Near(b.min.x, drawn.min.x) && Near(b.min.y, drawn.min.y) &&
                          Near(b.max.x, drawn.max.x) && Near(b.max.y, drawn.max.y);
        region = region || (over && box->tag() == tag);
    }
    if (!region) {
        c.Fault(layer, cls, "no face region tagged \"" + tag + "\" lies exactly under the layer");
    }
}

void CheckTool(Checker& c, const game::BrushTool& tool, std::string_view cls) {
    const auto* area = tool.gameObject().GetComponent<engine::PointerArea>();
    if (area == nullptr) {
        c.Fault(tool, cls, "has no pointer area: it cannot be dragged");
    }
    // Blush and skin-tone layers paint at the tool's local position, the
    // others at its world position: they agree only under an unmoved parent.
    for (const engine::GameObject* p = tool.gameObject().parent(); p != nullptr; p = p->parent()) {
        const engine::Transform& t = p->transform();
        const engine::Vec3 at = t.localPosition(), s = t.localScale();
        if (at.x != 0 || at.y != 0 || t.localRotation() != 0 || s.x != 1 || s.y != 1) {
            c.Fault(tool, cls,
                    "its parent " + p->Path() +
                        " is moved, turned or scaled: local and world positions would differ");
            break;
        }
    }
    if (const auto* brush = dynamic_cast<const game::MovingBrush*>(&tool); brush && brush->_eyes) {
        static constexpr std::string_view kEyes[] = {"ClosedEyesAnimation", "Blink"};
        c.Clips(tool, cls, "_eyes", brush->_eyes, kEyes);
    }
}

}  // namespace

void CheckPainting(Checker& c, const engine::Scene& scene, const engine::Component& component) {
    if (const auto* layer = dynamic_cast<const game::PaintLayer*>(&component)) {
        CheckLayer(c, scene, *layer);
    } else if (const auto* brush = dynamic_cast<const game::MovingBrush*>(&component)) {
        CheckTool(c, *brush, "MovingBrush");
    } else if (const auto* stick = dynamic_cast<const game::MovingLipstick*>(&component)) {
        CheckTool(c, *stick, "MovingLipstick");
    } else if (const auto* swish = dynamic_cast<const game::BrushSound*>(&component)) {
        c.Ref(*swish, "BrushSound", "_source", swish->_source);
        c.AllSet(*swish, "BrushSound", "_tools", swish->_tools);
    } else if (const auto* stone = dynamic_cast<const game::MovingStones*>(&component)) {
        // An active stone is a sparkle already placed; the remove button
        // takes every one away.
        if (stone->gameObject().GetComponent<engine::PointerArea>() == nullptr) {
            c.Fault(*stone, "MovingStones", "has no pointer area: it cannot be dragged");
        }
    }
}

}  // namespace content::check
