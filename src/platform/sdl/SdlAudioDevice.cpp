#include "platform/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include <span>
#include <string>

#include "platform/core/Log.h"

namespace engine::sdl {

namespace {
// About 21 ms at 48 kHz: short enough for a tap to sound at once, long
// enough not to underrun on a busy desktop.
constexpr Uint16 kBufferFrames = 1024;
}  // namespace

SdlAudioDevice::SdlAudioDevice(AudioMixer& mixer, Log& log) : mixer_(mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.Warn(std::string("No audio device (") + SDL_GetError() +
                 "): the game runs without sound");
        return;
    }
    subsystemUp_ = true;

    SDL_AudioSpec want{};
    want.freq = AudioMixer::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = AudioMixer::kChannels;
    want.samples = kBufferFrames;
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = &mixer_;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts if the hardware wants another format,
    // so the callback always sees the mixer's own.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        log.Warn(std::string("No audio device (") + SDL_GetError() +
                 "): the game runs without sound");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemUp_ = false;
        return;
    }
    bufferFrames_ = have.samples;
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioDevice::~SdlAudioDevice() {
    if (device_ != 0) {
        // Returns once the callback has finished: the mixer is not touched after.
        SDL_CloseAudioDevice(device_);
    }
    if (subsystemUp_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioDevice::Callback(void* userdata, std::uint8_t* stream, int length) {
    auto* mixer = static_cast<AudioMixer*>(userdata);
    mixer->Mix(std::span<float>(reinterpret_cast<float*>(stream),
                                static_cast<std::size_t>(length) / sizeof(float)));
}

}  // namespace engine::sdl
