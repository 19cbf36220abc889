// Scene checks of the accessories: swappers, sparkles, skin tones and the
// remove button's references.
#include <string>

#include "accessories/AccessorySwapper.h"
#include "accessories/RemoveMakeup.h"
#include "accessories/SkintoneChange.h"
#include "accessories/SkintoneController.h"
#include "accessories/SkintonePickButtons.h"
#include "accessories/SparklesController.h"
#include "content/SceneValidatorCheck.h"
#include "painting/MovingStones.h"
#include "painting/PaintLayer.h"
#include "platform/core/Scene.h"
#include "platform/world/PointerArea.h"
#include "salon/ColourEntry.h"
#include "salon/SkinToneNumber.h"

namespace content::check {

namespace {

// Only an item unlocked by video needs its status object; for other types a null one is accepted.
void CheckLock(Checker& c, const game::LockableItem& item, std::string_view cls) {
    if (item._type == game::TypeItemUnlocked::Video) {
        c.Ref(item, cls, "_statusItem", item._statusItem);
    }
}

// A swapper whose tap puts a picture on: its character object and picture.
// One that shares its object with a colour entry only holds the entry's lock.
void CheckSwapper(Checker& c, const game::AccessorySwapper& s) {
    // The class and field names in the messages come from the swapper's row, so this one function
    // reports each kind of swapper under its own names.
    const game::SwapperRow& row = s.Row();
    const std::string_view cls = row.swapperClass;
    CheckLock(c, s, cls);
    c.Ref(s, cls, "_makeupSalonManager", s._makeupSalonManager);
    c.Ref(s, cls, "_soundManager", s._soundManager);
    c.Ref(s, cls, "_shade", s._shade);
    if (s.gameObject().GetComponent<game::ColourEntry>() == nullptr) {
        c.Ref(s, cls, row.characterField, s._character);
        c.Ref(s, cls, row.pictureField, s._picture.get());
    }
    // Null entries among the particle groups count as faults only for rows that demand every
    // effect; for other rows they pass unmentioned.
    if (row.everyEffectSet) {
        for (const auto& group : s._particleGroups) {
            c.AllSet(s, cls, "_particleSystem", group);
        }
    }
}

void CheckSparkles(Checker& c, const game::SparklesController& s) {
    constexpr std::string_view cls = "SparklesController";
    CheckLock(c, s, cls);
    // The template is dereferenced only once Ref has found it set. The tests inside are partly
    // independent: a scene object without MovingStones gives two faults, but a missing pointer
    // area is reported only when MovingStones is there.
    if (c.Ref(s, cls, "_spawnSparkle", s._spawnSparkle)) {
        const engine::GameObject& t = *s._spawnSparkle;
        if (!t.isTemplate()) {
            c.Fault(s, cls,
                    "_spawnSparkle (" + t.Path() +
                        ") is a scene object, not a template: the remove button would "
                        "take it away");
        }
        if (t.GetComponent<game::MovingStones>() == nullptr) {
            c.Fault(s, cls,
                    "_spawnSparkle carries no MovingStones: its sparkles cannot be dragged");
        } else if (t.GetComponent<engine::PointerArea>() == nullptr) {
            c.Fault(s, cls, "_spawnSparkle has no pointer area: its sparkles cannot be grabbed");
        }
    }
    // DefaultClip tests the reference for null itself, so no separate Ref is needed.
    c.DefaultClip(s, cls, "_handAnimation", s._handAnimation);
    c.Ref(s, cls, "_makeupSalonManager", s._makeupSalonManager);
    c.Ref(s, cls, "_soundManager", s._soundManager);
    c.Ref(s, cls, "_shade", s._shade);
    c.Ref(s, cls, "_particleSystem", s._particleSystem);
}

void CheckTones(Checker& c, const game::SkintoneController& s) {
    constexpr std::string_view cls = "SkintoneController";
    c.Ref(s, cls, "_skintone1Button", s._skintone1Button);
    c.Ref(s, cls, "_skintone2Button", s._skintone2Button);
    c.Ref(s, cls, "_skintone3Button", s._skintone3Button);
    // Exactly three shades are required, and the elements are looked at only if the count is
    // right, so a list of two yields one fault about its length and none about its contents.
    if (c.Count(s, cls, "_usingObjectShade", s._usingObjectShade.size(), 3)) {
        c.AllSet(s, cls, "_usingObjectShade", s._usingObjectShade);
    }
    // Here two is a minimum, so three entries pass and one does not. Each entry must also carry a
    // SkinToneNumber.
    if (c.Count(s, cls, "_skintone", s._skintone.size(), 2, true)) {
        c.AllCarry<game::SkinToneNumber>(s, cls, "_skintone", s._skintone, "SkinToneNumber");
    }
    c.Ref(s, cls, "_movingBrush", s._movingBrush);
    c.Ref(s, cls, "_soundManager", s._soundManager);
}

// Every layer of the category must be in its list, or removal leaves paint.
void CheckLayers(Checker& c, const engine::Scene& scene, const game::RemoveMakeup& r,
                 const game::PaintRow& row) {
    const std::string field(row.removalField);
    const auto& list = r._paintLayers[row.category];
    std::size_t inScene = 0;
    for (const game::PaintLayer* layer : scene.ComponentsOfType<game::PaintLayer>()) {
        // The condition adds 1 or 0. Templates are left out, so a layer that exists only as a
        // template does not raise the expected length.
        inScene += !layer->gameObject().isTemplate() && layer->category() == row.category;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        // A null entry and an entry without a layer both leave this pointer null. The entry itself
        // is therefore tested first below, which gives the two cases different messages and keeps
        // Path() from being called on null.
        const game::PaintLayer* layer =
            list[i] != nullptr ? list[i]->GetComponent<game::PaintLayer>() : nullptr;
        if (list[i] == nullptr) {
            c.Fault(r, "RemoveMakeup", field + " element " + std::to_string(i) + " is not set");
        } else if (layer == nullptr || layer->category() != row.category) {
            c.Fault(r, "RemoveMakeup",
                    field + " element " + std::to_string(i) + " (" + list[i]->Path() +
                        ") carries no " + std::string(row.layerClass));
        }
    }
    c.Count(r, "RemoveMakeup", field, list.size(), inScene);
}

void CheckRemove(Checker& c, const engine::Scene& scene, const game::RemoveMakeup& r) {
    constexpr std::string_view cls = "RemoveMakeup";
    c.Ref(r, cls, "_makeupSalonManager", r._makeupSalonManager);
    c.Ref(r, cls, "_soundManager", r._soundManager);
    // What is required depends on the category's removal rule: DefaultPicture needs both the
    // picture object and the picture to put back, NoPicture needs the object alone, and other
    // rules need neither.
    for (const game::CategoryRow& row : game::kCategories) {
        const std::string name(row.art);
        if (row.remove == game::RemoveRule::DefaultPicture ||
            row.remove == game::RemoveRule::NoPicture) {
            c.Ref(r, cls, "the " + name + " picture object", r._pictureObjects[row.category]);
        }
        if (row.remove == game::RemoveRule::DefaultPicture) {
            c.Ref(r, cls, "the " + name + " default picture",
                  r._defaultPictures[row.category].get());
        }
    }
    for (const game::PaintRow& row : game::kPaintLayers) {
        // An empty field name marks a paint row without a removal list, so there is nothing to
        // compare.
        if (!row.removalField.empty()) {
            CheckLayers(c, scene, r, row);
        }
    }
}

}  // namespace

// Called for each component of the scene, so most types simply match no cast and pass without a
// fault. At most one branch runs. A cast also accepts derived classes, so a new type that derives
// from one of these is checked as its base, and a more specific check would have to stand before
// it.
void CheckAccessories(Checker& c, const engine::Scene& scene, const engine::Component& component) {
    if (const auto* w = dynamic_cast<const game::AccessorySwapper*>(&component)) {
        CheckSwapper(c, *w);
        return;
    }
    if (const auto* s = dynamic_cast<const game::SparklesController*>(&component)) {
        CheckSparkles(c, *s);
    } else if (const auto* t = dynamic_cast<const game::SkintoneController*>(&component)) {
        CheckTones(c, *t);
    } else if (const auto* p = dynamic_cast<const game::SkintonePickButtons*>(&component)) {
        c.Ref(*p, "SkintonePickButtons", "_skintone1Button", p->_skintone1Button);
        c.Ref(*p, "SkintonePickButtons", "_movingBrush", p->_movingBrush);
    } else if (const auto* k = dynamic_cast<const game::SkintoneChange*>(&component)) {
        constexpr std::string_view cls = "SkintoneChange";
        c.Ref(*k, cls, "_changingSkintone", k->_changingSkintone);
        // Ref takes a plain pointer, so the sprite's smart pointer is unwrapped; only whether it
        // is set matters here.
        c.Ref(*k, cls, "_skintoneSpriteNumber", k->_skintoneSpriteNumber.get());
        c.Ref(*k, cls, "_makeupSalonManager", k->_makeupSalonManager);
        c.Ref(*k, cls, "_soundManager", k->_soundManager);
        c.Ref(*k, cls, "_shade", k->_shade);
    } else if (const auto* r = dynamic_cast<const game::RemoveMakeup*>(&component)) {
        CheckRemove(c, scene, *r);
    }
}

#undef SWAPPER

}  // namespace content::check
