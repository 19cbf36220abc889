/*
 * Turns a sound name into a one-shot on the effects source. The name is looked up in a fixed table
 * of catalogue accessors, and the entry's clip and volume go to PlayOneShotAudioSetted, which
 * PlaySound also uses for sounds without a name. Cues from the engine's controls arrive through
 * Play and take the same named path. Start registers the object as the service for those cues, and
 * OnDestroy withdraws it. Muting acts on the sources and leaves the lookup untouched.
 */
#include "sound/SoundManager.h"

#include "platform/core/Engine.h"

#include "platform/core/Fields.h"
#include "platform/core/Scene.h"

namespace game {

namespace {

using Entry = const SoundManager::Audio& (BrisaButtonsSoundsData::*)() const;

// Pairs a name with a catalogue accessor rather than with a sound, so the table can be a
// compile-time constant and the sound is read from whichever catalogue is wired when it plays.
struct NamedSound {
    std::string_view name;
    Entry entry;
};

// The button-sound names, matched exactly (never trimmed or lower-cased).
constexpr std::array<NamedSound, 14> kButtonSounds{{
    {"Play", &BrisaButtonsSoundsData::PlayButtonSound},
    {"Swipe", &BrisaButtonsSoundsData::SwipeSound},
    {"Menu", &BrisaButtonsSoundsData::MenuSound},
    {"Select", &BrisaButtonsSoundsData::SelectSound},
    {"Chose", &BrisaButtonsSoundsData::Chose},
    {"FinishButtons", &BrisaButtonsSoundsData::FinishButtons},
    {"SideButtons", &BrisaButtonsSoundsData::SidePickButtons},
    {"Wow", &BrisaButtonsSoundsData::WowSound},
    {"Perfect", &BrisaButtonsSoundsData::PerfectSound},
    {"SoNice", &BrisaButtonsSoundsData::SoNiceSound},
    {"Foto", &BrisaButtonsSoundsData::Foto},
    {"Remove", &BrisaButtonsSoundsData::Remove},
    {"Chimes", &BrisaButtonsSoundsData::Chimes},
    {"Video", &BrisaButtonsSoundsData::VideoBackGround},
}};

}  // namespace

void SoundManager::Start() {
    _soundOnOff = true;
    engine().services().Provide<engine::UiSounds>(this);
}

void SoundManager::OnDestroy() {
    // Withdraws the service only while it is still this object: if another manager has registered
    // since, that registration must stay.
    if (engine().services().Get<engine::UiSounds>() == this) {
        engine().services().Provide<engine::UiSounds>(nullptr);
    }
}

void SoundManager::Play(Cue cue) {
    switch (cue) {
        case Cue::Tap:
            PlayButtonsSound("Select", true);
            break;
        case Cue::Right:
            PlayButtonsSound("Chose", true);
            break;
        case Cue::Wrong:
            PlayButtonsSound("SideButtons", true);
            break;
        case Cue::Close:
            PlayButtonsSound("Menu", true);
            break;
    }
}

// Scans the table from the top; an unknown name leaves `found` null and returns before the
// catalogue is touched.
void SoundManager::PlayButtonsSound(std::string_view name, bool isPlaying) {
    const NamedSound* found = nullptr;
    for (const NamedSound& s : kButtonSounds) {
        if (s.name == name) {
            found = &s;
            break;
        }
    }
    if (found == nullptr) {
        return;
    }
    // "Video" with true, and the other names whatever the flag says, go on to the one-shot below.
    if (name == "Video" && !isPlaying) {
        // Ends every sound on the effects source, button sounds included.
        _audio->Stop();
        return;
    }
    const Audio& sound = (_buttonsSoundDataBase->ButtonsSounds().*(found->entry))();
    PlayOneShotAudioSetted(sound.clip, sound.volume);
}

void SoundManager::PlaySound(const Audio& sound) {
    PlayOneShotAudioSetted(sound.clip, sound.volume);
}

// An entry with volume 0.5 is heard at 0.5 x 0.5 = 0.25, while one with volume 1 is unchanged.
void SoundManager::PlayOneShotAudioSetted(const engine::AudioClip& sound, float volume) {
    // The source's volume and the one-shot's scale both apply: an entry is
    // heard at its volume squared, and the newest volume reaches the
    // one-shots still sounding.
    _audio->SetVolume(volume);
    _audio->PlayOneShot(sound, volume);
}

void SoundManager::MusicMute(bool isActive) {
    _music->SetMute(isActive);
}

void SoundManager::SoundMute(bool isActive) {
    _audio->SetMute(isActive);
}

void SoundManager::MuteAudioAndMusic(bool isActive) {
    MusicMute(isActive);
    SoundMute(isActive);
}

void SoundManager::PlayIn(engine::Scene& scene, std::string_view name) {
    if (SoundManager* sound = SoundInstance(scene)) {
        sound->PlayButtonsSound(name, true);
    }
}

SoundManager* SoundManager::SoundInstance(engine::Scene& scene) {
    return scene.FindCached<SoundManager>();
}

const engine::FieldTable* SoundManager::fields() const {
    using T = SoundManager;
    static const engine::Fields<T> kFields =
        engine::Fields<T>("SoundManager")
            .Ref("_buttonsSoundDataBase", &T::_buttonsSoundDataBase)
            .Ref("_audio", &T::_audio)
            .Ref("_music", &T::_music);
    return &kFields;
}

}  // namespace game
