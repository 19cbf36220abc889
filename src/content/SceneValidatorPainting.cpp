// Scene checks of the painting: each paint layer over its tagged region,
// with its image, tool and colour entry; drag tools that can be grabbed and
// paint where they are.
#include <cmath>
#include <string>
#include <typeinfo>

#include "content/SceneValidatorCheck.h"
#include "painting/MovingStones.h"
#include "painting/PaintLayers.h"
#include "platform/BoxCollider2D.h"
#include "platform/PointerArea.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "salon/ProductID.h"

namespace content::check {

namespace {

struct LayerFacts {
    std::string_view cls;
    std::string paintTag;  // the region tag its painting looks for
    const void* salon;     // null where the layer has no salon field
    bool hasSalon;
    const void* tool;
    const void* entry;
    bool hasEntry;
    const char* entryField;
};

std::string Name(game::ProductID id) {
    return std::string(game::ProductIDName(id));
}

// What a paint layer's class names, by its class.
bool Describe(const game::PaintLayer& l, LayerFacts& f) {
    const std::string own = Name(l.ProductID());
    if (const auto* x = dynamic_cast<const game::ChangingBlushColors*>(&l)) {
        f = {"ChangingBlushColors", own,  x->_makeupSalonManager, true, x->_movingObject,
             x->_blushNumber,       true, "_blushNumber"};
    } else if (const auto* x = dynamic_cast<const game::ChangingEyelashesColors*>(&l)) {
        f = {"ChangingEyelashesColors", "Eyelashes", x->_makeupSalonManager, true, x->_movingObject,
             x->_eyelashesNumber,       true,        "_eyelashesNumber"};
    } else if (const auto* x = dynamic_cast<const game::ChangingEyelinersColors*>(&l)) {
        f = {"ChangingEyelinersColors", "Eyeliner", x->_makeupSalonManager, true, x->_movingObject,
             x->_eyelinersNumber,       true,       "_eyelinersNumber"};
    } else if (const auto* x = dynamic_cast<const game::ChangingEyelinersGlitter*>(&l)) {
        f = {"ChangingEyelinersGlitter", "Eyeliner", x->_makeupSalonManager, true, x->_movingObject,
             x->_eyelinersNumber,        true,       "_eyelinersNumber"};
    } else if (const auto* x = dynamic_cast<const game::ChangingFardColors*>(&l)) {
        f = {"ChangingFardColors", "Fard", x->_makeupSalonManager, true, x->_movingObject,
             x->_fardsNumber,      true,   "_fardsNumber"};
    } else if (const auto* x = dynamic_cast<const game::ChangingGloss*>(&l)) {
        f = {"ChangingGloss", "Gloss", x->_makeupSalonManager, true, x->_movingObject, nullptr,
             false,           ""};
    } else if (const auto* x = dynamic_cast<const game::ChangingLipstickColors*>(&l)) {
        f = {"ChangingLipstickColors", "Lipstick", x->_makeupSalonManager, true, x->_movingObject,
             x->_lipstickNumber,       true,       "_lipstickNumber"};
    } else if (const auto* x = dynamic_cast<const game::ChangingSkintoneColors*>(&l)) {
        f = {"ChangingSkintoneColors", own,  nullptr,          false, x->_movingObject,
             x->_skintoneNumber,       true, "_skintoneNumber"};
    } else {
        return false;
    }
    return true;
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
    LayerFacts f{};
    if (!Describe(layer, f)) {
        return;
    }
    if (f.hasSalon) {
        c.Ref(layer, f.cls, "_makeupSalonManager", f.salon);
    }
    c.Ref(layer, f.cls, "_movingObject", f.tool);
    if (f.hasEntry) {
        c.Ref(layer, f.cls, f.entryField, f.entry);
    }
    if (layer._brushSize <= 0) {
        c.Fault(layer, f.cls, "_brushSize is " + std::to_string(layer._brushSize) + ", no brush");
    }
    const auto* renderer = layer.gameObject().GetComponent<engine::SpriteRenderer>();
    engine::Bounds2D drawn;
    if (renderer == nullptr || !DrawnBox(*renderer, drawn) ||
        renderer->sprite()->texture() == nullptr) {
        c.Fault(layer, f.cls, "has no region image (a sprite renderer with a sprite)");
        return;
    }
    // The layer maps its texture onto the box of the collider its tool's
    // point hits: a collider tagged as it looks for must lie exactly under it.
    const std::string eraseTag = Name(layer.ProductID());
    bool paintRegion = false, eraseRegion = false;
    for (const engine::Component* comp : scene.ComponentsOfType<engine::BoxCollider2D>()) {
        const auto* box = static_cast<const engine::BoxCollider2D*>(comp);
        const engine::Bounds2D b = box->bounds();
        const bool over = Near(b.min.x, drawn.min.x) && Near(b.min.y, drawn.min.y) &&
                          Near(b.max.x, drawn.max.x) && Near(b.max.y, drawn.max.y);
        paintRegion = paintRegion || (over && box->tag() == f.paintTag);
        eraseRegion = eraseRegion || (over && box->tag() == eraseTag);
    }
    if (!paintRegion) {
        c.Fault(layer, f.cls,
                "no face region tagged \"" + f.paintTag + "\" lies exactly under the layer");
    } else if (!eraseRegion) {
        c.Fault(layer, f.cls,
                "its _productID names \"" + eraseTag + "\", but its region is tagged \"" +
                    f.paintTag + "\"");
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
    } else if (const auto* stone = dynamic_cast<const game::MovingStones*>(&component)) {
        // An active stone is a sparkle already placed; the remove button
        // takes every one away.
        if (stone->gameObject().GetComponent<engine::PointerArea>() == nullptr) {
            c.Fault(*stone, "MovingStones", "has no pointer area: it cannot be dragged");
        }
    }
}

}  // namespace content::check
