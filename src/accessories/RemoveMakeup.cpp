#include "accessories/RemoveMakeup.h"

#include "accessories/SpriteObject.h"
#include "painting/MovingStones.h"
#include "painting/PaintLayers.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "salon/ColourEntries.h"
#include "salon/MakeupSalonManager.h"
#include "sound/SoundManager.h"

namespace game {

namespace {

// Each set flag of the salon state is served, in this order, by its routine.
struct CategoryRoutine {
    bool (MakeupSalonManager::*isChanging)() const;
    void (RemoveMakeup::*remove)();
};
constexpr std::array<CategoryRoutine, 15> kCategoryRoutines{{
    {&MakeupSalonManager::IsChangingSkintone, &RemoveMakeup::RemoveSkintoneChanges},
    {&MakeupSalonManager::IsChangingEyebrows, &RemoveMakeup::RemoveEyebrowsChanges},
    {&MakeupSalonManager::IsChangingBlush, &RemoveMakeup::RemoveBlushChanges},
    {&MakeupSalonManager::IsChangingIris, &RemoveMakeup::RemoveIrisChanges},
    {&MakeupSalonManager::IsChangingEyelashes, &RemoveMakeup::RemoveEyelashesChanges},
    {&MakeupSalonManager::IsChangingFard, &RemoveMakeup::RemoveFardsChanges},
    {&MakeupSalonManager::IsChangingEyeliner, &RemoveMakeup::RemoveEyelinerChanges},
    {&MakeupSalonManager::IsChangingLipstick, &RemoveMakeup::RemoveLipstickChanges},
    {&MakeupSalonManager::IsChangingEarrings, &RemoveMakeup::RemoveEarringsChanges},
    {&MakeupSalonManager::IsChangingCrown, &RemoveMakeup::RemoveCrownsChanges},
    {&MakeupSalonManager::IsChangingHair, &RemoveMakeup::RemoveHairChanges},
    {&MakeupSalonManager::IsChangingStickers, &RemoveMakeup::RemoveTatooChanges},
    {&MakeupSalonManager::IsChangingStones, &RemoveMakeup::RemoveSparkles},
    {&MakeupSalonManager::IsChangingGloss, &RemoveMakeup::RemoveGloss},
    {&MakeupSalonManager::IsChangingGlitter, &RemoveMakeup::RemoveEyelinerGlitterChanges},
}};

// A painted category: hides each of its layers whole, in list order, then
// marks every colour entry of its used list as not used (all of them, not
// only the colours painted). Is-changing-this flags stay, so the colour
// being painted can be painted again at once.
template <class Layer, class Entry>
void RemovePaint(const std::vector<engine::GameObject*>& layers,
                 const MakeupSalonManager::EntryList& used) {
    for (engine::GameObject* object : layers) {
        if (Layer* layer = object->GetComponent<Layer>()) {
            layer->SetCurrentTextureInvisible();
        }
    }
    for (engine::GameObject* object : used) {
        if (Entry* entry = object->GetComponent<Entry>()) {
            entry->SetUsedThis(false);
        }
    }
}

}  // namespace

void RemoveMakeup::RemoveMakeupElement() {
    _soundManager->PlayButtonsSound("Remove", true);
    // Each flag is tested on its own: every set flag is served.
    for (const CategoryRoutine& category : kCategoryRoutines) {
        if ((_makeupSalonManager->*category.isChanging)()) {
            (this->*category.remove)();
        }
    }
}

void RemoveMakeup::RemoveSkintoneChanges() {
    SetObjectSprite(*_skintone, _defaultSkintoneSprite);
}
void RemoveMakeup::RemoveEyebrowsChanges() {
    SetObjectSprite(*_eyebrows, _defaultEyebrowsSprite);
}
void RemoveMakeup::RemoveIrisChanges() {
    SetObjectSprite(*_iris, _defaultIrisSprite);
}
void RemoveMakeup::RemoveHairChanges() {
    SetObjectSprite(*_hair, _defaultHairSprite);
}
void RemoveMakeup::RemoveEarringsChanges() {
    SetObjectSprite(*_earrings, nullptr);
}
void RemoveMakeup::RemoveCrownsChanges() {
    SetObjectSprite(*_crowns, nullptr);
}
void RemoveMakeup::RemoveTatooChanges() {
    SetObjectSprite(*_tatoo, nullptr);
}

void RemoveMakeup::RemoveBlushChanges() {
    RemovePaint<ChangingBlushColors, BlushNumber>(_blushes, _makeupSalonManager->BlushesNumber());
}
void RemoveMakeup::RemoveEyelashesChanges() {
    RemovePaint<ChangingEyelashesColors, EyelashesNumber>(_eyelashes,
                                                          _makeupSalonManager->EyelashesNumber());
}
void RemoveMakeup::RemoveFardsChanges() {
    RemovePaint<ChangingFardColors, FardNumber>(_fards, _makeupSalonManager->FardsNumber());
}
void RemoveMakeup::RemoveEyelinerChanges() {
    RemovePaint<ChangingEyelinersColors, EyelinersNumber>(_eyeliners,
                                                          _makeupSalonManager->EyelinersNumber());
}
void RemoveMakeup::RemoveEyelinerGlitterChanges() {
    RemovePaint<ChangingEyelinersGlitter, EyelinersGlitterNumber>(
        _eyelinersGlitter, _makeupSalonManager->GlitterNumber());
}
void RemoveMakeup::RemoveLipstickChanges() {
    RemovePaint<ChangingLipstickColors, LipstickNumber>(_lipsticks,
                                                        _makeupSalonManager->LipstickNumber());
}
// Gloss has no colour entries.
void RemoveMakeup::RemoveGloss() {
    RemovePaint<ChangingGloss, ColourEntry>({_gloss}, {});
}

void RemoveMakeup::RemoveSparkles() {
    // Only active objects are found, so the templates (never in the scene's
    // list) stay; a sparkle already destroyed this frame is not found again.
    engine::Scene& here = scene();
    for (MovingStones* stone : here.FindObjectsOfType<MovingStones>()) {
        here.Destroy(stone->gameObject());
    }
}

}  // namespace game
