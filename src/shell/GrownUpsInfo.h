#pragma once

#include <memory>

#include "platform/core/Behaviour.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

// The grown-ups' info: a quiet button on the start screen opens, once a
// grown-up has answered the grown-ups gate, a panel with the game's version,
// the privacy-policy page and the licences of the game and of everything it
// is built with. The panel's links open without a second question, since the
// gate was answered on the way in, and the panel closes as one opens, so a
// child who comes back to the game finds the start screen, not open links.
// Its close button (and the back key) closes it.
class GrownUpsInfo : public engine::Behaviour {
  public:
    // Binds the buttons; where the device has no licences to show, or no
    // privacy page is set (privacy.page_url), its button is not offered.
    void Start() override;
    // Asks the gate; the panel shows once it is answered. Without an
    // application (and so without a gate) the panel does not open.
    void OpenGrownUpsInfo();
    // Opens the privacy-policy page (PrivacyPage), then closes the panel.
    void OpenPrivacyPolicy();
    // Opens the licences (Application::OpenLicences), then closes the panel.
    void OpenLicences();
    void CloseGrownUpsInfo();
    // Its scene fields, what each must hold, and what a dump shows.
    const engine::FieldTable* fields() const override;

    // Scene references.
    engine::Button* _grownUpsInfoButton = nullptr;
    engine::GameObject* _grownUpsInfoPanel = nullptr;
    engine::Button* _privacyPolicyButton = nullptr;
    engine::Button* _licencesButton = nullptr;
    engine::Button* _grownUpsInfoCloseButton = nullptr;

  private:
    // Gone with the behaviour: a gate answered after the scene went opens
    // nothing.
    std::shared_ptr<int> alive_ = std::make_shared<int>();
};

}  // namespace game
