#include "accessories/AccessorySwapper.h"

#include "accessories/SpriteObject.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "salon/ColourEntry.h"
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

const engine::FieldTable* AccessorySwapper::fields() const {
    using T = AccessorySwapper;
    static const engine::Fields<T> kFields =
        engine::Fields<T>([](const T& s) { return s.ClassName(); })
            .Base(LockableItem::Declared())
            .Ref("_makeupSalonManager", &T::_makeupSalonManager)
            .Ref("_soundManager", &T::_soundManager)
            .Ref("_shade", &T::_shade)
            .Optional("_character", &T::_character)
            .Optional("_picture", &T::_picture)
            .Optional("_particleGroups", &T::_particleGroups)
            .Where([](const T& s, engine::FieldCheck& c) {
                // A swapper whose tap puts a picture on: its character object and
                // picture. One that shares its object with a colour entry only
                // holds the entry's lock.
                if (s.gameObject().GetComponent<ColourEntry>() == nullptr) {
                    c.Ref(s.Row().characterField, s._character);
                    c.Ref(s.Row().pictureField, s._picture);
                }
                if (s.Row().everyEffectSet) {
                    for (const auto& group : s._particleGroups) {
                        c.AllSet("_particleSystem", group);
                    }
                }
            });
    return &kFields;
}

}  // namespace game
