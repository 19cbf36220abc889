/*
 * Toggles the menu bar and home button together, with _clicked as the lock that Invoke later
 * releases.
 */
#include "navigation/MenuButtons.h"

#include "sound/SoundManager.h"

namespace game {

void MenuButtons::Start() {
    // Starting as true makes the first tap compute open as false, so the clips at index 0 play.
    _openMenu = true;
    _menuButton->AddListener([this] { OpenMenuList(); });
    _clicked = true;
}

void MenuButtons::OpenMenuList() {
    if (!_clicked) {
        return;
    }
    const bool open = !_openMenu;
    _openMenuAnimation->Play(open ? kMenuBarClips[1] : kMenuBarClips[0]);
    _homeButtonAnimation->Play(open ? kHomeButtonClips[1] : kHomeButtonClips[0]);
    _soundManager->PlayButtonsSound("Menu", true);
    _clicked = false;
    _openMenu = open;
    Invoke(&MenuButtons::Clicked, 1.0);
}

}  // namespace game
