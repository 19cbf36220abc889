#pragma once

// A sound catalogue for the salon's tests: every sound is named after its
// button-sound name and lasts 3 s, so it is still sounding when a test looks
// (and, without a sink, never ends).
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "sound/SoundManager.h"

namespace testsupport {

inline engine::AudioClip NamedSound(const std::string& name) {
    std::vector<float> s(static_cast<std::size_t>(engine::AudioClip::kSampleRate) * 3, 0.1f);
    return engine::AudioClip::FromSamples(name, s, 1, engine::AudioClip::kSampleRate);
}

inline game::BrisaButtonsSoundsData NamedSoundCatalogue() {
    return game::BrisaButtonsSoundsData(game::BrisaButtonsSoundsData::Entries{
        .playButton = {1, NamedSound("Play")},
        .swipe = {1, NamedSound("Swipe")},
        .menu = {1, NamedSound("Menu")},
        .select = {1, NamedSound("Select")},
        .chose = {1, NamedSound("Chose")},
        .finishButtons = {1, NamedSound("FinishButtons")},
        .sidePick = {1, NamedSound("SideButtons")},
        .wow = {1, NamedSound("Wow")},
        .perfect = {1, NamedSound("Perfect")},
        .soNice = {1, NamedSound("SoNice")},
        .foto = {1, NamedSound("Foto")},
        .remove = {1, NamedSound("Remove")},
        .chimes = {1, NamedSound("Chimes")},
        .videoBackground = {1, NamedSound("Video")},
    });
}

}  // namespace testsupport
