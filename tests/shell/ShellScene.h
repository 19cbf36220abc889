#pragma once

// The start screen's part of the game scene, for the shell's tests: the start
// screen with every object it moves, the loading bar, the privacy panel, the
// page navigator, the sound manager (catalogue clips named after their
// button sounds, the music source starting muted), the ads manager on a
// scripted ad network, the intro video on a timeline without pictures, and
// the recorded application. Stored settings come from outside, so that two
// runs of the game can share them.

#include <memory>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "navigation/SwipeTableElements.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/headless/FrameStepper.h"
#include "platform/headless/HeadlessAudioSink.h"
#include "platform/headless/RecordingApplication.h"
#include "platform/headless/ScriptedAdNetwork.h"
#include "platform/media/VideoDecoder.h"
#include "platform/media/VideoPlayer.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Animation.h"
#include "platform/ui/UI.h"
#include "salon/GameConfig.h"
#include "shell/LoadingPanel.h"
#include "shell/StartGame.h"
#include "sound/SoundManager.h"

namespace shell_test {

using namespace engine;
using namespace game;

inline std::shared_ptr<AnimationClip> Clip(std::string name, float length = 0.5f) {
    auto c = std::make_shared<AnimationClip>();
    c->name = std::move(name);
    c->length = length;
    return c;
}

// The intro clip as a headless run sees it: a timeline of `length` seconds,
// or a file that cannot be opened.
class IntroTimeline : public VideoDecoderFactory {
  public:
    double length = 20.0;
    bool broken = false;
    std::unique_ptr<VideoDecoder> Open(const std::string& path, std::string& error) override {
        if (broken) {
            error = "no such file: " + path;
            return nullptr;
        }
        return std::make_unique<TimelineVideoDecoder>(length);
    }
};

// Writes a log line each time its object is shown or hidden.
class ShownProbe : public Behaviour {
  public:
    void OnEnable() override { Note("shown"); }
    void OnDisable() override { Note("hidden"); }

  private:
    void Note(const char* what) {
        if (gameObject().scene().live()) {
            engine().log().Write(gameObject().name() + " " + what);
        }
    }
};

// A button that writes a log line when it is enabled or disabled.
class ProbeButton : public Button {
  public:
    void SetEnabled(bool on) override {
        Button::SetEnabled(on);
        scene().engine().log().Write(gameObject().name() + (on ? " enabled" : " disabled"));
    }
};

struct GameRunOptions {
    bool clips = true;      // the animation components hold the start screen's clips
    bool adNetwork = true;  // false: no network, no line from another thread
    bool probes = false;    // log lines for what the entry shows, hides and enables
    bool settings = true;   // false: no settings store
};

// One run of the game scene.
struct GameRun {
    headless::ScriptedAdNetwork network;
    IntroTimeline video;
    AudioMixer mixer;
    headless::HeadlessAudioSink sink{mixer};
    GameConfig config;
    Engine engine;
    headless::FrameStepper stepper{engine};
    headless::RecordingApplication app{engine, config};

    StartGame* start = nullptr;
    LoadingPanel* loading = nullptr;
    SoundManager* sound = nullptr;
    SwipeTableElements* swipe = nullptr;
    VideoPlayer* intro = nullptr;
    Slider* bar = nullptr;
    Button* startButton = nullptr;
    Button* skipButton = nullptr;
    Button* menuButton = nullptr;
    Button* homeButton = nullptr;
    std::vector<Animation*> animations;  // every animation the start screen plays on

    BrisaButtonsSounds catalogue{BrisaButtonsSoundsData(BrisaButtonsSoundsData::Entries{
        .playButton = {1, AudioClip::Tone("Play", 440, 0.3)},
        .menu = {1, AudioClip::Tone("Menu", 440, 0.3)},
        .videoBackground = {1, AudioClip::Tone("Video", 220, 30)},
    })};

    explicit GameRun(SettingsStore& store, GameRunOptions options = {}) {
        sink.Attach(engine);
        engine.services().Provide<GameConfig>(&config);
        engine.services().Provide<Application>(&app);
        engine.services().Provide<VideoDecoderFactory>(&video);
        if (options.settings) {
            engine.services().Provide<SettingsStore>(&store);
        }
        if (options.adNetwork) {
            engine.services().Provide<AdNetwork>(&network);
        }
        engine.RegisterScene(1, "Game", [this, options](Scene& s) { Build(s, options); });
        engine.LoadScene(1);
        stepper.Step(1);
        network.FlushEvents();
    }
    ~GameRun() { engine.UnloadScene(); }

    GameObject& Object(const char* name) { return *engine.scene()->FindObject(name); }
    bool Active(const char* name) { return Object(name).activeSelf(); }

    // Effects playing now, by clip name.
    std::vector<std::string> Effects() const {
        std::vector<std::string> out;
        for (const auto& v : mixer.Voices(*sound->_audio)) {
            out.push_back(v.clip);
        }
        return out;
    }
    std::size_t AdsCreated(AdKind kind) const {
        std::size_t n = 0;
        for (const auto& c : network.calls()) {
            n += c.type == headless::AdCall::Type::Create && c.kind == kind;
        }
        return n;
    }
    // How many times each clip of the start screen has played.
    std::size_t Plays(const char* object, std::string_view clip) {
        std::size_t n = 0;
        for (const auto& played : Object(object).GetComponent<Animation>()->history()) {
            n += played == clip;
        }
        return n;
    }
    // What the return to the start screen does to what the start screen
    // moved (the home button's work).
    void BackToStartScreen() {
        swipe->SetGameStarted(false);
        swipe->SetPage(0);
        Object("AdsPanel").SetActive(false);
        Object("GameSection").SetActive(false);
        Object("StartPanel").SetActive(true);
        Object("StartBackground").SetActive(true);
        homeButton->SetEnabled(false);
        menuButton->SetEnabled(false);
    }

  private:
    void Build(Scene& s, const GameRunOptions& options) {
        GameObject& soundObj = s.CreateObject("SoundManager");
        sound = &soundObj.AddComponent<SoundManager>();
        engine::Wire(*sound, &game::SoundManager::_buttonsSoundDataBase, &catalogue);
        engine::Wire(*sound, &game::SoundManager::_audio,
                     &s.CreateObject("Audio", &soundObj).AddComponent<AudioSource>());
        auto& music = s.CreateObject("Music", &soundObj).AddComponent<AudioSource>();
        music.SetClip(AudioClip::Tone("MusicLoop", 330, 5));
        music.SetLoop(true);
        music.SetPlayOnAwake(true);
        music.SetMute(true);
        engine::Wire(*sound, &game::SoundManager::_music, &music);

        s.CreateObject("AdsManager").AddComponent<AdsManager>();

        swipe = &s.CreateObject("SwipeTableElements").AddComponent<SwipeTableElements>();

        const auto object = [&](const char* name, bool active, GameObject* parent = nullptr) {
            GameObject& o = s.CreateObject(name, parent);
            o.SetActive(active);
            if (options.probes) {
                o.AddComponent<ShownProbe>();
            }
            return &o;
        };
        const auto button = [&](GameObject& o, bool enabled) {
            Button* b = options.probes ? &o.AddComponent<ProbeButton>() : &o.AddComponent<Button>();
            b->Button::SetEnabled(enabled);
            return b;
        };
        const auto animated = [&](const char* name) {
            GameObject& o = s.CreateObject(name);
            Animation* a = &o.AddComponent<Animation>();
            animations.push_back(a);
            return a;
        };

        GameObject& startObj = s.CreateObject("StartGame");
        start = &startObj.AddComponent<StartGame>();
        engine::Wire(*start, &game::StartGame::_startPanel, object("StartPanel", true));
        startButton = button(s.CreateObject("StartButton", start->_startPanel), true);
        engine::Wire(*start, &game::StartGame::_startButton, startButton);
        engine::Wire(*start, &game::StartGame::_startBackground, object("StartBackground", true));
        engine::Wire(*start, &game::StartGame::_gameSection, object("GameSection", false));
        engine::Wire(*start, &game::StartGame::_videoPlayer, object("VideoPlayer", false));
        intro = &start->_videoPlayer->AddComponent<VideoPlayer>();
        start->_videoPlayer->AddComponent<Image>();
        intro->SetClip("intro.webm");
        skipButton = button(s.CreateObject("SkipButton", start->_videoPlayer), true);
        engine::Wire(*start, &game::StartGame::_skipButton, skipButton);

        engine::Wire(*start, &game::StartGame::_blinkAnimation, animated("BlinkAnimation"));
        engine::Wire(*start, &game::StartGame::_girlStartPosition, animated("GirlStartPosition"));
        engine::Wire(*start, &game::StartGame::_tablebuttonPage1,
                     &animated("TablebuttonPage1")->gameObject());
        engine::Wire(*start, &game::StartGame::_menuAnimation,
                     &animated("MenuAnimation")->gameObject());
        Animation* home = animated("HomeButton");
        engine::Wire(*start, &game::StartGame::_homeButton, &home->gameObject());
        homeButton = button(home->gameObject(), false);
        engine::Wire(*start, &game::StartGame::_sideCategoryButtons,
                     &animated("SideCategoryButtons")->gameObject());
        engine::Wire(*start, &game::StartGame::_starSpinning, animated("StarSpinning"));
        start->_starSpinning->SetDefaultClip("StarSpinningAnimation");
        menuButton = button(s.CreateObject("MenuButton"), false);
        engine::Wire(*start, &game::StartGame::_menuButton, menuButton);
        if (options.clips) {
            const auto add = [](Animation* a, std::initializer_list<std::string_view> clips) {
                for (std::string_view clip : clips) {
                    a->AddClip(Clip(std::string(clip)));
                }
            };
            add(start->_blinkAnimation, {StartGame::kOpenEyesClip, StartGame::kBlinkClip});
            add(start->_girlStartPosition, {StartGame::kGirlMovementLeftClip});
            add(start->_tablebuttonPage1->GetComponent<Animation>(), {StartGame::kStartPagesClip});
            add(start->_menuAnimation->GetComponent<Animation>(), {StartGame::kStartMenuUpClip});
            add(home, {StartGame::kHomeButtonInClip});
            add(start->_sideCategoryButtons->GetComponent<Animation>(), {StartGame::kPickMenuClip});
            add(start->_starSpinning, {start->_starSpinning->defaultClip()});
        }
        engine::Wire(*start, &game::StartGame::_activateSwipe, swipe);
        engine::Wire(*start, &game::StartGame::_soundManager, sound);
        engine::Wire(*start, &game::StartGame::_moreGamesPanel, object("MoreGamesPanel", false));
        engine::Wire(*start, &game::StartGame::_privacyPolicyPanel,
                     object("PrivacyPolicyPanel", false));
        engine::Wire(*start, &game::StartGame::_adsPanel, object("AdsPanel", false));
        engine::Wire(*start, &game::StartGame::_exitPanel, object("ExitPanel", true));

        // The loading bar: 0 to 1 at half a unit a second, two seconds.
        GameObject& loadingObj = s.CreateObject("LoadingPanel");
        loading = &loadingObj.AddComponent<LoadingPanel>();
        bar = &s.CreateObject("LoadingScreen", &loadingObj).AddComponent<Slider>();
        engine::Wire(*loading, &game::LoadingPanel::_loadingScreen, bar);
        loading->_speedBoostLoading = 0.5f;
    }
};

}  // namespace shell_test
