#pragma once

#include "platform/core/Behaviour.h"

namespace engine {
class Application;
class Button;
class GameObject;
}  // namespace engine

namespace game {

class SoundManager;

// The salon's exit and rate panels, on the salon state's object: the device's
// back key opens the exit panel, whose two buttons leave the game or stay,
// and a button of the salon opens the rate panel. Each of them sounds "Menu".
class ExitAndRatePanels : public engine::Behaviour {
  public:
    // Its scene fields, what each must hold, and what a dump shows.
    const engine::FieldTable* fields() const override;
    // Makes a click of `_yesButton` quit the game, of `_noButton` hide
    // `_exitPanel` and of `_rateButton` run RateApp().
    void Start() override;
    // On Android only: when the back key went down this frame, "Menu" sounds
    // and `_exitPanel` shows (again on every press; it stays shown).
    void Update() override;
    // Plays "Menu" and shows `_rateGamePanel`.
    void RateApp();

    // Scene references.
    engine::GameObject* _exitPanel = nullptr;
    engine::Button* _yesButton = nullptr;
    engine::Button* _noButton = nullptr;
    engine::Button* _rateButton = nullptr;
    engine::GameObject* _rateGamePanel = nullptr;
    SoundManager* _soundManager = nullptr;

  private:
    void PlayMenuSound();

    // The application service, looked up once at the start (null where the
    // backend has none: then the back key is not watched).
    engine::Application* application_ = nullptr;
};

}  // namespace game
