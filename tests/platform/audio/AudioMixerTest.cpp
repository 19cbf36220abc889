// The mixing rules the sound manager relies on, checked on the mixed samples.
#include <gtest/gtest.h>

#include <memory>

#include "support/AudioTestScene.h"

using audio_test::AudioScene;
using audio_test::Counting;
using audio_test::kStepValue;
using audio_test::Left;
using audio_test::Level;
using audio_test::Right;
using engine::AudioMixer;

namespace {

constexpr std::size_t kGlide = AudioMixer::kGainRampFrames;

TEST(AudioMixerTest, OneShotsOverlapAndEachEndsOnItsOwn) {
    AudioScene s;
    auto& fx = s.effects();
    fx.PlayOneShot(Level("long", 0.25f, 1000));
    auto mix = s.sink.Pull(100);
    EXPECT_FLOAT_EQ(Left(mix, 50), 0.25f);

    // A second one-shot joins the first without cutting it.
    fx.PlayOneShot(Level("short", 0.25f, 200));
    mix = s.sink.Pull(300);
    EXPECT_FLOAT_EQ(Left(mix, 0), 0.5f);
    EXPECT_FLOAT_EQ(Right(mix, 199), 0.5f);
    EXPECT_FLOAT_EQ(Left(mix, 200), 0.25f);
    EXPECT_EQ(s.mixer.Voices(fx).size(), 1u);

    mix = s.sink.Pull(700);
    EXPECT_FLOAT_EQ(Left(mix, 599), 0.25f);
    EXPECT_FLOAT_EQ(Left(mix, 600), 0.0f);
    EXPECT_FALSE(fx.isPlaying());
}

// The source volume applies live to what is playing, times each one-shot's
// own scale; both are clamped to 0..1.
TEST(AudioMixerTest, SourceVolumeTimesOneShotScale) {
    struct Case {
        float volume;
        float scale;
        float heard;
    };
    for (const Case c : {Case{0.5f, 0.5f, 0.25f}, Case{1.0f, 0.8f, 0.8f}, Case{0.0f, 1.0f, 0.0f},
                         Case{1.0f, 0.0f, 0.0f}, Case{3.0f, 1.0f, 1.0f}, Case{-1.0f, 1.0f, 0.0f},
                         Case{1.0f, 2.0f, 1.0f}}) {
        SCOPED_TRACE(testing::Message() << "volume " << c.volume << " scale " << c.scale);
        AudioScene s;
        s.effects().SetVolume(c.volume);
        s.effects().PlayOneShot(Level("tone", 1.0f, 4800), c.scale);
        EXPECT_FLOAT_EQ(Left(s.sink.Pull(10), 0), c.heard);
    }
}

TEST(AudioMixerTest, NewVolumeReachesOneShotsAlreadyPlaying) {
    AudioScene s;
    auto& fx = s.effects();
    fx.SetVolume(0.5f);
    fx.PlayOneShot(Level("a", 1.0f, 48000), 0.5f);
    fx.PlayOneShot(Level("b", 1.0f, 48000), 1.0f);
    EXPECT_FLOAT_EQ(Left(s.sink.Pull(10), 0), 0.25f + 0.5f);

    // The newest sound sets the shared volume, which the older one follows:
    // after a short glide both are heard at the new level.
    fx.SetVolume(0.2f);
    const auto mix = s.sink.Pull(kGlide + 10);
    EXPECT_GT(Left(mix, 0), 0.2f * 1.5f);
    EXPECT_FLOAT_EQ(Left(mix, kGlide), 0.2f * 0.5f + 0.2f);
}

// A long sound started while muted is heard from where it has got to, not
// from its start; a short one that ended while muted stays unheard.
TEST(AudioMixerTest, MutedSourceKeepsAdvancing) {
    AudioScene s;
    auto& fx = s.effects();
    fx.SetMute(true);
    fx.PlayOneShot(Counting("video", 10000));
    fx.PlayOneShot(Level("click", 0.5f, 500));
    for (float v : s.sink.Pull(1000)) {
        ASSERT_EQ(v, 0.0f);
    }
    EXPECT_TRUE(fx.isPlaying());

    fx.SetMute(false);
    const auto mix = s.sink.Pull(1000);
    EXPECT_NEAR(Left(mix, kGlide), (1000 + kGlide) * kStepValue, 1e-6);
    EXPECT_NEAR(Right(mix, 999), 1999 * kStepValue, 1e-6);
    ASSERT_EQ(s.mixer.Voices(fx).size(), 1u);
    EXPECT_EQ(s.mixer.Voices(fx)[0].clip, "video");
}

TEST(AudioMixerTest, StopEndsEverySoundOfThatSourceOnly) {
    AudioScene s;
    auto& fx = s.effects();
    auto& music = s.music();
    music.SetClip(Level("music", 0.125f, 48000));
    music.Play();
    fx.SetClip(Level("own", 0.25f, 48000));
    fx.Play();
    fx.PlayOneShot(Level("button", 0.25f, 48000));
    EXPECT_FLOAT_EQ(Left(s.sink.Pull(10), 0), 0.625f);

    fx.Stop();
    EXPECT_FALSE(fx.isPlaying());
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FLOAT_EQ(Left(s.sink.Pull(10), 0), 0.125f);

    // A stopped source plays again normally.
    fx.PlayOneShot(Level("button", 0.25f, 100));
    EXPECT_FLOAT_EQ(Left(s.sink.Pull(10), 0), 0.375f);
}

TEST(AudioMixerTest, MainVoiceLoopsAndPlayRestartsIt) {
    AudioScene s;
    auto& src = s.effects();
    src.SetClip(Counting("loop", 100));
    src.SetLoop(true);
    src.Play();
    src.PlayOneShot(Level("over", 0.5f, 1000));
    auto mix = s.sink.Pull(250);
    EXPECT_NEAR(Left(mix, 99), 0.5f + 99 * kStepValue, 1e-6);
    EXPECT_NEAR(Left(mix, 100), 0.5f, 1e-6);
    EXPECT_NEAR(Left(mix, 230), 0.5f + 30 * kStepValue, 1e-6);

    // Play() starts the clip over; the one-shot goes on where it was.
    src.Play();
    mix = s.sink.Pull(10);
    EXPECT_NEAR(Left(mix, 5), 0.5f + 5 * kStepValue, 1e-6);
    EXPECT_EQ(s.mixer.Voices(src).size(), 2u);

    // Turning the loop off lets the clip run to its end once more.
    src.SetLoop(false);
    mix = s.sink.Pull(100);
    EXPECT_NEAR(Left(mix, 89), 0.5f + 99 * kStepValue, 1e-6);
    EXPECT_NEAR(Left(mix, 90), 0.5f, 1e-6);
    EXPECT_EQ(s.mixer.Voices(src).size(), 1u);
}

TEST(AudioMixerTest, OutputIsClampedToFullScale) {
    AudioScene s;
    for (int i = 0; i < 4; ++i) {
        s.effects().PlayOneShot(Level("loud", 0.5f, 100));
        s.music().PlayOneShot(Level("low", -0.5f, 200));
    }
    const auto mix = s.sink.Pull(200);
    EXPECT_FLOAT_EQ(Left(mix, 10), 0.0f);
    EXPECT_FLOAT_EQ(Left(mix, 150), -1.0f);
    s.music().Stop();
    for (int i = 0; i < 4; ++i) {
        s.effects().PlayOneShot(Level("loud", 0.5f, 100));
    }
    EXPECT_FLOAT_EQ(Right(s.sink.Pull(10), 0), 1.0f);
}

// The ad network's switch: silence, and every sound holds its place.
TEST(AudioMixerTest, PausedMixerIsSilentAndHoldsPosition) {
    AudioScene s;
    s.effects().PlayOneShot(Counting("music", 10000));
    s.sink.Pull(100);
    s.mixer.SetPaused(true);
    for (float v : s.sink.Pull(5000)) {
        ASSERT_EQ(v, 0.0f);
    }
    s.mixer.SetPaused(false);
    EXPECT_NEAR(Left(s.sink.Pull(10), 0), 100 * kStepValue, 1e-6);
}

// An ad over a game that goes away (or the other way round): the sound
// comes back only when both have ended, where it was.
TEST(AudioMixerTest, SoundHoldsWhileEitherReasonHolds) {
    using Hold = AudioMixer::Hold;
    struct Case {
        Hold first, second;
    };
    for (const Case c : {Case{Hold::AdCover, Hold::Away}, Case{Hold::Away, Hold::AdCover}}) {
        AudioScene s;
        s.effects().PlayOneShot(Counting("music", 10000));
        s.sink.Pull(100);
        s.mixer.SetHeld(c.first, true);
        s.mixer.SetHeld(c.second, true);
        s.mixer.SetHeld(c.first, false);
        EXPECT_TRUE(s.mixer.paused());
        for (float v : s.sink.Pull(500)) {
            ASSERT_EQ(v, 0.0f);
        }
        s.mixer.SetHeld(c.second, false);
        EXPECT_FALSE(s.mixer.paused());
        EXPECT_NEAR(Left(s.sink.Pull(10), 0), 100 * kStepValue, 1e-6);
    }
}

TEST(AudioMixerTest, SourceWithoutMixerIsSilentAndSafe) {
    engine::Engine eng;
    eng.RegisterScene(0, "Quiet", [](engine::Scene& scene) {
        auto& src = scene.CreateObject("Effects").AddComponent<engine::AudioSource>();
        src.SetClip(Level("music", 0.5f, 480));
        src.SetPlayOnAwake(true);
    });
    eng.LoadScene(0);
    engine::headless::FrameStepper(eng).Step(2);
    auto& src = *eng.scene()->FindObject("Effects")->GetComponent<engine::AudioSource>();
    src.PlayOneShot(Level("click", 0.5f, 480));
    src.Play();
    EXPECT_FALSE(src.isPlaying());
    src.Stop();
}

// With nothing pulling the mixer (no audio device) sounds never run out; the
// voice limit keeps the newest ones and the source's own clip.
TEST(AudioMixerTest, VoiceLimitDropsTheOldestOneShot) {
    AudioScene s;
    s.music().SetClip(Level("music", 0.0f, 48000));
    s.music().Play();
    for (int i = 0; i < 300; ++i) {
        s.effects().PlayOneShot(Level("shot" + std::to_string(i), 0.0f, 48000));
    }
    const auto voices = s.mixer.Voices();
    ASSERT_EQ(voices.size(), AudioMixer::kMaxVoices);
    EXPECT_EQ(voices.front().clip, "music");
    EXPECT_EQ(voices[1].clip, "shot" + std::to_string(300 - AudioMixer::kMaxVoices + 1));
    EXPECT_EQ(voices.back().clip, "shot299");
}

TEST(AudioMixerTest, EmptyClipsPlayNothing) {
    AudioScene s;
    s.effects().Play();
    s.effects().PlayOneShot(engine::AudioClip{});
    EXPECT_FALSE(s.effects().isPlaying());
    EXPECT_TRUE(s.mixer.Voices().empty());
}

// The scene's part: play on awake, hiding and destroying objects, templates.
TEST(AudioSceneTest, MusicPlaysOnAwakeAndHidingOrDestroyingEndsSounds) {
    AudioScene s(Level("music", 0.125f, 4800));
    s.stepper.Step(1);
    EXPECT_TRUE(s.music().isPlaying());
    EXPECT_FLOAT_EQ(Left(s.sink.last(), 0), 0.125f);

    s.effects().PlayOneShot(Level("button", 0.25f, 48000));
    s.effects().gameObject().SetActive(false);
    EXPECT_FALSE(s.effects().isPlaying());
    s.effects().PlayOneShot(Level("button", 0.25f, 48000));
    EXPECT_FALSE(s.effects().isPlaying());
    EXPECT_EQ(s.engine.log().Count("AudioSource on Effects: PlayOneShot ignored, the source is "
                                   "inactive"),
              1u);

    // Reactivated, the music starts over on its own.
    s.music().gameObject().SetActive(false);
    s.music().gameObject().SetActive(true);
    s.stepper.Step(1);
    EXPECT_TRUE(s.music().isPlaying());
    ASSERT_EQ(s.mixer.Voices().size(), 1u);
    EXPECT_NEAR(s.mixer.Voices()[0].position, 800.0 / 48000, 1e-9);

    engine::AudioSource& music = s.music();
    s.engine.scene()->Destroy(music.gameObject());
    // Heard to the end of the frame it was destroyed in, as the object
    // itself is reachable until then; gone after.
    s.stepper.Step(1);
    EXPECT_TRUE(s.mixer.Voices().empty());
    s.stepper.Step(1);
    for (float v : s.sink.last()) {
        ASSERT_EQ(v, 0.0f);
    }
}

TEST(AudioSceneTest, CopiedSourceTakesSettingsButNotSounds) {
    AudioScene s;
    auto& tmpl = s.engine.scene()->CreateTemplate("Chime").AddComponent<engine::AudioSource>();
    tmpl.SetVolume(0.5f);
    tmpl.SetLoop(true);
    tmpl.SetClip(Level("chime", 0.5f, 100));
    tmpl.Play();  // a template never sounds
    EXPECT_TRUE(s.mixer.Voices().empty());

    auto& copy =
        *s.engine.scene()->Instantiate(tmpl.gameObject()).GetComponent<engine::AudioSource>();
    EXPECT_FLOAT_EQ(copy.volume(), 0.5f);
    EXPECT_TRUE(copy.loop());
    EXPECT_FALSE(copy.isPlaying());
    copy.Play();
    EXPECT_FLOAT_EQ(Left(s.sink.Pull(10), 0), 0.25f);
}

// A run at 60 frames per second pulls 800 sample frames per frame, a sound
// asked for between frames is heard from the start of the next one, and
// paused game time pulls nothing.
TEST(AudioSceneTest, HeadlessSinkFollowsGameTime) {
    AudioScene s;
    s.sink.SetRecording(true);
    s.stepper.Step(3);
    EXPECT_EQ(s.sink.framesPulled(), 2400u);
    EXPECT_EQ(s.sink.last().size(), 1600u);

    s.effects().PlayOneShot(Level("click", 0.5f, 1200));
    s.stepper.Step(2);
    const auto& rec = s.sink.recorded();
    ASSERT_EQ(rec.size(), 5u * 1600u);
    EXPECT_FLOAT_EQ(Left(rec, 2400), 0.5f);
    EXPECT_FLOAT_EQ(Left(rec, 3599), 0.5f);
    EXPECT_FLOAT_EQ(Left(rec, 3600), 0.0f);

    s.engine.time().SetPaused(true);
    s.stepper.Step(5);
    EXPECT_EQ(s.sink.framesPulled(), 4000u);
    s.engine.time().SetPaused(false);
    s.sink.SetRecording(false);
    s.stepper.Step(6000);
    EXPECT_EQ(s.sink.framesPulled(), 4000u + 6000u * 800u);
}

// Voices hold what they need, so tearing down in either order is safe.
TEST(AudioSceneTest, MixerMayGoBeforeTheScene) {
    auto mixer = std::make_unique<AudioMixer>();
    engine::headless::HeadlessAudioSink sink(*mixer);
    engine::Engine eng;
    eng.services().Provide(mixer.get());
    eng.RegisterScene(0, "Audio", [](engine::Scene& scene) {
        scene.CreateObject("Effects").AddComponent<engine::AudioSource>();
    });
    eng.LoadScene(0);
    auto& src = *eng.scene()->FindObject("Effects")->GetComponent<engine::AudioSource>();
    src.PlayOneShot(Level("click", 0.5f, 480));
    engine::AudioClip clip = Level("held", 0.5f, 480);
    src.PlayOneShot(clip);
    clip = {};  // the voice keeps its samples alive
    EXPECT_FLOAT_EQ(Left(sink.Pull(10), 0), 1.0f);
    // The engine still lists the gone mixer: tearing the scene down must not
    // touch it (the address sanitizer would tell).
    mixer.reset();
}

}  // namespace
