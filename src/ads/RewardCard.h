#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace game {

class LockableItem;
class SoundManager;

// The card that asks before a rewarded video starts, without a word: a
// picture of a video leading to the item (the item's own button picture), a
// large play button and a close button. It covers the game while it shows
// (its panel is a pointer cover; the back key is its close). Only play
// starts the video: the card goes and the requests it was shown for run.
//
// A scene sets every field; Start binds the two buttons.
class RewardCard : public engine::Behaviour {
  public:
    // Its scene fields, what each must hold, and what a dump shows.
    const engine::FieldTable* fields() const override;
    void Start() override;

    // Shows the card for the item pictured by `picture` (its sprite and
    // colour are copied; null leaves the item's place empty). `request` (the
    // video and what follows it) runs only from the play button. Asked again
    // while it shows (one button that carries two locked items), the
    // requests add up.
    void Ask(const engine::Image* picture, std::function<void()> request);
    // The play button: "Play", the card goes, the requests run.
    void Play();
    // The close button: "Menu", the card goes, nothing runs.
    void Close();
    bool shown() const;

    static RewardCard* Instance(engine::Scene& scene);

    engine::GameObject* _card = nullptr;  // the panel shown and hidden
    engine::Button* _playButton = nullptr;
    engine::Button* _closeButton = nullptr;
    engine::Image* _itemPicture = nullptr;
    SoundManager* _soundManager = nullptr;

  private:
    std::vector<std::function<void()>> requests_;
    std::optional<engine::Vec2> itemPlace_;  // the item's place on the card, as built
};

// A tap on a locked item that the rewarded video unlocks. With a video to
// give, the reward card asks first and `request` runs from its play button;
// true then. Without one (no ads, nothing loaded, no card) the item's badge
// wiggles, so the child sees why nothing happens, and nothing runs: false.
bool OfferTheVideo(engine::Scene& scene, LockableItem& item, std::function<void()> request);

}  // namespace game
