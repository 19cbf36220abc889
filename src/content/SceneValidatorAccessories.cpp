// Scene checks of the accessories: swappers, sparkles, skin tones and the
// remove button's references.
#include <string>

#include "accessories/RemoveMakeup.h"
#include "accessories/SkintoneChange.h"
#include "accessories/SkintoneController.h"
#include "accessories/SkintonePickButtons.h"
#include "accessories/SparklesController.h"
#include "accessories/Swappers.h"
#include "content/SceneValidatorCheck.h"
#include "painting/MovingStones.h"
#include "painting/PaintLayers.h"
#include "platform/PointerArea.h"
#include "platform/Scene.h"
#include "salon/ColourEntry.h"
#include "salon/SkinToneNumber.h"

namespace content::check {

namespace {

void CheckLock(Checker& c, const game::LockableItem& item, std::string_view cls) {
    if (item._type == game::TypeItemUnlocked::Video) {
        c.Ref(item, cls, "_statusItem", item._statusItem);
    }
}

// A swapper whose tap puts a picture on: its character object and picture.
// One that shares its object with a colour entry only holds the entry's lock.
template <class T>
bool CheckSwapper(Checker& c, const engine::Component& component, std::string_view cls,
                  engine::GameObject* T::*character, const char* characterField,
                  std::shared_ptr<engine::Sprite> T::*picture, const char* pictureField) {
    const auto* s = dynamic_cast<const T*>(&component);
    if (s == nullptr) {
        return false;
    }
    CheckLock(c, *s, cls);
    c.Ref(*s, cls, "_makeupSalonManager", s->_makeupSalonManager);
    c.Ref(*s, cls, "_soundManager", s->_soundManager);
    c.Ref(*s, cls, "_shade", s->_shade);
    if (s->gameObject().template GetComponent<game::ColourEntry>() == nullptr) {
        c.Ref(*s, cls, characterField, s->*character);
        c.Ref(*s, cls, pictureField, (s->*picture).get());
    }
    if constexpr (std::is_same_v<T, game::HairController>) {
        c.AllSet(*s, cls, "_particleSystem", s->_particleSystem);
    }
    return true;
}

#define SWAPPER(T, character, picture)                                                          \
    CheckSwapper<game::T>(c, component, #T, &game::T::character, #character, &game::T::picture, \
                          #picture)

void CheckSparkles(Checker& c, const game::SparklesController& s) {
    constexpr std::string_view cls = "SparklesController";
    CheckLock(c, s, cls);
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
    if (c.Count(s, cls, "_usingObjectShade", s._usingObjectShade.size(), 3)) {
        c.AllSet(s, cls, "_usingObjectShade", s._usingObjectShade);
    }
    if (c.Count(s, cls, "_skintone", s._skintone.size(), 2, true)) {
        c.AllCarry<game::SkinToneNumber>(s, cls, "_skintone", s._skintone, "SkinToneNumber");
    }
    c.Ref(s, cls, "_movingBrush", s._movingBrush);
    c.Ref(s, cls, "_soundManager", s._soundManager);
}

template <class Layer>
void CheckLayers(Checker& c, const engine::Scene& scene, const game::RemoveMakeup& r,
                 const char* field, const std::vector<engine::GameObject*>& list,
                 const char* type) {
    c.AllCarry<Layer>(r, "RemoveMakeup", field, list, type);
    // Every layer of the category must be in the list, or removal leaves paint.
    std::size_t inScene = 0;
    for (const engine::Component* layer : scene.ComponentsOfType<Layer>()) {
        inScene += !layer->gameObject().isTemplate();
    }
    c.Count(r, "RemoveMakeup", field, list.size(), inScene);
}

void CheckRemove(Checker& c, const engine::Scene& scene, const game::RemoveMakeup& r) {
    constexpr std::string_view cls = "RemoveMakeup";
    c.Ref(r, cls, "_makeupSalonManager", r._makeupSalonManager);
    c.Ref(r, cls, "_soundManager", r._soundManager);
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
    using game::Category;
    const auto& gloss = r._paintLayers[Category::Gloss];
    if (c.Count(r, cls, "the gloss layers", gloss.size(), 1) && c.Ref(r, cls, "_gloss", gloss[0]) &&
        gloss[0]->GetComponent<game::ChangingGloss>() == nullptr) {
        c.Fault(r, cls, "_gloss (" + gloss[0]->Path() + ") carries no ChangingGloss");
    }
    CheckLayers<game::ChangingBlushColors>(c, scene, r, "_blushes", r._paintLayers[Category::Blush],
                                           "ChangingBlushColors");
    CheckLayers<game::ChangingEyelashesColors>(
        c, scene, r, "_eyelashes", r._paintLayers[Category::Eyelashes], "ChangingEyelashesColors");
    CheckLayers<game::ChangingFardColors>(
        c, scene, r, "_fards", r._paintLayers[Category::Eyeshadow], "ChangingFardColors");
    CheckLayers<game::ChangingEyelinersColors>(
        c, scene, r, "_eyeliners", r._paintLayers[Category::Eyeliner], "ChangingEyelinersColors");
    CheckLayers<game::ChangingEyelinersGlitter>(c, scene, r, "_eyelinersGlitter",
                                                r._paintLayers[Category::GlitterEyeliner],
                                                "ChangingEyelinersGlitter");
    CheckLayers<game::ChangingLipstickColors>(
        c, scene, r, "_lipsticks", r._paintLayers[Category::Lipstick], "ChangingLipstickColors");
}

}  // namespace

void CheckAccessories(Checker& c, const engine::Scene& scene, const engine::Component& component) {
    if (SWAPPER(BlushingController, _changingBlushing, _blushingSpriteNumber) ||
        SWAPPER(LipstickingController, _changingLipsticking, _lipstickingSpriteNumber) ||
        SWAPPER(EyelasheController, _changingEyelashe, _eyelasheSpriteNumber) ||
        SWAPPER(EyelinerController, _changingEyeliner, _eyelinerSpriteNumber) ||
        SWAPPER(EyelinerGlitterController, _changingEyelinerGlitter,
                _eyelinerGlitterSpriteNumber) ||
        SWAPPER(FardController, _changingFard, _fardSpriteNumber) ||
        SWAPPER(IrisController, _changingIris, _irisSpriteNumber) ||
        SWAPPER(EyeBrowsController, _changingEyeBrow, _eyeBrowsSpriteNumber) ||
        SWAPPER(EarringsController, _changingEarrings, _earringsSpriteNumber) ||
        SWAPPER(CrownsController, _changingCrowns, _crownsSpriteNumber) ||
        SWAPPER(HairController, _changingHair, _hairSpriteNumber) ||
        SWAPPER(StickersController, _changingSticker, _stickerSpriteNumber)) {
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
