// How the real game scene sounds: the praise over the music and the other
// effects, and the brush's swish while it paints.
#include <cmath>
#include <string>
#include <vector>

#include "GameSceneTest.h"
#include "platform/audio/AudioSource.h"
#include "platform/world/Camera.h"
#include "sound/SoundManager.h"

namespace content_test {
namespace {

double Decibels(float gain) {
    return 20 * std::log10(std::max(gain, 1e-6f));
}

// The gain at which the sound just started on the effects source is heard.
float NewestGain(GameSceneRun& run, const engine::AudioSource& effects) {
    const auto voices = run.mixer.Voices(effects);
    return voices.empty() ? 0.0f : voices.back().gain;
}

// Every sound file is at one loudness (SoundAssetsTest), so the gains alone
// say what is heard louder.
TEST(GameSceneSoundTest, PraiseStandsWellOverTheMusicAndNoEffectIsLouder) {
    GameSceneRun run;
    run.EnterSalon();
    auto& manager = run.Get<game::SoundManager>("SoundManager");
    const auto music = run.mixer.Voices(*manager._music);
    ASSERT_EQ(music.size(), 1u);
    ASSERT_GT(music[0].gain, 0) << "the music is heard once the salon is open";
    const double musicDb = Decibels(music[0].gain);

    const std::vector<std::string> praise = {"Wow", "SoNice", "Perfect"};
    double quietestPraise = 0;
    for (const std::string& name : praise) {
        manager.PlayButtonsSound(name, true);
        const double db = Decibels(NewestGain(run, *manager._audio));
        EXPECT_GE(db - musicDb, 10.0) << name << " over the music";
        quietestPraise = std::min(quietestPraise, db);
        manager._audio->Stop();
    }
    // On the finish page the chimes follow "Perfect" at once, and their
    // volume reaches it while it still sounds.
    manager.PlayButtonsSound("Perfect", true);
    manager.PlayButtonsSound("Chimes", true);
    const auto finish = run.mixer.Voices(*manager._audio);
    ASSERT_EQ(finish.size(), 2u);
    EXPECT_GE(Decibels(finish[0].gain) - musicDb, 10.0) << "Perfect under the chimes";
    manager._audio->Stop();

    for (const char* name : {"Play", "Swipe", "Menu", "Select", "Chose", "FinishButtons",
                             "SideButtons", "Foto", "Remove", "Chimes", "Video"}) {
        manager.PlayButtonsSound(name, true);
        EXPECT_LE(Decibels(NewestGain(run, *manager._audio)), quietestPraise + 0.01) << name;
        manager._audio->Stop();
    }
}

TEST(GameSceneSoundTest, TheBrushSwishesWhileItPaintsAndStopsAfter) {
    GameSceneRun run;
    run.EnterSalon();
    run.Tap("BlushButton");
    run.Tap("Blush5Button");
    auto& swish = run.Get<engine::AudioSource>("BrushSound");
    auto& manager = run.Get<game::SoundManager>("SoundManager");
    run.stepper.Step(30);
    run.mixer.TakePlayedClips();
    ASSERT_FALSE(swish.isPlaying()) << "no swish before the brush moves";

    const engine::Vec3 centre = run.Find("BlushCollider").transform().position();
    const engine::Vec2 a = ScreenOf(run, centre + engine::Vec3{-0.9f, 0, 0});
    const engine::Vec2 b = ScreenOf(run, centre + engine::Vec3{-1.4f, 0.2f, 0});
    const auto heard = [&] {
        const auto voices = run.mixer.Voices(swish);
        return voices.size() == 1 && voices[0].clip == "brush" && voices[0].gain > 0.05f;
    };
    const auto stroke = [&](engine::Vec2 from, engine::Vec2 to) {
        for (int i = 1; i <= 12; ++i) {
            run.input.FrameBreak();
            run.input.PointerMove(from + (to - from) * (i / 12.0f));
            run.stepper.Step();
        }
    };
    run.input.PointerDown(*engine::InputSystem::ScreenPointOf(run.Find("MovingBrush")));
    run.stepper.Step();
    stroke(a, b);
    EXPECT_TRUE(heard()) << "the swish while the brush paints";

    // Held still on the cheek it fades out, and comes back with the stroke.
    run.stepper.Step(40);
    EXPECT_FALSE(swish.isPlaying()) << "a brush held still makes no sound";
    stroke(b, a);
    EXPECT_TRUE(heard());

    // Muted with the sound button, it goes on silently.
    manager.SoundMute(true);
    stroke(a, b);
    ASSERT_EQ(run.mixer.Voices(swish).size(), 1u);
    EXPECT_EQ(run.mixer.Voices(swish)[0].gain, 0.0f);
    manager.SoundMute(false);
    stroke(b, a);

    run.input.FrameBreak();
    run.input.PointerUp(a);
    run.stepper.Step(30);
    EXPECT_FALSE(swish.isPlaying()) << "the swish ends with the stroke";
    // It is none of the game's named sounds: the drag played none of them.
    EXPECT_EQ(run.mixer.TakePlayedClips(), std::vector<std::string>{});

    // An unarmed brush dragged makes no sound: the table's button lowers it.
    run.Tap("LipstickButton");
    ASSERT_TRUE(run.input.Drag(run.Find("MovingBrush"), a, 12));
    for (int i = 0; i < 12; ++i) {
        run.stepper.Step();
        EXPECT_FALSE(swish.isPlaying());
    }
}

}  // namespace
}  // namespace content_test
