/*
 * Puts a question between a tap on a locked item and its rewarded video. OfferTheVideo decides
 * whether there is a video to give; if so, it hands the item's picture and a request to Ask, which
 * fills and shows the card. Play takes the waiting requests and runs them, Close drops them, and
 * both hide the card. Whether the card is active is the only record of an open question.
 */
#include "ads/RewardCard.h"

#include <algorithm>

#include "ads/AdsManager.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/UI.h"
#include "platform/world/Sprite.h"
#include "salon/LockableItem.h"
#include "sound/SoundManager.h"

namespace game {

void RewardCard::Start() {
    _playButton->AddListener([this] { Play(); });
    _closeButton->AddListener([this] { Close(); });
}

void RewardCard::Ask(const engine::Image* picture, std::function<void()> request) {
    if (!shown()) {
        // Requests left by a card that was hidden without Play or Close would otherwise run with
        // the new one.
        requests_.clear();
        _itemPicture->SetSprite(picture != nullptr ? picture->sprite() : nullptr);
        _itemPicture->SetColor(picture != nullptr ? picture->color() : engine::Color{1, 1, 1, 0});
        // Its own shape, in the place the card keeps for it.
        if (engine::UIRect* place = _itemPicture->gameObject().GetComponent<engine::UIRect>()) {
            // Kept once, before the first SetSize below: a later reading would give the size
            // fitted to the previous picture.
            if (!itemPlace_) {
                itemPlace_ = place->size();
            }
            engine::Vec2 size = *itemPlace_;
            if (picture != nullptr && picture->sprite() != nullptr) {
                const engine::Rect r = picture->sprite()->rect();
                // The smaller ratio fits the whole picture and keeps its proportions: a 100x50
                // sprite in a 200x200 place gets min(2, 4) = 2 and becomes 200x100.
                const float scale = std::min(size.x / r.width, size.y / r.height);
                size = {r.width * scale, r.height * scale};
            }
            place->SetSize(size);
        }
        _card->SetActive(true);
    }
    // Outside the block above, so a card already showing keeps its first picture and only gains a
    // request. The request must hold a callable: calling an empty std::function throws.
    requests_.push_back(std::move(request));
}

void RewardCard::Play() {
    _soundManager->PlayButtonsSound("Play", true);
    // Hidden before the requests run, so that an Ask from inside one finds shown() false and sets
    // up a new card.
    _card->SetActive(false);
    // A request may ask again (a card for the next item): run the ones of now.
    const std::vector<std::function<void()>> requests = std::move(requests_);
    // A moved-from vector is valid but its contents are unspecified; this makes it surely empty.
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
    // Tested before Ask, which shows the card: a second request for the same card adds no second
    // sound.
    if (!card->shown()) {
        SoundManager::PlayIn(scene, "Select");
    }
    // An item button shows its picture inside a tile; a colour is its swatch.
    const engine::GameObject* pictured = item.gameObject().Find("Picture");
    if (pictured == nullptr) {
        pictured = &item.gameObject();
    }
    // An object without an Image gives null here, which Ask takes as an empty place.
    card->Ask(pictured->GetComponent<engine::Image>(), std::move(request));
    return true;
}

const engine::FieldTable* RewardCard::fields() const {
    using T = RewardCard;
    static const engine::Fields<T> kFields = engine::Fields<T>("RewardCard")
                                                 .Optional("_card", &T::_card)
                                                 .Optional("_playButton", &T::_playButton)
                                                 .Optional("_closeButton", &T::_closeButton)
                                                 .Optional("_itemPicture", &T::_itemPicture)
                                                 .Optional("_soundManager", &T::_soundManager);
    return &kFields;
}

}  // namespace game
