/*
 * Runs the start screen: a press of play leads either through the intro video or straight to the
 * shared entry step, StartActions. The first press starts the video and a routine that sleeps
 * until the video's time is up; the skip handler can reach the entry step sooner, and `_skipped`
 * keeps the routine from entering a second time. `_firstTimeOpened` sends later presses past the
 * video. The remaining handlers open or close panels, quit, or record the privacy consent. Start
 * must run first, since it connects the play and skip handlers.
 */
#include "shell/StartGame.h"

#include "accessories/UndoWipe.h"
#include "navigation/SwipeTableElements.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/device/Application.h"
#include "platform/media/VideoPlayer.h"
#include "platform/ui/AnimationFields.h"
#include "platform/ui/UI.h"
#include "salon/Edition.h"
#include "shell/PrivacyPage.h"
#include "sound/SoundManager.h"
#if SALON_ADS
#include "ads/AdsManager.h"
#endif

namespace game {

void StartGame::Start() {
    // This uses the same animation that StartActions later switches over to blinking.
    _blinkAnimation->Play(kOpenEyesClip);
    _startButton->AddListener([this] { StartTheGame(); });
    _skipButton->AddListener([this] { SkipIntro(); });
}

void StartGame::StartTheGame() {
#if SALON_ADS
    // The scene may have no ads manager; the press then goes on without requesting a video, and
    // the panel below is shown either way.
    if (AdsManager* ads = AdsManager::Instance(scene())) {
        ads->CreateAndLoadRewardedAd();
    }
    _adsPanel->SetActive(true);
#endif
    _soundManager->PlayButtonsSound("Play", true);
    if (!_firstTimeOpened) {
        _videoPlayer->SetActive(true);
        _videoPlayer->GetComponent<engine::VideoPlayer>()->Play();
        _soundManager->PlayButtonsSound("Video", true);
        // Set when the video starts, not when it ends, so a further press goes straight to
        // StartActions.
        _firstTimeOpened = true;
        StartRoutine(Wait());
    } else {
        StartActions();
    }
}

engine::Routine StartGame::Wait() {
    // SkipIntro does not stop this wait, so the flag is read after waking. With a skip at 5 s the
    // salon enters at 5 s, and at 17.7 s the routine finds `_skipped` true and ends.
    co_await engine::WaitForSeconds{wait_time};
    // A skip has brought the salon in already; it enters once.
    if (!_skipped) {
        _videoPlayer->SetActive(false);
        StartActions();
    }
}

void StartGame::SkipIntro() {
    _videoPlayer->GetComponent<engine::VideoPlayer>()->Stop();
    _videoPlayer->SetActive(false);
    // Stopping the video's background sound stops every effect then
    // sounding, so the skip's click comes after it, to be heard.
    _soundManager->PlayButtonsSound("Video", false);
    _soundManager->PlayButtonsSound("Play", true);
    // Not reset here: the video, and with it the wait this flag answers, starts on the first press
    // alone.
    _skipped = true;
    StartActions();
}

// The object must carry an Animation that holds the clip; fields() declares this for the objects
// StartActions passes in.
void StartGame::PlayOn(engine::GameObject* object, std::string_view clip) {
    object->GetComponent<engine::Animation>()->Play(clip);
}

void StartGame::StartActions() {
    _girlStartPosition->Play(kGirlMovementLeftClip);
    _blinkAnimation->Play(kBlinkClip);
    _startPanel->SetActive(false);
    _gameSection->SetActive(true);
    _startBackground->SetActive(false);
    PlayOn(_tablebuttonPage1, kStartPagesClip);
    PlayOn(_menuAnimation, kStartMenuUpClip);
    // The Button is fetched from the home object rather than kept in a field, which is why
    // fields() has a separate check for it.
    _homeButton->GetComponent<engine::Button>()->SetEnabled(true);
    PlayOn(_homeButton, kHomeButtonInClip);
    PlayOn(_sideCategoryButtons, kPickMenuClip);
    // The navigator's first counted release only arms page switching.
    _activateSwipe->SetGameStarted(true);
    _menuButton->SetEnabled(true);
    _starSpinning->Play();
    // Back from home: the look the home button took off can come back.
    if (UndoWipe* undo = scene().FindCached<UndoWipe>()) {
        undo->OfferKept();
    }
#if SALON_ADS
    // The banner comes with the salon, never over the intro video.
    if (AdsManager* ads = AdsManager::Instance(scene())) {
        ads->ShowBannerWhenReady();
    }
#endif
}

void StartGame::OpenMoreGames() {
    _soundManager->PlayButtonsSound("Menu", true);
    _moreGamesPanel->SetActive(true);
}

void StartGame::CloseMoreGames() {
    _soundManager->PlayButtonsSound("Menu", true);
    _moreGamesPanel->SetActive(false);
}

void StartGame::ExitGame() {
    _soundManager->PlayButtonsSound("Menu", true);
    // Quitting goes through the application service when one is registered; otherwise the engine
    // itself is told to quit.
    if (auto* app = engine().services().Get<engine::Application>()) {
        app->Quit();
    } else {
        engine().Quit();
    }
}

void StartGame::CloseExitPanel() {
    _soundManager->PlayButtonsSound("Menu", true);
    _exitPanel->SetActive(false);
}

void StartGame::OpenPolicyPanel() {
    _privacyPolicyPanel->SetActive(true);
}

void StartGame::ClosePolicyPanel() {
    _soundManager->PlayButtonsSound("Chose", true);
    _privacyPolicyPanel->SetActive(false);
    StorePrivacyAccepted(engine());
}

void StartGame::LearnMore() {
    _soundManager->PlayButtonsSound("Select", true);
    OpenPrivacyPage(engine());
}

const engine::FieldTable* StartGame::fields() const {
    using T = StartGame;
    // Built on the first call and shared by all objects of the class, since it holds member
    // pointers and not values. The clip names are the constants the Play calls use, so both change
    // together.
    static const engine::Fields<T> kFields =
        engine::Fields<T>("StartGame")
            .Ref("_startButton", &T::_startButton)
            .Ref("_menuButton", &T::_menuButton)
            .Ref("_skipButton", &T::_skipButton)
            .Ref("_gameSection", &T::_gameSection)
            .Ref("_startPanel", &T::_startPanel)
            .Ref("_startBackground", &T::_startBackground)
            .Ref("_activateSwipe", &T::_activateSwipe)
            .Ref("_soundManager", &T::_soundManager)
            .Ref("_moreGamesPanel", &T::_moreGamesPanel)
            .Ref("_privacyPolicyPanel", &T::_privacyPolicyPanel)
            .Ref("_adsPanel", &T::_adsPanel)
            .Ref("_exitPanel", &T::_exitPanel)
            .Optional("_videoPlayer", &T::_videoPlayer)
            .Where([](const T& s, engine::FieldCheck& c) {
                c.On<engine::VideoPlayer>("_videoPlayer", s._videoPlayer, "video player");
                // A null field is passed over here, because the check needs an object to search
                // and to name in its message.
                if (s._homeButton != nullptr &&
                    s._homeButton->GetComponent<engine::Button>() == nullptr) {
                    c.Fault("_homeButton (" + s._homeButton->Path() + ") carries no button");
                }
            })
            .Holds("_blinkAnimation", &T::_blinkAnimation,
                   engine::HasClips(std::array{kOpenEyesClip, kBlinkClip}))
            .Holds("_girlStartPosition", &T::_girlStartPosition,
                   engine::HasClip(kGirlMovementLeftClip))
            .Holds("_tablebuttonPage1", &T::_tablebuttonPage1, engine::HasClip(kStartPagesClip))
            .Holds("_menuAnimation", &T::_menuAnimation, engine::HasClip(kStartMenuUpClip))
            .Holds("_homeButton", &T::_homeButton, engine::HasClip(kHomeButtonInClip))
            .Holds("_sideCategoryButtons", &T::_sideCategoryButtons, engine::HasClip(kPickMenuClip))
            .Holds("_starSpinning", &T::_starSpinning, engine::HasDefaultClip());
    return &kFields;
}

}  // namespace game
