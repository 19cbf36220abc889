#include "ads/RewardCard.h"

#include "ads/AdsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/UI.h"
#include "salon/LockableItem.h"
#include "sound/SoundManager.h"

namespace game {

void RewardCard::Start() {
    _playButton->AddListener([this] { Play(); });
    _closeButton->AddListener([this] { Close(); });
}

void RewardCard::Ask(const engine::Image* picture, std::function<void()> request) {
    if (!shown()) {
        requests_.clear();
        _itemPicture->SetSprite(picture != nullptr ? picture->sprite() : nullptr);
        _itemPicture->SetColor(picture != nullptr ? picture->color() : engine::Color{1, 1, 1, 0});
        _card->SetActive(true);
    }
    requests_.push_back(std::move(request));
}

void RewardCard::Play() {
    _soundManager->PlayButtonsSound("Play", true);
    _card->SetActive(false);
    // A request may ask again (a card for the next item): run the ones of now.
    const std::vector<std::function<void()>> requests = std::move(requests_);
    requests_.clear();
    for (const auto& request : requests) {
        request();
    }
}

void RewardCard::Close() {
    _soundManager->PlayButtonsSound("Menu", true);
    _card->SetActive(false);
    requests_.clear();
}

bool RewardCard::shown() const {
    return _card->activeSelf();
}

RewardCard* RewardCard::Instance(engine::Scene& scene) {
    return scene.FindCached<RewardCard>();
}

bool OfferTheVideo(engine::Scene& scene, LockableItem& item, std::function<void()> request) {
    AdsManager* ads = AdsManager::Instance(scene);
    RewardCard* card = RewardCard::Instance(scene);
    if (ads == nullptr || card == nullptr || !ads->RewardedVideoReady()) {
        item.WiggleBadge();  // no video to give: the badge says so
        SoundManager::PlayIn(scene, "SideButtons");
        return false;
    }
    if (!card->shown()) {
        SoundManager::PlayIn(scene, "Select");
    }
    card->Ask(item.gameObject().GetComponent<engine::Image>(), std::move(request));
    return true;
}

}  // namespace game
