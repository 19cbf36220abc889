// The desktop output through SDL: the dummy driver plays in real time on
// SDL's audio thread; without any device the game goes on silently.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "platform/sdl/SdlAudioDevice.h"
#include "support/AudioTestScene.h"

using audio_test::Level;

namespace {

// Sets SDL's audio driver for one test and puts the old value back.
class DriverGuard {
  public:
    explicit DriverGuard(const char* driver) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) {
            old_ = old;
        }
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~DriverGuard() {
        if (old_) {
            setenv("SDL_AUDIODRIVER", old_->c_str(), 1);
        } else {
            unsetenv("SDL_AUDIODRIVER");
        }
    }

  private:
    std::optional<std::string> old_;
};

// SDL's audio thread runs the callback: also run under the thread sanitizer.
TEST(AudioDeviceThreadTest, DummyDevicePullsTheMixerInRealTime) {
    DriverGuard driver("dummy");
    engine::AudioMixer mixer;
    engine::Engine eng;
    eng.services().Provide(&mixer);
    eng.RegisterScene(0, "Audio", [](engine::Scene& scene) {
        scene.CreateObject("Effects").AddComponent<engine::AudioSource>();
    });
    eng.LoadScene(0);
    auto& fx = *eng.scene()->FindObject("Effects")->GetComponent<engine::AudioSource>();

    engine::sdl::SdlAudioDevice device(mixer, eng.log());
    ASSERT_TRUE(device.isOpen());
    EXPECT_GT(device.bufferFrames(), 0);
    EXPECT_TRUE(eng.log().Lines().empty());

    // A tenth of a second of sound runs out once the device has played it.
    fx.PlayOneShot(Level("click", 0.5f, 4800));
    EXPECT_TRUE(fx.isPlaying());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (fx.isPlaying() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(fx.isPlaying());
}

TEST(AudioDeviceTest, NoDeviceIsOneLineAndTheGameRunsOnSilently) {
    DriverGuard driver("no-such-driver");
    audio_test::AudioScene s(Level("music", 0.2f, 4800));
    {
        engine::sdl::SdlAudioDevice device(s.mixer, s.engine.log());
        EXPECT_FALSE(device.isOpen());
        EXPECT_EQ(device.bufferFrames(), 0);
        s.stepper.Step(30);
        s.effects().PlayOneShot(Level("click", 0.5f, 480));
        s.stepper.Step(30);
    }
    const auto lines = s.engine.log().Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("No audio device (")) << lines[0];
    EXPECT_TRUE(lines[0].ends_with("): the game runs without sound")) << lines[0];
    EXPECT_TRUE(s.music().isPlaying());
}

}  // namespace
