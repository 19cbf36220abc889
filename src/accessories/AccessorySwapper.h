#pragma once

#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/world/ParticleSystem.h"
#include "platform/world/Sprite.h"
#include "salon/Categories.h"
#include "salon/Edition.h"
#include "salon/LockableItem.h"

namespace game {

class MakeupSalonManager;
class SoundManager;

// An item button that puts a finished picture on the character: a tap sets
// the character's sprite object for its kind to the item's picture, moves the
// selection shade here, plays "Chose" and the item's sparkles. A locked item
// writes its line and asks for the rewarded video instead (the reward card
// asks first); what unlocks it is its row's rule, and an item the reward
// unlocks is put on at once.
//
// One class serves the twelve kinds; its category's accessory row
// (salon/Categories.h) names it (HairController...) and gives its line, its
// unlock rule and its reward line. A scene sets every field directly.
class AccessorySwapper : public LockableItem,
                         public DrivenByRow<SwapperRow, SwapperOf, &SwapperRow::swapperClass> {
  public:
    // Its scene fields, what each must hold, and what a dump shows.
    const engine::FieldTable* fields() const override;
    explicit AccessorySwapper(Category category) : DrivenByRow(category) {}

    // The tap on the item's button.
    void Tap();
#if SALON_ADS
    // A tap while locked: the card, then the video, then the unlock.
    void AskForTheVideo();
#endif

    MakeupSalonManager* _makeupSalonManager = nullptr;
    SoundManager* _soundManager = nullptr;
    engine::GameObject* _shade = nullptr;
    // The character's sprite object for this kind and the item's picture
    // (the row names the fields as the scene knows them).
    engine::GameObject* _character = nullptr;
    std::shared_ptr<engine::Sprite> _picture;
    // The effects in play order, in groups: a group plays only if every one
    // of its effects is set (a left/right pair, the crown's three...).
    std::vector<std::vector<engine::ParticleSystem*>> _particleGroups;
};

}  // namespace game
