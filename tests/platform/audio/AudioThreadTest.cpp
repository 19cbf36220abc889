// The output device pulls the mixer on its own thread while the game changes
// sources on the main thread (run under the thread sanitizer too).
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "support/AudioTestScene.h"

using audio_test::AudioScene;
using audio_test::Level;
using engine::AudioMixer;

namespace {

// Runs one long test in which a second thread mixes into its own buffer without stopping while 400
// game frames play, mute, stop, loop, spawn and destroy sources. Two atomics carry the results
// back: a pull counter, which also paces the main loop, and a flag for samples outside -1..1.
// Teardown order matters: sounds end first, then the thread is joined, and only then are the
// results read.
TEST(AudioThreadTest, DeviceThreadPullsWhileTheGamePlaysAndChangesVolumes) {
    AudioScene s(Level("music", 0.1f, 4800));
    auto& scene = *s.engine.scene();
    auto& tmpl = scene.CreateTemplate("Sparkle").AddComponent<engine::AudioSource>();
    tmpl.SetClip(Level("sparkle", 0.3f, 900));
    tmpl.SetPlayOnAwake(true);

    std::atomic<bool> done{false};
    std::atomic<long> pulls{0};
    std::atomic<bool> outOfRange{false};
    std::thread device([&] {
        std::vector<float> buffer(512 * AudioMixer::kChannels);
        while (!done.load()) {
            s.mixer.Mix(buffer);
            for (float v : buffer) {
                // Written as a negation so that NaN is caught too, since every comparison with NaN
                // is false.
                if (!(v >= -1.0f && v <= 1.0f)) {
                    outOfRange = true;
                }
            }
            pulls.fetch_add(1);
            std::this_thread::yield();
        }
    });

    const engine::AudioClip click = Level("click", 0.4f, 600);
    std::vector<engine::GameObject*> sparkles;
    for (int i = 0; i < 400; ++i) {
        const long pulledBefore = pulls.load();
        auto& fx = s.effects();
        fx.SetVolume(static_cast<float>(i % 11) / 10.0f);
        fx.SetMute(i % 5 == 0);
        fx.PlayOneShot(click, 0.5f + static_cast<float>(i % 3) * 0.25f);
        if (i % 7 == 0) {
            fx.Stop();
        }
        s.music().SetLoop(i % 13 != 0);
        if (i % 17 == 0) {
            s.music().Play();
        }
        if (i % 4 == 0) {
            sparkles.push_back(&scene.Instantiate(tmpl.gameObject()));
        }
        // Oldest first, and slower than they are made: of 100 copies 67 are destroyed here and 33
        // are left for the cleanup below. At i = 0 the copy is made and destroyed before any step
        // has run.
        if (i % 6 == 0 && !sparkles.empty()) {
            scene.Destroy(*sparkles.front());
            sparkles.erase(sparkles.begin());
        }
        s.mixer.SetPaused(i % 50 == 49);
        (void)fx.isPlaying();
        (void)s.mixer.Voices();
        // The headless sink pulls on this thread too, once per frame.
        s.stepper.Step(1);
        // The device thread pulls at least once between two steps.
        while (pulls.load() == pulledBefore) {
            std::this_thread::yield();
        }
    }

    // The last round, i = 399, leaves the mixer paused. Without this the silence checked at the
    // end would prove nothing about the voices.
    s.mixer.SetPaused(false);
    s.effects().Stop();
    s.music().Stop();
    for (auto* obj : sparkles) {
        scene.Destroy(*obj);
    }
    // Destroyed objects are heard until their frame ends, so one more step is needed before the
    // voice list can be empty.
    s.stepper.Step(1);
    done = true;
    // The thread uses this function's locals by reference, so it must end before an assertion
    // below can return.
    device.join();

    EXPECT_FALSE(outOfRange.load());
    EXPECT_GE(pulls.load(), 400);
    EXPECT_TRUE(s.mixer.Voices().empty());
    for (float v : s.sink.Pull(256)) {
        ASSERT_EQ(v, 0.0f);
    }
}

}  // namespace
