#pragma once

#include <array>
#include <string_view>

#include "accessories/RemoveMakeup.h"
#include "platform/core/Behaviour.h"

namespace engine {
class Button;
}  // namespace engine

namespace game {

class SoundManager;

// The undo of a wipe: after the replay, the eraser, or the home button then
// play took the look off, a large undo button shows for kOfferSeconds, and a
// tap on it puts the look back exactly (RemoveMakeup::PutBack) with
// "Chose". Any other press (a new stroke, a tap elsewhere) or the end of the
// time lets the wipe stand. Game time counts, so a full-screen ad holds it.
//
// A scene sets every field; `_undoButton` is the button's own (it is shown
// and hidden here) and Start binds its click.
class UndoWipe : public engine::Behaviour {
  public:
    // Its scene fields, what each must hold, and what a dump shows.
    const engine::FieldTable* fields() const override;
    static constexpr float kOfferSeconds = 6.0f;
    static constexpr std::array<std::string_view, 0> kClipNames{};

    void Start() override;
    void Update() override;

    // Shows the undo for `look`, from now on; a look offered or kept before
    // is let go first.
    void Offer(SavedLook look);
    // Keeps `look` for an offer later (home: once play brings the salon
    // back, OfferKept).
    void Keep(SavedLook look);
    void OfferKept();
    // The click action: the look comes back.
    void Undo();
    // The wipe stands.
    void Dismiss();

    bool offered() const { return offered_; }
    float timeLeft() const { return timeLeft_; }

    engine::Button* _undoButton = nullptr;
    RemoveMakeup* _removeMakeup = nullptr;
    SoundManager* _soundManager = nullptr;

  private:
    void Show(bool on);

    SavedLook look_;
    bool offered_ = false;
    float timeLeft_ = 0;
};

}  // namespace game
