/*
 * Answers a tap on a sparkle item by copying its template into the scene at a fixed spawn point
 * and playing a particle burst there. In builds with ads, a locked item first goes through the
 * rewarded video, and the reward leads back into the same method. The salon manager holds the
 * state the items share: the current selection and whether the tutorial hand has played. The field
 * table checks that the template can be dragged once it is copied.
 */
#include "accessories/SparklesController.h"

#include "painting/MovingStones.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/ui/Animation.h"
#include "platform/ui/AnimationFields.h"
#include "platform/world/ParticleSystem.h"
#include "platform/world/PointerArea.h"
#include "salon/Edition.h"
#include "salon/MakeupSalonManager.h"
#if SALON_ADS
#include "ads/AdsManager.h"
#include "ads/RewardCard.h"
#endif
#include "sound/SoundManager.h"

namespace game {

void SparklesController::SpawnSparkle() {
#if SALON_ADS
    // A locked item returns before any sound, selection or copy, so a tap without the reward
    // leaves the face and the pick list as they were.
    if (VideoLocked()) {
        engine().log().Write("Video here Sparkle");
        OfferTheVideo(scene(), *this, [this] {
            // Looked up when the offer is accepted, not when it is made; without a manager the tap
            // ends here.
            AdsManager* ads = AdsManager::Instance(scene());
            if (ads == nullptr) {
                return;
            }
            ads->SeeTheAds();
            // The routine's callback runs SpawnSparkle from the top, lock test included, so the
            // sparkle appears only if VideoLocked() is false by then.
            StartRoutine(ads->UnlockAfterReward<LockableItem>(
                *this, this, AdsManager::RewardLine{"Am asteptat", " sec pt SparklesController"},
                [this] { SpawnSparkle(); }));
        });
        return;
    }
#endif

    // The flag sits on the salon manager, so a tap on one item also keeps the hand from playing
    // for the others.
    if (!_makeupSalonManager->StoneTutorial()) {
        _handAnimation->Play();
        _makeupSalonManager->SetStoneTutorial(true);
    }
    _soundManager->PlayButtonsSound("Chose", true);
    _makeupSalonManager->NoElementsSelected();
    _shade->SetActive(true);

    // At the scene's root, with the template's rotation and scale.
    engine::GameObject& sparkle = scene().Instantiate(*_spawnSparkle);
    sparkle.SetName("SpawnSparkle");
    sparkle.transform().SetPosition(_spawnPosition);
    // Set on the copy, not on the template, because the position belongs to this item.
    if (auto* stone = sparkle.GetComponent<MovingStones>()) {
        stone->_slot = _spawnPosition;
    }

    // Moved before Play, so the burst starts at this item's spawn point.
    _particleSystem->transform().SetPosition(_spawnPosition);
    _particleSystem->Play();
}

const engine::FieldTable* SparklesController::fields() const {
    using T = SparklesController;
    static const engine::Fields<T> kFields =
        engine::Fields<T>("SparklesController")
            .Base(LockableItem::Declared())
            .Ref("_spawnSparkle", &T::_spawnSparkle)
            .Where([](const T& s, engine::FieldCheck& c) {
                // Without a template there is nothing to look into, and the checks below would
                // dereference null.
                if (s._spawnSparkle == nullptr) {
                    return;
                }
                const engine::GameObject& t = *s._spawnSparkle;
                if (!t.isTemplate()) {
                    c.Fault("_spawnSparkle (" + t.Path() +
                            ") is a scene object, not a template: the remove button would take it "
                            "away");
                }
                // The pointer area is tested only when MovingStones is there, so a template
                // lacking both reports just the first fault.
                if (t.GetComponent<MovingStones>() == nullptr) {
                    c.Fault(
                        "_spawnSparkle carries no MovingStones: its sparkles cannot be dragged");
                } else if (t.GetComponent<engine::PointerArea>() == nullptr) {
                    c.Fault("_spawnSparkle has no pointer area: its sparkles cannot be grabbed");
                }
            })
            .Holds("_handAnimation", &T::_handAnimation, engine::HasDefaultClip())
            .Ref("_makeupSalonManager", &T::_makeupSalonManager)
            .Ref("_soundManager", &T::_soundManager)
            .Ref("_shade", &T::_shade)
            .Ref("_particleSystem", &T::_particleSystem);
    return &kFields;
}

}  // namespace game
