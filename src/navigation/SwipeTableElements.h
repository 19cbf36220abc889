#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "salon/Categories.h"

namespace engine {
class Animation;
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace game {

class FramesChanging;
class MenuButtons;
class SoundManager;
class TableButtonsManager;

// The brushes that the photo button, the home button and replay put away, in
// the order they test them. The glitter eyeliner's is not among them: it
// stays raised.
inline constexpr auto kBrushesPutAway =
    std::to_array<Brush>({Brush::Skintone, Brush::Blush, Brush::Eyeshadow, Brush::Eyelashes,
                          Brush::Eyeliner, Brush::Lipstick, Brush::Gloss});

// The page navigator of the salon table: eight table pages (0 to 7) and,
// after the last, the finish page. A horizontal swipe that begins in the
// bottom strip of the screen, where the table lies, changes the page: finger
// moving left shows the next page, moving right the previous one. A page
// change plays a praise exclamation now and then, the swipe sound and the
// page's slide clip, drops the selected category, puts away the brushes of
// the page being left, brings the menu group back to its starting state and
// locks swiping for half a second. The forward swipe on page 7 shows the
// finish page, after which swiping stays off until the back button calls
// SwitchPage.
//
// Nothing happens until the start screen sets GameStarted. The first counted
// release after that only arms page switching.
//
// A scene sets the references (down to `_girlPosition`, and `_frames`); the
// start step measures the swipe thresholds and sets the page state. The same
// object carries `_swipeAnimator`, which holds kSwipeClips (the back button
// finds the navigator there). The other components hold the clips listed
// for them below.
class SwipeTableElements : public engine::Behaviour {
  public:
    // Its scene fields, what each must hold, and what a dump shows.
    const engine::FieldTable* fields() const override;
    enum class Direction { Backward, Forward };
    // How the table is reset after a page change: order A puts away the
    // brushes of the page left before the menu reset; order B (pages 5 to 7,
    // which carry no brushes) starts with the menu reset. The forward swipe
    // on page 7 goes to the finish page instead.
    enum class Reset { OrderA, OrderB, FinishPage };
    // Which praise sound comes next: the usual pairing plays "Wow" when
    // `_exclamations` is set and "SoNice" when not; the reversed one swaps
    // them. Either way the flag flips.
    enum class Pairing { Usual, Reversed };

    // One row of the transition table: what a swipe in a direction does on a
    // page. A threshold of 0 means no praise step (the counter is neither
    // tested nor reset).
    struct Transition {
        std::int32_t page;
        Direction direction;
        float praiseThreshold;
        Pairing pairing;
        std::string_view clip;  // on `_swipeAnimator`
        std::int32_t step;      // added to the page
        Reset reset;
    };

    // The page clips name the page that comes into view, counting from 1;
    // "Page0BackwardAnimation" is played on the first page, where nothing
    // comes in and the page stays.
    static constexpr std::array<Transition, 16> kTransitions{{
        {0, Direction::Backward, 0, Pairing::Usual, "Page0BackwardAnimation", 0, Reset::OrderA},
        {1, Direction::Backward, 0, Pairing::Usual, "Page1BackwardAnimation", -1, Reset::OrderA},
        {2, Direction::Backward, 10, Pairing::Usual, "Page2BackwardAnimation", -1, Reset::OrderA},
        {3, Direction::Backward, 10, Pairing::Usual, "Page3BackwardAnimation", -1, Reset::OrderA},
        {4, Direction::Backward, 5, Pairing::Usual, "Page4BackwardAnimation", -1, Reset::OrderA},
        {5, Direction::Backward, 5, Pairing::Usual, "Page5BackwardAnimation", -1, Reset::OrderB},
        {6, Direction::Backward, 0, Pairing::Usual, "Page6BackwardAnimation", -1, Reset::OrderB},
        {7, Direction::Backward, 0, Pairing::Usual, "Page7BackwardAnimation", -1, Reset::OrderB},
        {0, Direction::Forward, 0, Pairing::Usual, "Page2ForwardAnimation", 1, Reset::OrderA},
        {1, Direction::Forward, 0, Pairing::Usual, "Page3ForwardAnimation", 1, Reset::OrderA},
        {2, Direction::Forward, 5, Pairing::Usual, "Page4ForwardAnimation", 1, Reset::OrderA},
        {3, Direction::Forward, 10, Pairing::Usual, "Page5ForwardAnimation", 1, Reset::OrderA},
        {4, Direction::Forward, 10, Pairing::Usual, "Page6ForwardAnimation", 1, Reset::OrderA},
        {5, Direction::Forward, 5, Pairing::Reversed, "Page7ForwardAnimation", 1, Reset::OrderB},
        {6, Direction::Forward, 0, Pairing::Usual, "Page8ForwardAnimation", 1, Reset::OrderB},
        {7, Direction::Forward, 0, Pairing::Usual, "Page9ForwardAnimation", 0, Reset::FinishPage},
    }};

    // The clips each component must hold. `_swipeAnimator` also holds
    // "Page8BackwardAnimation", which the back button plays there.
    static constexpr std::array<std::string_view, 17> kSwipeClips{
        "Page0BackwardAnimation", "Page1BackwardAnimation", "Page2BackwardAnimation",
        "Page3BackwardAnimation", "Page4BackwardAnimation", "Page5BackwardAnimation",
        "Page6BackwardAnimation", "Page7BackwardAnimation", "Page8BackwardAnimation",
        "Page2ForwardAnimation",  "Page3ForwardAnimation",  "Page4ForwardAnimation",
        "Page5ForwardAnimation",  "Page6ForwardAnimation",  "Page7ForwardAnimation",
        "Page8ForwardAnimation",  "Page9ForwardAnimation"};
    // The table's pages: the photo, replay and restart buttons hold each.
    static constexpr std::size_t kTablePages = 8;
    static constexpr std::string_view kFinishUiClip = "FinishUiAnimation";  // _finishAnimator
    static constexpr std::string_view kInvisibleButtonsClip = "InvisibleButtons";    // _backMenu...
    static constexpr std::string_view kPickMenuOutClip = "PickMenuOutAnimation";     // side buttons
    static constexpr std::string_view kGirlMovementRightClip = "GirlMovementRight";  // girl
    // Also played: MenuButtons::kMenuBarClips[1] and kHomeButtonClips[1] on
    // the menu group's components, the down clips of
    // the brush rows (kBrushes) on the category buttons.

    void Start() override;
    // Recognises a swipe, after all normal per-frame work; a page key (the
    // window's arrow keys and mouse wheel) turns the page the same way.
    void LateUpdate() override;
    // What a swipe in the direction does, under the same rules (the game
    // started, switching armed, the page lock): the table's page buttons,
    // the page keys and the swipe all come here. Forward is the next page.
    void Turn(Direction direction);

    bool GameStarted() const { return _gameStarted; }
    void SetGameStarted(bool started) { _gameStarted = started; }
    std::int32_t Page() const { return _page; }
    void SetPage(std::int32_t page) { _page = page; }
    std::int32_t Frame() const { return _frame; }
    void SetFrame(std::int32_t frame) { _frame = frame; }

    // Swiping may change the page again: the back button of the finish page
    // calls it. Half a second after each page change the same happens,
    // unless the finish page has come in meanwhile (the photo button right
    // after a swipe): there swiping stays off until the back button.
    void SwitchPage() {
        _switchPage = true;
        _onFinishPage = false;
    }
    // Shows the finish page: its user interface comes in, the girl moves
    // right, the pick-list side buttons leave, the menu group is brought to
    // its starting state and the buttons of `_backMenuButtonsAnimation` are
    // hidden, swiping stops and the table is reset. No brush is lowered and
    // the page stays.
    void ToFinishPage();
    bool OnFinishPage() const { return _onFinishPage; }
    // Puts the finish page away when the salon is left from it (the home
    // button): its user interface goes, the menu group's buttons come back,
    // the frame is hidden and swiping is on again, as the back button would
    // leave it. Nothing happens elsewhere.
    void LeaveFinishPage();
    // Hides every object of `_frames`; for a control or an animation event.
    void SwitchFrame();

    // The transition for a swipe on a page, or null for a page outside 0 to 7.
    static const Transition* FindTransition(std::int32_t page, Direction direction);

    // Scene references.
    engine::Animation* _swipeAnimator = nullptr;
    engine::Animation* _finishAnimator = nullptr;
    engine::Animation* _backMenuButtonsAnimation = nullptr;
    TableButtonsManager* _tableButtonsManager = nullptr;
    engine::GameObject* _sideCategoryButtons = nullptr;
    MenuButtons* _menuButtonsAnimation = nullptr;
    FramesChanging* _framesChanging = nullptr;  // held, not used here
    SoundManager* _soundManager = nullptr;      // optional: no sounds without it
    engine::ParticleSystem* _congratsStars = nullptr;
    engine::Animation* _girlPosition = nullptr;

    // Frames since the last praise row, in hundredths: grows by 0.01 every
    // frame while the game is started.
    float _counter = 0;
    // Which praise sound comes next.
    bool _exclamations = false;
    // Least horizontal travel of a swipe and height of the swipe zone from
    // the bottom edge, in screen pixels: a tenth and 15 % of the height of
    // the game's canvas (the whole screen on a phone).
    float minSwipeLength = 0;
    float minSwipeHeight = 0;
    // Pointer positions in screen pixels from the canvas's bottom-left
    // corner: the last press seen while the game was started, the last
    // release, and their difference.
    engine::Vec2 firstPressPos;
    engine::Vec2 secondPressPos;
    engine::Vec2 currentSwipe;

    std::int32_t _page = 0;  // 0 to 7; stays 7 while the finish page shows
    std::int32_t _frame = 0;
    std::vector<engine::GameObject*> _frames;  // what SwitchFrame hides
    bool _switchPage = false;                  // a swipe may change the page
    bool _switchFrame = true;                  // nothing reads it
    bool _gameStarted = false;
    bool _firstTimeOpened = true;  // the first counted release has not come yet

  private:
    void MeasureThresholds();
    void ArmAfterTheFirstRelease();
    void Perform(const Transition& row);
    void Praise(const Transition& row);
    void MenuReset();
    void PlaySound(std::string_view name);
    // Run 1.2 s after ToFinishPage when the menu group had to be reset
    // first; does nothing once that visit of the finish page is over.
    void DeactivateButtons();
    // Run 0.5 s after each page change.
    void EndPageLock();

    // The canvas height the thresholds were measured on.
    float _measuredHeight = 0;
    // Shown by ToFinishPage, left by SwitchPage.
    bool _onFinishPage = false;
    // Visits of the finish page so far, and the visit each DeactivateButtons
    // still to come belongs to, oldest first.
    std::uint32_t _finishVisits = 0;
    std::deque<std::uint32_t> _pendingButtonHides;
};

}  // namespace game
