#include "accessories/AccessorySwapper.h"

#include "accessories/SpriteObject.h"
#include "platform/core/Engine.h"
#include "salon/Edition.h"
#include "salon/MakeupSalonManager.h"
#if SALON_ADS
#include "ads/AdsManager.h"
#include "ads/RewardCard.h"
#endif
#include "sound/SoundManager.h"

namespace game {

#if SALON_ADS
void AccessorySwapper::AskForTheVideo() {
    const UnlockRule unlock = Row().unlock;
    // The video, once the card's play asks for it, and what unlocks the item.
    auto request = [this, unlock] {
        AdsManager* ads = AdsManager::Instance(scene());
        if (ads != nullptr) {
            ads->SeeTheAds();
        }
        if (unlock == UnlockRule::AtOnce) {
            SetVideoLocked(false);
        } else if (unlock == UnlockRule::AfterReward && ads != nullptr) {
            StartRoutine(ads->UnlockAfterReward<LockableItem>(*this, this, Row().rewardLine,
                                                              [this] { Tap(); }));
        }
    };
    if (!OfferTheVideo(scene(), *this, request) && unlock == UnlockRule::AtOnce) {
        SetVideoLocked(false);  // its lock goes at the request, video or not
    }
}
#endif

void AccessorySwapper::Tap() {
    const SwapperRow& row = Row();
#if SALON_ADS
    if (VideoLocked()) {
        engine().log().Write(std::string(row.lockedLine));
        AskForTheVideo();
        return;
    }
#endif

    _soundManager->PlayButtonsSound("Chose", true);
    if (_character != nullptr && (_picture || !row.keepsPictureWhenNone)) {
        SetObjectSprite(*_character, _picture);
    }
    _makeupSalonManager->NoElementsSelected();
    // The scene must set every shade; only the glitter eyeliner is written
    // to go without one, and a missing one is skipped for every kind.
    if (_shade != nullptr) {
        _shade->SetActive(true);
    }
    for (const auto& group : _particleGroups) {
        bool complete = !group.empty();
        for (const engine::ParticleSystem* p : group) {
            complete = complete && p != nullptr;
        }
        if (complete) {
            for (engine::ParticleSystem* p : group) {
                p->Play();
            }
        }
    }
}

}  // namespace game
