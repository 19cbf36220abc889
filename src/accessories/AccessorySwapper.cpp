#include "accessories/AccessorySwapper.h"

#include "accessories/SpriteObject.h"
#include "ads/AdsManager.h"
#include "platform/Engine.h"
#include "salon/MakeupSalonManager.h"
#include "sound/SoundManager.h"

namespace game {


void AccessorySwapper::Tap() {
    const Kind kind = Describe();
    if (VideoLocked()) {
        engine().log().Write(std::string(kind.lockedLogLine));
        AdsManager* ads = AdsManager::Instance(scene());
        if (ads != nullptr) {
            ads->SeeTheAds();
        }
        switch (kind.rule) {
            case UnlockRule::AtOnce:
                SetVideoLocked(false);
                break;
            case UnlockRule::AfterReward:
                if (ads != nullptr) {
                    StartRewardSequence(*ads);
                }
                break;
            case UnlockRule::ByColourEntry:
                break;
        }
        return;
    }

    _soundManager->PlayButtonsSound("Chose", true);
    const std::shared_ptr<engine::Sprite>& picture = *kind.picture;
    if (kind.character != nullptr && (picture || !Guarded())) {
        SetObjectSprite(*kind.character, picture);
    }
    _makeupSalonManager->NoElementsSelected();
    // The scene must set every shade; only the glitter eyeliner is written
    // to go without one, and a missing one is skipped for every kind.
    if (_shade != nullptr) {
        _shade->SetActive(true);
    }
    for (const auto& group : ParticleGroups()) {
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
