#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/Behaviour.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

namespace game {

class MakeupSalonManager;
class SoundManager;

// The remove button: takes off what the player did in the category being
// changed. Painted categories get their paint layers hidden whole and every
// colour entry of the category's used list marked not used; the accessory
// kinds get their default picture back (earrings, crown and sticker have
// none: their object is left empty); the stones lose every sparkle on the
// face, whichever item created it.
//
// The category stays selected and nothing else changes: no is-changing flag,
// no colour's is-changing-this flag, no lock, shade or brush, so the player
// can paint again at once. The skin-tone paint layers are not removed here;
// only brushing with tone 1 takes them off.
//
// The replay and restart call the single routines to reset the whole face.
//
// A scene sets every field; the lists may be empty.
class RemoveMakeup : public engine::Behaviour {
  public:
    static constexpr std::array<std::string_view, 0> kClipNames{};

    // The click action of the remove button: "Remove", then the routine of
    // every category whose is-changing flag is set.
    void RemoveMakeupElement();

    void RemoveSkintoneChanges();
    void RemoveEyebrowsChanges();
    void RemoveBlushChanges();
    void RemoveIrisChanges();
    void RemoveEyelashesChanges();
    void RemoveFardsChanges();
    void RemoveEyelinerChanges();
    void RemoveEyelinerGlitterChanges();
    void RemoveLipstickChanges();
    void RemoveEarringsChanges();
    void RemoveCrownsChanges();
    void RemoveHairChanges();
    void RemoveTatooChanges();
    // Destroys every active object carrying MovingStones; they go at the end
    // of the frame.
    void RemoveSparkles();
    void RemoveGloss();

    MakeupSalonManager* _makeupSalonManager = nullptr;
    SoundManager* _soundManager = nullptr;
    engine::GameObject* _skintone = nullptr;  // the skin sprite object
    std::shared_ptr<engine::Sprite> _defaultSkintoneSprite;
    engine::GameObject* _eyebrows = nullptr;
    std::shared_ptr<engine::Sprite> _defaultEyebrowsSprite;
    std::vector<engine::GameObject*> _blushes;  // ChangingBlushColors layers
    engine::GameObject* _iris = nullptr;
    std::shared_ptr<engine::Sprite> _defaultIrisSprite;
    std::vector<engine::GameObject*> _eyelashes;         // ChangingEyelashesColors layers
    std::vector<engine::GameObject*> _fards;             // ChangingFardColors layers
    std::vector<engine::GameObject*> _eyeliners;         // ChangingEyelinersColors layers
    std::vector<engine::GameObject*> _eyelinersGlitter;  // ChangingEyelinersGlitter layers
    std::vector<engine::GameObject*> _lipsticks;         // ChangingLipstickColors layers
    engine::GameObject* _earrings = nullptr;
    engine::GameObject* _crowns = nullptr;
    engine::GameObject* _hair = nullptr;
    std::shared_ptr<engine::Sprite> _defaultHairSprite;
    engine::GameObject* _tatoo = nullptr;  // the sticker
    engine::GameObject* _gloss = nullptr;  // the ChangingGloss layer
};

}  // namespace game
