#pragma once

#include <array>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/ui/Animation.h"
#include "platform/ui/UI.h"

namespace game {

class SoundManager;

// The menu group: the menu button folds the menu bar and the home button in
// and out, and is locked for one second after each toggle (the home button
// checks the same lock).
class MenuButtons : public engine::Behaviour {
  public:
    // Its scene fields, what each must hold, and what a dump shows.
    const engine::FieldTable* fields() const override;
    // The clips this group plays on its two animation components.
    static constexpr std::array<std::string_view, 2> kMenuBarClips{"MenuButtonsDownAnimation",
                                                                   "MenuButtonsUpAnimation"};
    static constexpr std::array<std::string_view, 2> kHomeButtonClips{"HomeButtonOutAnimation",
                                                                      "HomeButtonInAnimation"};

    void Start() override;
    // The menu button's click action.
    void OpenMenuList();
    // Run one second after each toggle: the menu button may be used again.
    void Clicked() { _clicked = true; }

    // Scene references.
    engine::Button* _menuButton = nullptr;
    engine::Animation* _openMenuAnimation = nullptr;
    engine::Animation* _homeButtonAnimation = nullptr;
    SoundManager* _soundManager = nullptr;

    // Read and written by the page navigator and the return home.
    bool _openMenu = false;
    bool _clicked = false;
};

// Has no fields; its steps do nothing.
class OpenMenu : public engine::Behaviour {};

}  // namespace game
