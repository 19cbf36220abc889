#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/Sprite.h"
#include "salon/LockableItem.h"

namespace game {

class AdsManager;
class MakeupSalonManager;
class SoundManager;

// What follows a tap on a locked item, besides asking for the video.
enum class UnlockRule {
    AtOnce,         // the lock goes right after the request, video or not
    AfterReward,    // a reward-completion sequence unlocks it if the reward came
    ByColourEntry,  // the colour entry on the same object unlocks it
};

// An item button that puts a finished picture on the character: the swapper's
// tap sets the character's sprite object for its kind to the item's picture,
// moves the selection shade here, plays "Chose" and the item's sparkles. A
// locked item asks for the rewarded video instead.
//
// The twelve kinds differ only in their field names, their particle effects,
// their log line and their unlock rule; each named class (Swappers.h) gives
// those, this class does the rest.
class AccessorySwapper : public LockableItem {
  public:
    // Scene references shared by every kind.
    MakeupSalonManager* _makeupSalonManager = nullptr;
    SoundManager* _soundManager = nullptr;
    engine::GameObject* _shade = nullptr;

  protected:
    // The tap on the item's button.
    void Tap();

    // What a kind names differently: its character sprite object, its
    // picture, its log line when locked and its unlock rule.
    struct Kind {
        engine::GameObject* character;
        const std::shared_ptr<engine::Sprite>* picture;
        std::string_view lockedLogLine;
        UnlockRule rule;
    };
    virtual Kind Describe() const = 0;
    // The effects in play order, in groups: a group plays only if every one
    // of its effects is set (a left/right pair, the crown's three...).
    virtual std::vector<std::vector<engine::ParticleSystem*>> ParticleGroups() const = 0;
    // Only the glitter eyeliner leaves the picture as it is when it has none,
    // and shows its shade only if it has one.
    virtual bool Guarded() const { return false; }
    // Starts this item's reward-completion sequence (after-reward kinds).
    virtual void StartRewardSequence(AdsManager& /*ads*/) {}
};

// The typed half of a swapper: knows its own class, so the ads manager's
// reward-completion sequence for it can be started on it.
template <class Self>
class SwapperOf : public AccessorySwapper {
  protected:
    void StartRewardSequence(AdsManager& ads) override;
};

}  // namespace game
