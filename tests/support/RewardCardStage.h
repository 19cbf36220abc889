#pragma once

// The card that asks before a rewarded video, as the game scene builds it but
// without its art: the panel hidden, its play and close buttons, the item's
// picture. For fixtures whose locked items ask for a video.
#include "ads/RewardCard.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/UI.h"

namespace test_support {

inline game::RewardCard& AddRewardCard(engine::Scene& scene, game::SoundManager* sound) {
    auto& card = scene.CreateObject("RewardCardAsk").AddComponent<game::RewardCard>();
    engine::Wire(card, &game::RewardCard::_card, &scene.CreateObject("RewardCard"));
    engine::Wire(
        card, &game::RewardCard::_playButton,
        &scene.CreateObject("RewardCardPlayButton", card._card).AddComponent<engine::Button>());
    engine::Wire(
        card, &game::RewardCard::_closeButton,
        &scene.CreateObject("RewardCardCloseButton", card._card).AddComponent<engine::Button>());
    engine::Wire(card, &game::RewardCard::_itemPicture,
                 &scene.CreateObject("Item", card._card).AddComponent<engine::Image>());
    engine::Wire(card, &game::RewardCard::_soundManager, sound);
    card._card->SetActive(false);
    return card;
}

// The card's play, if it shows: the video starts. False when no card asks.
inline bool PlayOnTheCard(game::RewardCard& card) {
    if (!card.shown()) {
        return false;
    }
    card.Play();
    return true;
}

}  // namespace test_support
