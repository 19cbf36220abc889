// The sound manager and the sound button, heard through the headless mixer.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/headless/FrameStepper.h"
#include "platform/headless/HeadlessAudioSink.h"
#include "sound/SoundButton.h"
#include "sound/SoundManager.h"

using namespace engine;
using game::BrisaButtonsSounds;
using game::BrisaButtonsSoundsData;
using game::SoundButton;
using game::SoundManager;

namespace {

// A clip of constant level: what is mixed is the sum of the heard gains.
AudioClip Level(const std::string& name, double seconds) {
    // Two samples per frame, left then right, so a 0.2 s clip holds 0.2 * kSampleRate * 2 values.
    // Each is 1.0, so one voice adds exactly its own gain to the mix and the tests can compare
    // levels with plain products.
    std::vector<float> s(static_cast<std::size_t>(seconds * AudioClip::kSampleRate) * 2, 1.0f);
    return AudioClip::FromSamples(name, s, 2, AudioClip::kSampleRate);
}

// Holds a whole engine with a scene built in SetUp. Member order matters: the sink takes the mixer
// and the stepper takes the engine, so each is declared after what it refers to and destroyed
// before it. The raw pointers are null until SetUp has loaded the scene, which owns what they
// point at.
struct SoundFixture : ::testing::Test {
    AudioMixer mixer;
    headless::HeadlessAudioSink sink{mixer};
    Engine engine;
    headless::FrameStepper stepper{engine};
    SoundManager* manager = nullptr;
    SoundButton* button = nullptr;
    GameObject* noSoundBar = nullptr;
    // Every entry has its own clip name, which is how Playing() tells them apart. The volumes
    // other than 1 and the longer "chose" and "video" clips are relied on by the level and mute
    // tests below, so changing them changes the expected numbers.
    BrisaButtonsSounds catalogue{BrisaButtonsSoundsData(BrisaButtonsSoundsData::Entries{
        .playButton = {0.5f, Level("play", 0.2)},
        .swipe = {0.6f, Level("swipe", 0.2)},
        .menu = {1, Level("menu", 0.2)},
        .select = {1, Level("select", 0.2)},
        .chose = {0.5f, Level("chose", 0.5)},
        .finishButtons = {1, Level("finish", 0.2)},
        .sidePick = {1, Level("side", 0.2)},
        .wow = {1, Level("wow", 0.2)},
        .perfect = {1, Level("perfect", 0.2)},
        .soNice = {1, Level("sonice", 0.2)},
        .foto = {1, Level("foto", 0.2)},
        .remove = {0, Level("remove", 0.2)},
        .chimes = {1, Level("chimes", 0.2)},
        .videoBackground = {1, Level("video", 10)},
    })};

    void SetUp() override {
        sink.Attach(engine);
        // The callback fills in the fixture's pointers through its by-reference capture, so they
        // can be used only after LoadScene(1) below.
        engine.RegisterScene(1, "Game", [&](Scene& s) {
            GameObject& obj = s.CreateObject("SoundManager");
            manager = &obj.AddComponent<SoundManager>();
            // The manager is given the address of the fixture's catalogue, which therefore has to
            // outlive the scene's use of it.
            engine::Wire(*manager, &game::SoundManager::_buttonsSoundDataBase, &catalogue);
            engine::Wire(*manager, &game::SoundManager::_audio,
                         &s.CreateObject("Audio", &obj).AddComponent<AudioSource>());
            auto& music = s.CreateObject("Music", &obj).AddComponent<AudioSource>();
            music.SetClip(Level("music", 60));
            music.SetLoop(true);
            music.SetPlayOnAwake(true);
            music.SetVolume(0.25f);
            engine::Wire(*manager, &game::SoundManager::_music, &music);
            GameObject& b = s.CreateObject("SoundButton");
            button = &b.AddComponent<SoundButton>();
            engine::Wire(*button, &game::SoundButton::_soundManager, manager);
            noSoundBar = &s.CreateObject("NoSoundBar", &b);
            noSoundBar->SetActive(false);
            engine::Wire(*button, &game::SoundButton::_noSoundBar, noSoundBar);
        });
        engine.LoadScene(1);
        // One frame runs before each test body, so the state the manager sets at start is there to
        // be checked.
        stepper.Step(1);
    }

    // The level heard now from the effects source alone (the music muted),
    // after the gain glide settles.
    float EffectsLevel() {
        // The mute is not undone, so the music stays muted for the rest of the test that calls
        // this. The first pull is thrown away to let the gain glide finish; the value returned is
        // the left sample of the next frame.
        manager->MusicMute(true);
        sink.Pull(256);
        return sink.Pull(16)[0];
    }
    std::vector<std::string> Playing() {
        std::vector<std::string> out;
        // Only the effects source is asked, so the looping music never shows up in the list.
        for (const auto& v : mixer.Voices(*manager->_audio))
            out.push_back(v.clip);
        return out;
    }
};

TEST_F(SoundFixture, StartSetsSoundOnOffAndTheMusicPlaysFromTheScene) {
    EXPECT_TRUE(manager->SoundOnOff());
    EXPECT_FALSE(manager->MusicOnOff());
    EXPECT_TRUE(manager->_music->isPlaying());
    EXPECT_EQ(SoundManager::SoundInstance(*engine.scene()), manager);
}

TEST_F(SoundFixture, EveryButtonSoundNamePlaysItsEntryAndOtherNamesNothing) {
    // Left is the name passed to the manager, right the clip expected to sound. The two often
    // differ, as with "SideButtons" and "side".
    const std::pair<const char*, const char*> table[] = {
        {"Play", "play"},        {"Swipe", "swipe"}, {"Menu", "menu"},
        {"Select", "select"},    {"Chose", "chose"}, {"FinishButtons", "finish"},
        {"SideButtons", "side"}, {"Wow", "wow"},     {"Perfect", "perfect"},
        {"SoNice", "sonice"},    {"Foto", "foto"},   {"Remove", "remove"},
        {"Chimes", "chimes"},    {"Video", "video"}};
    for (auto [name, clip] : table) {
        // No frames run inside the loop, so the previous clip would still be listed without this
        // stop.
        manager->_audio->Stop();
        manager->PlayButtonsSound(name, true);
        EXPECT_EQ(Playing(), std::vector<std::string>{clip}) << name;
    }
    manager->_audio->Stop();
    // Names match exactly: a clip's lower-case name or a trailing space finds no entry.
    for (const char* name : {"Back", "video", "chose", "", "Chose "}) {
        manager->PlayButtonsSound(name, true);
        EXPECT_TRUE(Playing().empty()) << '"' << name << '"';
    }
}

TEST_F(SoundFixture, AnEntryIsHeardAtItsVolumeSquaredAndOneShotsOverlap) {
    manager->PlayButtonsSound("Chose", true);
    EXPECT_NEAR(EffectsLevel(), 0.25f, 1e-4) << "0.5 volume x 0.5 scale";
    manager->PlayButtonsSound("Chose", true);
    EXPECT_EQ(Playing().size(), 2u);
    // Two voices at 0.25 each.
    EXPECT_NEAR(EffectsLevel(), 0.5f, 1e-4);
    // The newest volume (0.6) reaches the one-shots still sounding.
    manager->PlayButtonsSound("Swipe", true);
    // The source's volume is shared while each voice keeps its own scale: 0.6 * (0.5 + 0.5 + 0.6)
    // = 0.96.
    EXPECT_NEAR(EffectsLevel(), 0.6f * (0.5f + 0.5f + 0.6f), 1e-4);
    manager->_audio->Stop();
    manager->PlayButtonsSound("Remove", true);
    EXPECT_NEAR(EffectsLevel(), 0.0f, 1e-6) << "volume 0 is silent";
}

TEST_F(SoundFixture, PlayWithIsPlayingFalseStillPlaysAndVideoFalseStopsEveryEffect) {
    manager->PlayButtonsSound("Play", false);
    EXPECT_EQ(Playing(), std::vector<std::string>{"play"});
    manager->PlayButtonsSound("Video", true);
    // For "Video", false stops the whole effects source, so "play" goes too; for "Play" above,
    // false made no difference.
    manager->PlayButtonsSound("Video", false);
    EXPECT_TRUE(Playing().empty()) << "the button sound is cut with the video background";
    EXPECT_TRUE(manager->_music->isPlaying()) << "the music is untouched";
    manager->PlayButtonsSound("Video", false);  // nothing sounding: no effect
    EXPECT_TRUE(Playing().empty());
}

TEST_F(SoundFixture, MutedSoundsAreNotQueuedAndALongOneIsHeardOnceUnmuted) {
    manager->SoundMute(true);
    manager->PlayButtonsSound("Play", true);
    manager->PlayButtonsSound("Video", true);
    EXPECT_NEAR(EffectsLevel(), 0.0f, 1e-6);
    // Longer than the 0.2 s "play" clip and far shorter than the 10 s "video" one.
    stepper.RunSeconds(0.5);  // the short sound ends unheard
    manager->SoundMute(false);
    // If "play" were still sounding the level would be 1 * (0.5 + 1) = 1.5.
    EXPECT_NEAR(EffectsLevel(), 1.0f, 1e-4) << "only the video background remains";
    ASSERT_EQ(mixer.Voices(*manager->_audio).size(), 1u);
    EXPECT_GT(mixer.Voices(*manager->_audio)[0].position, 0.4) << "it went on while muted";
}

TEST_F(SoundFixture, TheSoundButtonTogglesBothSourcesAndItsMark) {
    button->StopSounds();
    EXPECT_TRUE(manager->_audio->mute());
    EXPECT_TRUE(manager->_music->mute());
    EXPECT_TRUE(noSoundBar->activeSelf());
    EXPECT_TRUE(button->noSound());
    button->StopSounds();
    EXPECT_FALSE(manager->_audio->mute());
    EXPECT_FALSE(manager->_music->mute());
    EXPECT_FALSE(noSoundBar->activeSelf());
    // This mutes both sources without going through the button, whose own flag stays false. The
    // next press therefore turns the flag to true and mutes again instead of unmuting.
    manager->MuteAudioAndMusic(true);
    EXPECT_TRUE(manager->_audio->mute() && manager->_music->mute());
    button->StopSounds();  // trusts its own flag: mutes again
    EXPECT_TRUE(button->noSound());
}

TEST_F(SoundFixture, SoundInstanceIsFoundAgainAfterTheCachedOneIsDestroyed) {
    Scene& scene = *engine.scene();
    ASSERT_EQ(SoundManager::SoundInstance(scene), manager);
    GameObject& other = scene.CreateObject("OtherSoundManager");
    SoundManager& second = other.AddComponent<SoundManager>();
    EXPECT_EQ(SoundManager::SoundInstance(scene), manager) << "cached";
    scene.Destroy(manager->gameObject());
    // The frame lets the destruction take effect before the lookup. From here `manager` must not
    // be dereferenced, so the check compares with `second` only.
    stepper.Step(1);
    EXPECT_EQ(SoundManager::SoundInstance(scene), &second);
}

}  // namespace
