#include "app/AppServices.h"

#include "app/Identity.h"
#include "app/WithdrawServices.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "content/GameScene.h"
#include "platform/audio/AudioMixer.h"
#include "platform/device/PosixSpawnApplication.h"
#include "platform/headless/HeadlessAudioSink.h"
#include "platform/headless/RecordingApplication.h"
#include "platform/media/VideoDecoderWebm.h"
#include "platform/net/CurlWebRequests.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/storage/FileSettingsStore.h"
#include "platform/storage/FolderPictureGallery.h"
#include "platform/storage/XdgPaths.h"
#include "salon/Edition.h"
#if SALON_ADS
#include "app/DemoAds.h"
#include "platform/ads/DemoAdNetwork.h"
#endif

namespace app {

using namespace engine;

struct AppServices::Parts {
    AudioMixer mixer;
    std::unique_ptr<sdl::SdlAudioDevice> audioDevice;        // desktop
    std::unique_ptr<headless::HeadlessAudioSink> audioSink;  // headless
    std::unique_ptr<FileSettingsStore> settings;
    std::unique_ptr<FolderPictureGallery> gallery;
    std::unique_ptr<Application> application;
    std::unique_ptr<CurlWebRequests> web;
#if SALON_ADS
    std::unique_ptr<DemoAdNetwork> ads;
#endif
    std::unique_ptr<WebmVideoDecoderFactory> video;
};

AppServices::AppServices(Engine& engine, const Options& options, std::uint64_t startSeed)
    : engine_(engine), parts_(std::make_unique<Parts>()) {
    const XdgPaths xdg = XdgPaths::FromProcess();
    config_ = game::GameConfig::Load(options.configFile, xdg, engine.log());
    if (!options.dataDir.empty()) {
        config_.dataDir = options.dataDir;
    }
    if (!options.picturesDir.empty()) {
        config_.picturesDir = options.picturesDir;
    }
    Services& services = engine.services();
    services.Provide<game::GameConfig>(&config_);
    Parts& p = *parts_;

    // The language: --lang, the config's app.language, then the environment.
    const LanguageChoice language = ChooseLanguage(
        options.language, config_.language, "app.language",
        [](const char* name) { return static_cast<const char*>(std::getenv(name)); });
    translations_ =
        TranslationsFor(language, content::DefaultLocaleFolder().lexically_normal(), engine.log());
    services.Provide<Translations>(&translations_);

    services.Provide<AudioMixer>(&p.mixer);
    if (options.headless) {
        p.audioSink = std::make_unique<headless::HeadlessAudioSink>(p.mixer);
        p.audioSink->Attach(engine);
    } else {
        p.audioDevice = std::make_unique<sdl::SdlAudioDevice>(p.mixer, engine.log());
    }

    p.settings = std::make_unique<FileSettingsStore>(config_.DataFolder(xdg), engine.log(),
                                                     app::kTempFilePrefix);
    services.Provide<SettingsStore>(p.settings.get());
    p.gallery = std::make_unique<FolderPictureGallery>(config_.PicturesFolder(xdg, &engine.log()),
                                                       engine.log(), app::kProductName,
                                                       app::kTempFilePrefix);
    services.Provide<PictureGallery>(p.gallery.get());
    // The licences: the installed copyright file, where there is one.
    config_.licences = content::DefaultLicencesFile().string();
    if (options.headless) {
        p.application = std::make_unique<headless::RecordingApplication>(engine, config_);
    } else {
        p.application = std::make_unique<PosixSpawnApplication>(engine, config_);
        if (config_.grownUpsGateSeed == 0) {
            // Questions a child cannot learn from one start to the next.
            p.application->grownUpsGate().Reseed(startSeed);
        }
    }
    services.Provide<Application>(p.application.get());

    p.web = std::make_unique<CurlWebRequests>(&engine.log(), WebRequestLimits{}, app::kUserAgent);
    services.Provide<WebRequests>(p.web.get());

#if SALON_ADS
    // The demo ad network pauses game time itself while an ad covers the
    // game; the game's sound is silenced with it.
    p.ads = std::make_unique<DemoAdNetwork>(engine, DemoAdsFrom(config_));
    // Headless, the ads' events land at fixed points of game time (the
    // window keeps the SDK's real-time delivery).
    p.ads->SetDeliveryAtRaise(options.headless);
    p.ads->SetCoverListener([&mixer = p.mixer](bool covering) { mixer.SetPaused(covering); });
    engine.AddSystem(*p.ads);
    services.Provide<AdNetwork>(p.ads.get());
#endif

    // Headless runs follow the video's timeline without decoding pictures.
    p.video = std::make_unique<WebmVideoDecoderFactory>(
        options.headless ? VideoDecodeMode::TimelineOnly : VideoDecodeMode::Pictures);
    services.Provide<VideoDecoderFactory>(p.video.get());
}

AppServices::~AppServices() {
    // The scene may still call every service while it goes.
    engine_.UnloadScene();
    Parts& p = *parts_;
#if SALON_ADS
    engine_.RemoveSystem(*p.ads);
#endif
    if (p.audioSink) {
        engine_.RemoveSystem(*p.audioSink);
    }
    WithdrawServices(engine_.services());
}

}  // namespace app
