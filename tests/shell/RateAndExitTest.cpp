// The exit panel behind the back key and the rate panel, with the sounds
// heard through the headless mixer and the store page through the recording
// application.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/headless/FrameStepper.h"
#include "platform/headless/HeadlessAudioSink.h"
#include "platform/headless/RecordingApplication.h"
#include "platform/ui/UI.h"
#include "salon/GameConfig.h"
#include "shell/ExitAndRatePanels.h"
#include "shell/RateButton.h"
#include "shell/RateGame.h"
#include "sound/SoundManager.h"
#include "support/GateAnswers.h"

namespace {

using engine::GameObject;
using game::BrisaButtonsSounds;
using game::BrisaButtonsSoundsData;
using game::ExitAndRatePanels;
using game::RateButton;
using game::RateGame;
using game::SoundManager;
using Strings = std::vector<std::string>;

// Fills ten seconds of a constant level for two channels: kSampleRate * 2 * 10 floats. Sounds()
// counts the voices the mixer holds, so a clip that ended early would drop out of the tally. The
// name given here is the one Sounds() matches.
engine::AudioClip Tone(const std::string& name) {
    // Long enough that every play of a test is still heard at its end.
    std::vector<float> s(engine::AudioClip::kSampleRate * 2 * 10, 0.5f);
    return engine::AudioClip::FromSamples(name, s, 2, engine::AudioClip::kSampleRate);
}

// The game scene's share of panels: the salon's exit panel and one rate
// button, the rate panel with RateGame, and the menu bar's RateButton.
struct Shell {
    // Wires the whole scene by hand and runs one frame, so a test gets panels that have already
    // started and can click or press straight away. The device kind decides whether the back key
    // is watched, and the store flag whether the rate buttons are shown.
    explicit Shell(engine::DeviceKind device, bool store = true)
        : config(MakeConfig(device)), app(engine, config) {
        // Set before LoadScene, because the rate buttons are already shown or hidden according to
        // it once the constructor's single frame has run.
        app.SetCanOpenStore(store);
        sink.Attach(engine);
        engine.services().Provide<engine::Application>(&app);
        // The builder captures this and fills in the raw pointers below, which point at objects
        // owned by the scene. They are null until LoadScene has built it, and a Shell must stay
        // where it was constructed.
        engine.RegisterScene(1, "Game", [this](engine::Scene& s) {
            GameObject& sounds = s.CreateObject("SoundManager");
            soundManager = &sounds.AddComponent<SoundManager>();
            engine::Wire(*soundManager, &game::SoundManager::_buttonsSoundDataBase, &catalogue);
            engine::Wire(*soundManager, &game::SoundManager::_audio,
                         &s.CreateObject("Audio", &sounds).AddComponent<engine::AudioSource>());
            engine::Wire(*soundManager, &game::SoundManager::_music,
                         &s.CreateObject("Music", &sounds).AddComponent<engine::AudioSource>());

            exitPanel = &s.CreateObject("ExitPanel");
            rateGamePanel = &s.CreateObject("RateGamePanel");
            panels = &s.CreateObject("MakeupSalonManager").AddComponent<ExitAndRatePanels>();
            engine::Wire(*panels, &game::ExitAndRatePanels::_exitPanel, exitPanel);
            engine::Wire(*panels, &game::ExitAndRatePanels::_yesButton,
                         &s.CreateObject("YesButton", exitPanel).AddComponent<engine::Button>());
            engine::Wire(*panels, &game::ExitAndRatePanels::_noButton,
                         &s.CreateObject("NoButton", exitPanel).AddComponent<engine::Button>());
            engine::Wire(*panels, &game::ExitAndRatePanels::_rateButton,
                         &s.CreateObject("RateButton").AddComponent<engine::Button>());
            engine::Wire(*panels, &game::ExitAndRatePanels::_rateGamePanel, rateGamePanel);
            engine::Wire(*panels, &game::ExitAndRatePanels::_soundManager, soundManager);

            rate = &rateGamePanel->AddComponent<RateGame>();
            engine::Wire(
                *rate, &game::RateGame::_confirmRateGame,
                &s.CreateObject("ConfirmRateGame", rateGamePanel).AddComponent<engine::Button>());
            engine::Wire(
                *rate, &game::RateGame::_cancelRateGame,
                &s.CreateObject("CancelRateGame", rateGamePanel).AddComponent<engine::Button>());
            engine::Wire(*rate, &game::RateGame::_soundManager, soundManager);

            GameObject& other = s.CreateObject("StartRateButton");
            rateButton = &other.AddComponent<RateButton>();
            engine::Wire(*rateButton, &game::RateButton::_rateButton,
                         &other.AddComponent<engine::Button>());
            engine::Wire(*rateButton, &game::RateButton::_rateGamePanel, rateGamePanel);

            // Both panels are hidden only after everything is wired. ExitAndRatePanels sits on a
            // separate, active object, so its buttons are bound in the first frame. RateGame sits
            // on the hidden rate panel itself and starts only once that is first shown, so a test
            // must step a frame after the first opening before it clicks confirm or cancel.
            exitPanel->SetActive(false);
            rateGamePanel->SetActive(false);
        });
        engine.LoadScene(1);
        stepper.Step(1);
    }

    // Static because it runs in the constructor's initialiser list, before the Shell is complete.
    // The identifier set here is what ends the store address the tests expect.
    static game::GameConfig MakeConfig(engine::DeviceKind device) {
        game::GameConfig c;
        c.device = device;
        c.packageIdentifier = "org.test.salon_2";
        return c;
    }

    // One frame in which the back key (Escape) went down, then a quiet one.
    void PressBack() {
        engine.input().BeginFrame();
        engine.input().BackKey();
        stepper.Step(1);
        // Begins a new input frame without the key, so that one call counts as one press and the
        // next call is a fresh one.
        engine.input().BeginFrame();
        stepper.Step(1);
    }
    // How many button sounds have been started, and how many were "Menu".
    long Sounds(const char* clip = nullptr) const {
        // Looks only at the effects source, so music would not be counted. With no argument every
        // voice counts, which lets a test show that nothing but the named clip was played.
        const auto voices = mixer.Voices(*soundManager->_audio);
        return std::count_if(voices.begin(), voices.end(),
                             [&](const auto& v) { return clip == nullptr || v.clip == clip; });
    }

    // Declaration order matters from here on: the sink is built from the mixer, the application
    // from the engine and the config, and the stepper from the engine, so each must come after
    // what it refers to.
    engine::AudioMixer mixer;
    engine::headless::HeadlessAudioSink sink{mixer};
    engine::Engine engine;
    game::GameConfig config;
    engine::headless::RecordingApplication app;
    engine::headless::FrameStepper stepper{engine};
    BrisaButtonsSounds catalogue{BrisaButtonsSoundsData(BrisaButtonsSoundsData::Entries{
        .playButton = {1, Tone("play")},
        .menu = {1, Tone("menu")},
        .select = {1, Tone("select")},
    })};
    SoundManager* soundManager = nullptr;
    ExitAndRatePanels* panels = nullptr;
    RateGame* rate = nullptr;
    RateButton* rateButton = nullptr;
    GameObject* exitPanel = nullptr;
    GameObject* rateGamePanel = nullptr;
};

TEST(ExitPanelTest, BackKeyOnAndroidAsksBeforeQuittingOnEveryPress) {
    Shell shell(engine::DeviceKind::Android);
    // A few idle frames first, so that a panel opening by itself would be caught before the key is
    // pressed.
    shell.stepper.Step(5);
    EXPECT_FALSE(shell.exitPanel->activeSelf()) << "no key, no panel";
    EXPECT_EQ(shell.Sounds(), 0);

    shell.PressBack();
    EXPECT_TRUE(shell.exitPanel->activeSelf());
    EXPECT_EQ(shell.Sounds("menu"), 1);
    EXPECT_EQ(shell.Sounds(), 1);

    shell.PressBack();
    EXPECT_TRUE(shell.exitPanel->activeSelf()) << "a second press leaves the panel shown";
    EXPECT_EQ(shell.Sounds("menu"), 2) << "and sounds again";
    EXPECT_FALSE(shell.engine.quitRequested());
}

TEST(ExitPanelTest, BackKeyOnTheDesktopSettingIsNotWatched) {
    Shell shell(engine::DeviceKind::Desktop);
    shell.PressBack();
    shell.PressBack();
    EXPECT_FALSE(shell.exitPanel->activeSelf());
    EXPECT_EQ(shell.Sounds(), 0);
    EXPECT_FALSE(shell.engine.quitRequested());
    // The panel's buttons still work when the scene opens it another way.
    shell.exitPanel->SetActive(true);
    // No frame is needed after showing the panel: its buttons were bound when ExitAndRatePanels
    // started, not when the panel appeared.
    shell.panels->_noButton->Click();
    EXPECT_FALSE(shell.exitPanel->activeSelf());
}

TEST(ExitPanelTest, CancelHidesThePanelAndTheGameGoesOnConfirmQuits) {
    Shell shell(engine::DeviceKind::Android);
    shell.PressBack();
    ASSERT_TRUE(shell.exitPanel->activeSelf());
    shell.panels->_noButton->Click();
    EXPECT_FALSE(shell.exitPanel->activeSelf());
    // Gives a quit that arrives some frames after the cancel time to show itself.
    shell.stepper.Step(3);
    EXPECT_FALSE(shell.engine.quitRequested());
    EXPECT_EQ(shell.Sounds("menu"), 2) << "the back key's \"Menu\", then the cancel's";

    // The cancel hid the panel, so the back key has to open it again before the yes button is
    // pressed.
    shell.PressBack();
    shell.panels->_yesButton->Click();
    EXPECT_TRUE(shell.engine.quitRequested());
    EXPECT_TRUE(shell.app.openedAddresses().empty());
}

TEST(RateTest, ConfirmOpensTheStorePageAndThePanelStaysCancelHidesIt) {
    Shell shell(engine::DeviceKind::Android);
    shell.panels->_rateButton->Click();
    EXPECT_TRUE(shell.rateGamePanel->activeSelf());
    EXPECT_EQ(shell.Sounds("menu"), 1) << "the salon's rate button plays \"Menu\"";

    // Lets RateGame start on the panel just shown; before that its confirm button has no listener.
    shell.stepper.Step(1);
    shell.rate->_confirmRateGame->Click();
    EXPECT_EQ(shell.app.openedAddresses(), Strings{"market://details?id=org.test.salon_2"});
    shell.stepper.Step(1);
    EXPECT_TRUE(shell.rateGamePanel->activeSelf()) << "still shown when the player comes back";

    // Nothing is remembered: the player may rate again.
    shell.rate->_confirmRateGame->Click();
    EXPECT_EQ(shell.app.openedAddresses().size(), 2u);

    // Sounds so far: one "menu" for the opening and two "select" for the confirms. This click adds
    // the second "menu".
    shell.rate->_cancelRateGame->Click();
    EXPECT_FALSE(shell.rateGamePanel->activeSelf());
    EXPECT_EQ(shell.Sounds("select"), 2) << "each confirm answers";
    EXPECT_EQ(shell.Sounds("menu"), 2) << "and so does the cancel";
    EXPECT_FALSE(shell.engine.quitRequested());
}

TEST(RateTest, RateButtonOpensThePanelWithASound) {
    Shell shell(engine::DeviceKind::Desktop);
    shell.rateButton->_rateButton->Click();
    EXPECT_TRUE(shell.rateGamePanel->activeSelf());
    EXPECT_EQ(shell.Sounds("menu"), 1);
    shell.stepper.Step(1);  // the panel's buttons are bound as it starts
    // The second opening needs no further frame, since RateGame has already started. The "menu"
    // count runs open, cancel, open: 3.
    shell.rate->_cancelRateGame->Click();
    shell.rateButton->_rateButton->Click();
    EXPECT_TRUE(shell.rateGamePanel->activeSelf()) << "it opens any number of times";
    EXPECT_EQ(shell.Sounds("menu"), 3) << "twice opened, once cancelled";
}

// The store page leaves the game only through the application's opener,
// which waits for the grown-up's answer first.
TEST(RateTest, TheStorePageWaitsForTheGrownUpsGate) {
    Shell shell(engine::DeviceKind::Android);
    // Without this the recording application lets the confirm through at once, as the other rate
    // tests rely on.
    shell.app.SetGatePassesAtOnce(false);
    shell.rateButton->_rateButton->Click();
    shell.stepper.Step(1);  // the panel's buttons are wired as it starts
    shell.rate->_confirmRateGame->Click();
    EXPECT_TRUE(shell.app.openedAddresses().empty());
    // An assertion that stops the test, because there is nothing to answer unless the gate is up.
    ASSERT_TRUE(shell.app.grownUpsGate().shown());
    testsupport::AnswerTheGate(shell.app.grownUpsGate());
    EXPECT_EQ(shell.app.openedAddresses(), Strings{"market://details?id=org.test.salon_2"});
}

// A browser has no store: rating is not offered at all, rather than a gate
// the grown-up solves for nothing.
TEST(RateTest, NoStoreNoRateButtons) {
    for (const bool store : {true, false}) {
        // A new Shell for each case, as the store flag is taken at construction. With true both
        // buttons stay active; with false both objects are hidden.
        Shell shell(engine::DeviceKind::Android, store);
        EXPECT_EQ(shell.panels->_rateButton->gameObject().activeSelf(), store);
        EXPECT_EQ(shell.rateButton->_rateButton->gameObject().activeSelf(), store);
        shell.PressBack();
        EXPECT_TRUE(shell.exitPanel->activeSelf()) << "the exit panel is there either way";
    }
}

}  // namespace
