#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "accessories/RemoveMakeup.h"
#include "navigation/PageClips.h"
#include "platform/core/Behaviour.h"

namespace engine {
class Animation;
class Button;
class GameObject;
}  // namespace engine

namespace game {

class MenuButtons;
class RemoveMakeup;
class SoundManager;
class SwipeTableElements;
class TableButtonsManager;

// Takes every category's makeup off the face, each removal routine once, and
// clears the used flag of every colour entry: what the home button and the
// replay button share. The is-changing flags, the colours being painted and
// the skin-tone paint layers stay as they are. Hands back the look taken
// off, for the undo.
SavedLook TakeAllMakeupOff(RemoveMakeup& removeMakeup, TableButtonsManager& table);

// The home button: leaves the salon for the start screen with a clean face.
// The banner goes and the eyes open at once; unless the menu button was
// toggled less than a second ago (its lock), the table slides back to page
// 0, the navigator stops, the salon's controls fold away, every raised brush
// but the glitter eyeliner's goes down, the stars stop, all makeup comes off,
// the girl moves right, and one second later the start panel shows. Play
// starts again from the start screen, which enables the home button again.
//
// A scene sets every field. `_pagesAnimation` holds kPageClips.For(number of
// table pages); the other components hold the clips listed below.
class RestartGame : public engine::Behaviour {
  public:
    // Its scene fields, what each must hold, and what a dump shows.
    const engine::FieldTable* fields() const override;
    static constexpr std::string_view kOpenEyesClip = "OpenEyesAnimation";            // blink
    static constexpr std::string_view kStartMenuDownClip = "StartMenuDownAnimation";  // menu
    static constexpr std::string_view kHomeButtonOutClip = "HomeButtonOutAnimation";  // home
    static constexpr std::string_view kPickMenuOutClip = "PickMenuOutAnimation";      // side
    static constexpr std::string_view kGirlMovementRightClip = "GirlMovementRight";   // girl
    // Also played: the down clips of the brush rows (kBrushes) on the
    // category buttons.

    // The clips that slide a table page back: "Page1RestartAnimation" for
    // page 0.
    static constexpr PageClips kPageClips{"Restart"};

    // Makes ReStartTheGame the click action of `_homeButton`.
    void Start() override;
    // Returns to the start screen.
    void ReStartTheGame();
    // Run 1.0 s after a return: the start panel and its background show.
    void StartButtonActive();

    engine::Button* _homeButton = nullptr;  // its object plays kHomeButtonOutClip
    engine::GameObject* _startPanel = nullptr;
    engine::Button* _menuButton = nullptr;
    std::vector<engine::GameObject*> _tablePages;  // only their number is used
    engine::GameObject* _pagesAnimation = nullptr;
    engine::GameObject* _sideCategoryButtons = nullptr;
    engine::GameObject* _menuAnimation = nullptr;
    engine::GameObject* _startBackground = nullptr;
    engine::Animation* _girlPosition = nullptr;
    SwipeTableElements* _pageNumber = nullptr;
    RemoveMakeup* _removeMakeup = nullptr;
    TableButtonsManager* _tableButtonsManager = nullptr;
    MenuButtons* _menuButtons = nullptr;  // only its lock is read
    engine::Animation* _starSpinning = nullptr;
    SoundManager* _soundManager = nullptr;
    engine::Animation* _blinkAnimation = nullptr;
    engine::GameObject* _adsPanel = nullptr;
};

}  // namespace game
