/*
 * Toggles two animations together, with _clicked as the lock between taps. OpenMenuList plays both
 * clips, flips _openMenu, clears _clicked and schedules Clicked, which sets it again; a tap in
 * between returns before it changes anything.
 */
#include "navigation/MenuButtons.h"

#include "platform/core/Fields.h"
#include "platform/ui/AnimationFields.h"
#include "sound/SoundManager.h"

namespace game {

void MenuButtons::Start() {
    // The menu counts as open at first, so the first toggle makes `open` false and plays entry 0
    // of both clip arrays.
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

const engine::FieldTable* MenuButtons::fields() const {
    using T = MenuButtons;
    // Built once, on the first call, and shared by all instances, so the returned pointer stays
    // valid.
    static const engine::Fields<T> kFields =
        engine::Fields<T>("MenuButtons")
            .Ref("_menuButton", &T::_menuButton)
            .Holds("_openMenuAnimation", &T::_openMenuAnimation, engine::HasClips(kMenuBarClips))
            .Holds("_homeButtonAnimation", &T::_homeButtonAnimation,
                   engine::HasClips(kHomeButtonClips))
            .Ref("_soundManager", &T::_soundManager)
            .Shows("_openMenu", &T::_openMenu)
            .Shows("_clicked", &T::_clicked);
    return &kFields;
}

}  // namespace game
