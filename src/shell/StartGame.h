#pragma once

#include <array>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/ui/Animation.h"
#include "platform/ui/UI.h"

namespace game {

class SoundManager;
class SwipeTableElements;

// The start screen of the game scene. The play button requests a new
// rewarded video and, on the first press in the scene's life, plays the
// intro video (which the skip button ends early); then the salon enters:
// the start panel goes, the table, menu and home button come in, the page
// navigator starts and the banner is requested. A later press, after the home button brought the
// player back, brings the salon in at once.
//
// It also owns the start screen's panels: more games, exit and the privacy
// panel, whose accept control stores the consent.
//
// The scene sets every field but the two flags; the objects named as "with an
// animation component" carry one, `_homeButton` also a Button, `_videoPlayer`
// a VideoPlayer with the intro clip.
class StartGame : public engine::Behaviour {
  public:
    // Its scene fields, what each must hold, and what a dump shows.
    const engine::FieldTable* fields() const override;
    // The clips played, each on the animation of the field named; the
    // spinning star plays its default clip.
    static constexpr std::string_view kOpenEyesClip = "OpenEyesAnimation";          // blink
    static constexpr std::string_view kGirlMovementLeftClip = "GirlMovementLeft";   // girl
    static constexpr std::string_view kBlinkClip = "Blink";                         // blink
    static constexpr std::string_view kStartPagesClip = "StartPagesAnimation";      // page 1
    static constexpr std::string_view kStartMenuUpClip = "StartMenuUpAnimation";    // menu
    static constexpr std::string_view kHomeButtonInClip = "HomeButtonInAnimation";  // home
    static constexpr std::string_view kPickMenuClip = "PickMenuAnimation";          // side
    // The button sounds it asks for.
    static constexpr std::array<std::string_view, 2> kSounds{"Play", "Video"};

    // Opens the eyes and wires the play and skip buttons.
    void Start() override;

    void OpenMoreGames();
    void CloseMoreGames();
    // Quits the application.
    void ExitGame();
    void CloseExitPanel();

    // The privacy panel: shown by the loading bar until consent is given.
    void OpenPolicyPanel();
    // The accept control: hides the panel and stores the consent for good.
    void ClosePolicyPanel();
    // The learn-more control: opens the privacy-policy page; accepts nothing
    // and leaves the panel open.
    void LearnMore();

    bool FirstTimeOpened() const { return _firstTimeOpened; }
    bool Skipped() const { return _skipped; }

    // Scene references.
    engine::Button* _startButton = nullptr;
    engine::Button* _menuButton = nullptr;
    engine::Button* _skipButton = nullptr;
    engine::GameObject* _gameSection = nullptr;
    engine::GameObject* _startPanel = nullptr;
    engine::GameObject* _tablebuttonPage1 = nullptr;
    engine::GameObject* _sideCategoryButtons = nullptr;
    engine::GameObject* _menuAnimation = nullptr;
    engine::GameObject* _homeButton = nullptr;
    engine::GameObject* _startBackground = nullptr;
    engine::Animation* _girlStartPosition = nullptr;
    SwipeTableElements* _activateSwipe = nullptr;
    engine::Animation* _starSpinning = nullptr;
    SoundManager* _soundManager = nullptr;
    engine::Animation* _blinkAnimation = nullptr;
    engine::GameObject* _videoPlayer = nullptr;
    // Seconds of game time from the start of the intro video to the salon.
    float wait_time = 17.7f;
    engine::GameObject* _moreGamesPanel = nullptr;
    engine::GameObject* _privacyPolicyPanel = nullptr;
    // Shown whenever the salon starts (in the game with ads); the return
    // home hides it.
    engine::GameObject* _adsPanel = nullptr;
    engine::GameObject* _exitPanel = nullptr;

  private:
    // The play button.
    void StartTheGame();
    // The skip button: assumed clickable only while the intro plays.
    void SkipIntro();
    // Waits out the intro, then brings the salon in unless it was skipped.
    engine::Routine Wait();
    // The salon enters.
    void StartActions();

    static void PlayOn(engine::GameObject* object, std::string_view clip);

    // False until the intro video has been started once in this scene.
    bool _firstTimeOpened = false;
    // True once the player has skipped the intro.
    bool _skipped = false;
};

}  // namespace game
