#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "navigation/PageClips.h"
#include "platform/core/Behaviour.h"

namespace engine {
class Animation;
class Button;
class GameObject;
}  // namespace engine

namespace game {

class RemoveMakeup;
class SoundManager;
class SwipeTableElements;
class TableButtonsManager;

// The replay button: starts the makeover again in the salon. It lowers the
// first raised brush (the glitter eyeliner's is not tested) and, once that
// has gone down (0.8 s later) or at once if none was raised, slides the
// table back to page 0 and takes all makeup off. Play goes on: the
// navigator, the menu lock, the controls and the selected category stay.
//
// A scene sets every field and `_replayPagesAnimator` holds
// kPageClips.For(number of table pages).
class ReplayButton : public engine::Behaviour {
  public:
    // Its scene fields, what each must hold, and what a dump shows.
    const engine::FieldTable* fields() const override;
    // The clips that slide a table page back to page 0:
    // "Page2ReplayAnimation" for page 1. Page 0 has none.
    static constexpr PageClips kPageClips{"Replay", 1};

    // Makes ReplayGame the click action of `_replayButton`.
    void Start() override;
    // Lowers a brush, then replays.
    void ReplayGame();
    // Back to page 0 and a clean face: at once from ReplayGame, or 0.8 s
    // later when a brush had to go down first.
    void ReplayAnimation();

    engine::Button* _replayButton = nullptr;
    RemoveMakeup* _removeMakeup = nullptr;
    TableButtonsManager* _tableButtonsManager = nullptr;
    std::vector<engine::GameObject*> _tablePages;  // only their number is used
    SwipeTableElements* _pageNumber = nullptr;
    engine::Animation* _replayPagesAnimator = nullptr;
    SoundManager* _soundManager = nullptr;
};

}  // namespace game
