#include "app/web/WebServices.h"

#include "app/Identity.h"
#include "app/web/Placeholders.h"
#include "platform/ads/DemoAdNetwork.h"
#include "platform/audio/AudioMixer.h"
#include "platform/headless/MemoryPictureGallery.h"
#include "platform/headless/MemorySettingsStore.h"
#include "platform/headless/RecordingApplication.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/storage/XdgPaths.h"

namespace app::web {

using namespace engine;

struct WebServices::Parts {
    AudioMixer mixer;
    std::unique_ptr<sdl::SdlAudioDevice> audioDevice;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<PictureGallery> gallery;
    std::unique_ptr<Application> application;
    std::unique_ptr<WebRequests> web;
    std::unique_ptr<DemoAdNetwork> ads;
    std::unique_ptr<VideoDecoderFactory> video;
};

namespace {
DemoAdSettings DemoAdsFrom(const GameConfig& c) {
    DemoAdSettings s;
    s.initSucceeds = c.demoAdsInitSucceeds;
    s.bannerFills = s.interstitialFills = s.rewardedFills = c.demoAdsFill;
    s.rewardedShowFails = c.demoAdsRewardedShowFails;
    s.loadDelay = c.demoAdsLoadDelay;
    s.rewardedSeconds = c.demoAdsRewardedSeconds;
    return s;
}
}  // namespace

WebServices::WebServices(Engine& engine, std::uint64_t startSeed)
    : engine_(engine), parts_(std::make_unique<Parts>()) {
    // The page has no config file of its own: the game's defaults.
    config_ = GameConfig::Load(std::nullopt, XdgPaths::FromProcess(), engine.log());
    Services& services = engine.services();
    services.Provide<GameConfig>(&config_);
    Parts& p = *parts_;

    // The browser lets a page sound only after a touch or a click: SDL's
    // audio context starts suspended and resumes at the first one.
    services.Provide<AudioMixer>(&p.mixer);
    p.audioDevice = std::make_unique<sdl::SdlAudioDevice>(p.mixer, engine.log());

    p.settings = std::make_unique<headless::MemorySettingsStore>();
    services.Provide<SettingsStore>(p.settings.get());
    p.gallery = std::make_unique<headless::MemoryPictureGallery>(engine.log());
    services.Provide<PictureGallery>(p.gallery.get());
    p.application = std::make_unique<headless::RecordingApplication>(engine, config_);
    if (config_.grownUpsGateSeed == 0) {
        p.application->grownUpsGate().Reseed(startSeed);
    }
    services.Provide<Application>(p.application.get());

    p.web = std::make_unique<FailingWebRequests>();
    services.Provide<WebRequests>(p.web.get());

    // The demo ad network pauses game time itself while an ad covers the
    // game; the game's sound is silenced with it. Its events are delivered
    // when they are raised, on the main loop (the page has no second thread).
    p.ads = std::make_unique<DemoAdNetwork>(engine, DemoAdsFrom(config_));
    p.ads->SetDeliveryAtRaise(true);
    p.ads->SetCoverListener([&mixer = p.mixer](bool covering) { mixer.SetPaused(covering); });
    engine.AddSystem(*p.ads);
    services.Provide<AdNetwork>(p.ads.get());

    p.video = std::make_unique<NoVideoDecoderFactory>();
    services.Provide<VideoDecoderFactory>(p.video.get());
}

WebServices::~WebServices() {
    engine_.UnloadScene();
    Parts& p = *parts_;
    engine_.RemoveSystem(*p.ads);
    Services& services = engine_.services();
    services.Provide<AdNetwork>(nullptr);
    services.Provide<VideoDecoderFactory>(nullptr);
    services.Provide<WebRequests>(nullptr);
    services.Provide<Application>(nullptr);
    services.Provide<PictureGallery>(nullptr);
    services.Provide<SettingsStore>(nullptr);
    services.Provide<AudioMixer>(nullptr);
    services.Provide<GameConfig>(nullptr);
}

}  // namespace app::web
