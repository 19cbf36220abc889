// The camera, the backgrounds and the scene's service objects: the salon
// state, the sound manager with its catalogue and music, the ads manager and
// the objects whose fields later areas fill in.
#include "accessories/RemoveMakeup.h"
#include "salon/Edition.h"
#if SALON_ADS
#include "ads/AdsManager.h"
#endif
#include "content/GameSceneParts.h"
#include "navigation/PickListButtonsScroll.h"
#include "navigation/TableButtonsManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/world/Camera.h"
#include "salon/MakeupSalonManager.h"
#include "shell/ExitAndRatePanels.h"
#include "sound/SoundManager.h"

namespace content {

namespace {

// Holds the sound catalogue for the scene's life; the sound manager points
// at it as it would at a record set in the editor.
class SoundCatalogue : public engine::Component {
  public:
    explicit SoundCatalogue(game::BrisaButtonsSounds s) : sounds(std::move(s)) {}
    game::BrisaButtonsSounds sounds;
};

}  // namespace

void BuildCameraAndBackground(GameSceneBuild& b) {
    engine::Scene& scene = b.scene;
    engine::GameObject& cam = scene.CreateObject("MainCamera");
    cam.SetTag("MainCamera");
    cam.transform().SetLocalPosition({0, 0, -10});
    auto& camera = cam.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(9.6f);
    camera.SetBackgroundColor(Rgb(0xffc9e2));

    WorldSprite(scene, "SalonBackground", nullptr, {0, 0, 5},
                b.art.FileSprite("salon-background.svg"), order::kBackground);
    // The start screen's stage, over the salon's wall until play.
    b.startBackground =
        &WorldSprite(scene, "StartBackground", nullptr, {0, 0, 4},
                     b.art.FileSprite("start-background.svg"), order::kStartBackground);
}

void BuildServices(GameSceneBuild& b) {
    engine::Scene& scene = b.scene;
    engine::Log& log = scene.engine().log();
    b.salon = &scene.CreateObject("MakeupSalonManager").AddComponent<game::MakeupSalonManager>();
    // The object carries the exit and rate panels too (wired with the start
    // screen's).
    b.salon->gameObject().AddComponent<game::ExitAndRatePanels>();

    engine::GameObject& soundObject = scene.CreateObject("SoundManager");
    const std::filesystem::path sounds = b.assets / "sounds";
    auto load = [&](const char* file, float volume) {
        return game::SoundManager::Audio{volume, engine::AudioClip::Load(sounds / file, log)};
    };
    // The intro video's ten-second pad is read from its file as it plays, as
    // the music is: decoded whole it would hold 3.8 MB from the start screen
    // on for a sound heard once.
    auto stream = [&](const char* file, float volume) {
        return game::SoundManager::Audio{volume, engine::AudioClip::Stream(sounds / file, log)};
    };
    // Every file is made at one loudness (assets/generate-sounds.sh), so the
    // volumes alone set how loud each is heard: an effect at its volume
    // squared, the music at its volume. Praise at full level; the chimes
    // that follow "Perfect" set the effects' volume while it still sounds,
    // so they stay close to it (0.9: -0.9 dB on the praise, -1.8 dB their
    // own); the camera -3.9 dB; taps and swipes -5 to -6 dB; the intro's
    // pad -8.9 dB; the music -11.1 dB, well under the praise.
    auto& catalogue = soundObject.AddComponent<SoundCatalogue>(
        game::BrisaButtonsSounds(game::BrisaButtonsSoundsData(game::BrisaButtonsSoundsData::Entries{
            .playButton = load("play.ogg", 0.75f),
            .swipe = load("swipe.ogg", 0.7f),
            .menu = load("menu.ogg", 0.7f),
            .select = load("select.ogg", 0.7f),
            .chose = load("chose.ogg", 0.75f),
            .finishButtons = load("finish.ogg", 0.7f),
            .sidePick = load("side.ogg", 0.7f),
            .wow = load("wow.ogg", 1.0f),
            .perfect = load("perfect.ogg", 1.0f),
            .soNice = load("sonice.ogg", 1.0f),
            .foto = load("foto.ogg", 0.8f),
            .remove = load("remove.ogg", 0.75f),
            .chimes = load("chimes.ogg", 0.9f),
            .videoBackground = stream("video.ogg", 0.6f),
        })));
    b.sound = &soundObject.AddComponent<game::SoundManager>();
    engine::Wire(*b.sound, &game::SoundManager::_buttonsSoundDataBase, &catalogue.sounds);
    engine::Wire(*b.sound, &game::SoundManager::_audio,
                 &scene.CreateObject("Audio", &soundObject).AddComponent<engine::AudioSource>());
    auto& music = scene.CreateObject("Music", &soundObject).AddComponent<engine::AudioSource>();
    // The music is read from its file as it plays, not decoded whole.
    music.SetClip(engine::AudioClip::Stream(sounds / "music.ogg", log));
    music.SetLoop(true);
    music.SetPlayOnAwake(true);
    music.SetVolume(0.28f);
    // Silent until the loading bar is full.
    music.SetMute(true);
    engine::Wire(*b.sound, &game::SoundManager::_music, &music);
    engine::Wire(*b.salon->gameObject().GetComponent<game::ExitAndRatePanels>(),
                 &game::ExitAndRatePanels::_soundManager, b.sound);

#if SALON_ADS
    auto& ads = scene.CreateObject("AdsManager").AddComponent<game::AdsManager>();
    ads._testingAds = false;
    ads._timeToGetTheReward = 2.0f;
    b.ads = &ads;
#endif

    b.table = &scene.CreateObject("TableButtonsManager").AddComponent<game::TableButtonsManager>();
    engine::Wire(*b.table, &game::TableButtonsManager::_makeupSalonManager, b.salon);
    engine::Wire(*b.table, &game::TableButtonsManager::_soundManager, b.sound);
    b.remove = &scene.CreateObject("RemoveMakeup").AddComponent<game::RemoveMakeup>();
    engine::Wire(*b.remove, &game::RemoveMakeup::_makeupSalonManager, b.salon);
    engine::Wire(*b.remove, &game::RemoveMakeup::_soundManager, b.sound);
    b.pickScroll =
        &scene.CreateObject("PickListButtonsScroll").AddComponent<game::PickListButtonsScroll>();
    engine::Wire(*b.pickScroll, &game::PickListButtonsScroll::_makeupSalonManager, b.salon);

    // The salon's own section: shown while the player is in the salon.
    b.gameSection = &scene.CreateObject("GameSection");
}

}  // namespace content
