#pragma once

#include <cstdint>

#include "platform/audio/AudioMixer.h"

namespace engine {
class Log;
}

namespace engine::sdl {

// The desktop's sound output: an SDL2 audio device (32-bit float, 48 kHz,
// stereo) whose callback, on SDL's audio thread, pulls the mixer. Opened by
// the constructor and closed by the destructor, which waits for a callback
// in progress; the mixer must outlive the device.
//
// Without a usable device (no sound card, no driver) the constructor writes
// one log line and the game runs on silently: sources still play into the
// mixer, which nobody pulls.
class SdlAudioDevice {
  public:
    SdlAudioDevice(AudioMixer& mixer, Log& log);
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool isOpen() const { return device_ != 0; }
    // The device's buffer, in sample frames (0 if none).
    int bufferFrames() const { return bufferFrames_; }

  private:
    static void Callback(void* userdata, std::uint8_t* stream, int length);

    AudioMixer& mixer_;
    std::uint32_t device_ = 0;
    int bufferFrames_ = 0;
    bool subsystemUp_ = false;
};

}  // namespace engine::sdl
