#include "app/web/WebServices.h"

#include <cstdlib>
#include <vector>

#include "app/Identity.h"
#include "app/WithdrawServices.h"
#include "platform/audio/AudioMixer.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/storage/XdgPaths.h"
#include "platform/web/AudioResume.h"
#include "platform/web/FetchWebRequests.h"
#include "platform/web/HtmlVideoDecoder.h"
#include "platform/web/IdbfsFolders.h"
#include "platform/web/IdbfsPictureGallery.h"
#include "platform/web/IdbfsSettingsStore.h"
#include "platform/web/PreparedPicturesPage.h"
#include "platform/web/WindowOpenApplication.h"
#include "salon/Edition.h"
#if SALON_ADS
#include "app/DemoAds.h"
#include "platform/ads/DemoAdNetwork.h"
#endif

namespace app::web {

using namespace engine;

struct WebServices::Parts {
    AudioMixer mixer;
    std::unique_ptr<sdl::SdlAudioDevice> audioDevice;
    std::unique_ptr<engine::web::IdbfsFolders> folders;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<PictureGallery> gallery;
    std::unique_ptr<Application> application;
    std::unique_ptr<WebRequests> web;
#if SALON_ADS
    std::unique_ptr<DemoAdNetwork> ads;
#endif
    std::unique_ptr<VideoDecoderFactory> video;
    std::unique_ptr<PreparedPictures> pictures;
    // The two reasons the sound holds: an ad covers the game, the page is away.
    bool adCovering = false;
    bool pageQuiet = false;
    void HoldSound() {
        mixer.SetPaused(adCovering || pageQuiet);
    }
};

WebServices::WebServices(Engine& engine, std::uint64_t startSeed,
                         const std::filesystem::path& assets)
    : engine_(engine), parts_(std::make_unique<Parts>()) {
    // The page has no config file of its own: the game's defaults.
    const XdgPaths xdg = XdgPaths::FromProcess();
    config_ = game::GameConfig::Load(std::nullopt, xdg, engine.log());
    Services& services = engine.services();
    services.Provide<game::GameConfig>(&config_);
    Parts& p = *parts_;

    // The page speaks the browser's language: the program's LANG is the
    // browser's first one (de_DE.UTF-8 for "de-DE"). The catalogues are in
    // the page's data.
    const LanguageChoice language = ChooseLanguage(
        {}, config_.language, "app.language",
        [](const char* name) { return static_cast<const char*>(std::getenv(name)); });
    translations_ = TranslationsFor(language, kLocaleFolder, engine.log());
    services.Provide<Translations>(&translations_);

    // The art comes drawn by the page's build, for the heights it chose.
    p.pictures = std::make_unique<engine::web::PreparedPicturesPage>(
        std::vector<int> SALON_PICTURE_HEIGHTS, engine.log());
    services.Provide<PreparedPictures>(p.pictures.get());

    // The browser lets a page sound only after a touch: SDL's audio context
    // starts suspended and is resumed at the first touch the browser counts.
    services.Provide<AudioMixer>(&p.mixer);
    p.audioDevice = std::make_unique<sdl::SdlAudioDevice>(p.mixer, engine.log());
    engine::web::ResumeAudioOnFirstTouch();

    // The stored settings and the photos in folders kept in IndexedDB,
    // loaded before the game starts.
    const std::filesystem::path data = config_.DataFolder(xdg);
    const std::filesystem::path pictures = config_.PicturesFolder(xdg, &engine.log());
    p.folders = std::make_unique<engine::web::IdbfsFolders>(
        std::vector<std::filesystem::path>{data, pictures}, engine.log());
    p.settings = std::make_unique<engine::web::IdbfsSettingsStore>(data, *p.folders, engine.log(),
                                                                   app::kTempFilePrefix);
    services.Provide<SettingsStore>(p.settings.get());
    p.gallery = std::make_unique<engine::web::IdbfsPictureGallery>(
        pictures, *p.folders, engine.log(), app::kProductName, app::kTempFilePrefix);
    services.Provide<PictureGallery>(p.gallery.get());
    // The licences of the page and of everything built into it, beside it.
    config_.licences = engine::web::PageFileAddress("licenses.txt");
    p.application = std::make_unique<engine::web::WindowOpenApplication>(engine, config_);
    if (config_.grownUpsGateSeed == 0) {
        p.application->grownUpsGate().Reseed(startSeed);
    }
    services.Provide<Application>(p.application.get());

    p.web = std::make_unique<engine::web::FetchWebRequests>(&engine.log());
    services.Provide<WebRequests>(p.web.get());

#if SALON_ADS
    // The demo ad network pauses game time itself while an ad covers the
    // game; the game's sound is silenced with it. Its events are delivered
    // when they are raised, on the main loop (the page has no second thread).
    p.ads = std::make_unique<DemoAdNetwork>(engine, DemoAdsFrom(config_));
    p.ads->SetDeliveryAtRaise(true);
    p.ads->SetCoverListener([&p](bool covering) {
        p.adCovering = covering;
        p.HoldSound();
    });
    engine.AddSystem(*p.ads);
    services.Provide<AdNetwork>(p.ads.get());
#endif

    // The clips are served beside the page, at their places under the assets.
    p.video = std::make_unique<engine::web::HtmlVideoDecoderFactory>(assets);
    services.Provide<VideoDecoderFactory>(p.video.get());
}

void WebServices::SetPageQuiet(bool quiet) {
    parts_->pageQuiet = quiet;
    parts_->HoldSound();
}

WebServices::~WebServices() {
    engine_.UnloadScene();
    Parts& p = *parts_;
#if SALON_ADS
    engine_.RemoveSystem(*p.ads);
#endif
    WithdrawServices(engine_.services());
}

}  // namespace app::web
