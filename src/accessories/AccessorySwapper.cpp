#include "accessories/AccessorySwapper.h"

#include "accessories/SpriteObject.h"
#include "platform/core/Engine.h"
#include "salon/Edition.h"
#include "salon/MakeupSalonManager.h"
#if SALON_ADS
#include "ads/AdsManager.h"
#endif
#include "sound/SoundManager.h"

namespace game {

void AccessorySwapper::Tap() {
    const SwapperRow& row = Row();
#if SALON_ADS
    if (VideoLocked()) {
        engine().log().Write(std::string(row.lockedLine));
        AdsManager* ads = AdsManager::Instance(scene());
        if (ads == nullptr || !ads->RewardedVideoReady()) {
            WiggleBadge();  // no video to give: the badge says so
        }
        if (ads != nullptr) {
            ads->SeeTheAds();
        }
        switch (row.unlock) {
            case UnlockRule::AtOnce:
                SetVideoLocked(false);
                break;
            case UnlockRule::AfterReward:
                if (ads != nullptr) {
                    StartRoutine(ads->UnlockAfterReward<LockableItem>(*this, this, row.rewardLine));
                }
                break;
            case UnlockRule::ByColourEntry:
                break;
        }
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
