#pragma once

#include "platform/audio/AudioMixer.h"
#include "platform/core/Services.h"
#include "platform/core/Translations.h"
#include "platform/device/Application.h"
#include "platform/media/VideoDecoder.h"
#include "platform/net/WebRequests.h"
#include "platform/storage/PictureGallery.h"
#include "platform/storage/SettingsStore.h"
#include "salon/Edition.h"
#include "salon/GameConfig.h"
#if SALON_ADS
#include "platform/ads/AdNetwork.h"
#endif

namespace app {

// Takes every service the game's scenes may ask for back from the engine,
// the ones made last first: the desktop's and the page's services both go
// this way, once the scene that called them is gone.
inline void WithdrawServices(engine::Services& services) {
#if SALON_ADS
    services.Provide<engine::AdNetwork>(nullptr);
#endif
    services.Provide<engine::VideoDecoderFactory>(nullptr);
    services.Provide<engine::WebRequests>(nullptr);
    services.Provide<engine::Application>(nullptr);
    services.Provide<engine::PictureGallery>(nullptr);
    services.Provide<engine::SettingsStore>(nullptr);
    services.Provide<engine::AudioMixer>(nullptr);
    services.Provide<engine::Translations>(nullptr);
    services.Provide<game::GameConfig>(nullptr);
}

}  // namespace app
