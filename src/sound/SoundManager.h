#pragma once

#include <array>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/ui/UiSounds.h"

namespace game {

class BrisaButtonsSounds;

// Plays every sound effect of the game as an overlapping one-shot on the
// effects source, looked up by its button-sound name, and holds the music
// source, which the code only mutes and unmutes.
//
// It also gives the engine's own controls (the grown-ups gate, the ad
// network's views) their sounds, as the UiSounds service, while it exists.
class SoundManager : public engine::Behaviour, public engine::UiSounds {
  public:
    // Its scene fields, what each must hold, and what a dump shows.
    const engine::FieldTable* fields() const override;
    // One sound of the catalogue: its clip and its loudness, used both as the
    // effects source's volume and as the one-shot's scale.
    struct Audio {
        float volume = 0;
        engine::AudioClip clip;
    };

    void Start() override;
    void OnDestroy() override;
    // UiSounds: a tap "Select", right "Chose", wrong "SideButtons", a close
    // "Menu".
    void Play(Cue cue) override;

    // Plays the sound of a button-sound name ("Chose", "Swipe"...). "Video"
    // with isPlaying false stops the effects source instead. Any other name
    // plays nothing.
    void PlayButtonsSound(std::string_view name, bool isPlaying);
    // Plays a sound of the game's own that no button names (the photo's
    // failure sign) the same way, on the effects source: the effects' mute
    // and volume hold for it too.
    void PlaySound(const Audio& sound);
    void MusicMute(bool isActive);
    void SoundMute(bool isActive);
    // Bound to a control in the scene.
    void MuteAudioAndMusic(bool isActive);

    // The scene's sound manager, found by type once and cached until it is
    // destroyed.
    static SoundManager* SoundInstance(engine::Scene& scene);
    // The scene's sound manager plays the sound, if the scene has one.
    static void PlayIn(engine::Scene& scene, std::string_view name);

    bool SoundOnOff() const { return _soundOnOff; }
    void SetSoundOnOff(bool on) { _soundOnOff = on; }
    bool MusicOnOff() const { return _musicOnOff; }
    void SetMusicOnOff(bool on) { _musicOnOff = on; }

    // Scene references.
    BrisaButtonsSounds* _buttonsSoundDataBase = nullptr;
    engine::AudioSource* _audio = nullptr;
    engine::AudioSource* _music = nullptr;

  private:
    void PlayOneShotAudioSetted(const engine::AudioClip& sound, float volume);

    bool _soundOnOff = false;
    bool _musicOnOff = false;
};

// The sound catalogue: fourteen sounds, each with its own volume.
class BrisaButtonsSoundsData {
  public:
    // The catalogue in its fixed order, as the scene sets it.
    struct Entries {
        SoundManager::Audio playButton{}, swipe{}, menu{}, select{}, chose{}, finishButtons{},
            sidePick{}, wow{}, perfect{}, soNice{}, foto{}, remove{}, chimes{}, videoBackground{};
    };

    BrisaButtonsSoundsData() = default;
    explicit BrisaButtonsSoundsData(Entries entries) : _e(std::move(entries)) {}

    const SoundManager::Audio& PlayButtonSound() const { return _e.playButton; }
    const SoundManager::Audio& SwipeSound() const { return _e.swipe; }
    const SoundManager::Audio& MenuSound() const { return _e.menu; }
    const SoundManager::Audio& SelectSound() const { return _e.select; }
    const SoundManager::Audio& Chose() const { return _e.chose; }
    const SoundManager::Audio& FinishButtons() const { return _e.finishButtons; }
    const SoundManager::Audio& SidePickButtons() const { return _e.sidePick; }
    const SoundManager::Audio& WowSound() const { return _e.wow; }
    const SoundManager::Audio& PerfectSound() const { return _e.perfect; }
    const SoundManager::Audio& SoNiceSound() const { return _e.soNice; }
    const SoundManager::Audio& Foto() const { return _e.foto; }
    const SoundManager::Audio& Remove() const { return _e.remove; }
    const SoundManager::Audio& Chimes() const { return _e.chimes; }
    const SoundManager::Audio& VideoBackGround() const { return _e.videoBackground; }

  private:
    Entries _e;
};

// Holds the catalogue for the sound manager.
class BrisaButtonsSounds {
  public:
    BrisaButtonsSounds() = default;
    explicit BrisaButtonsSounds(BrisaButtonsSoundsData data) : _buttonsSounds(std::move(data)) {}
    const BrisaButtonsSoundsData& ButtonsSounds() const { return _buttonsSounds; }

  private:
    BrisaButtonsSoundsData _buttonsSounds;
};

}  // namespace game
