#pragma once

// A small salon scene for the skin-tone, sparkle and removal tests: the
// painting scene (camera, salon state, brush, regions, layers) with the
// pointer input, a sound manager and an ads manager on the scripted network.

#include <memory>
#include <string>
#include <string_view>

#include "ads/AdsManager.h"
#include "painting/PaintScene.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Fields.h"
#include "platform/headless/ScriptedAdNetwork.h"
#include "platform/input/InputSystem.h"
#include "sound/SoundManager.h"
#include "support/RewardCardStage.h"

namespace accessories_test {

// What the scene's objects use and must outlive them.
struct AccessoryServices {
    engine::headless::ScriptedAdNetwork network;
    engine::AudioMixer mixer;
    // Long clips, so that every sound asked for is still playing when counted.
    game::BrisaButtonsSounds catalogue{
        game::BrisaButtonsSoundsData(game::BrisaButtonsSoundsData::Entries{
            .chose = {1, engine::AudioClip::Tone("Chose", 440, 10)},
            .sidePick = {1, engine::AudioClip::Tone("SideButtons", 550, 10)},
            .remove = {1, engine::AudioClip::Tone("Remove", 330, 10)}})};
};

struct AccessoryTestScene : AccessoryServices, painting_test::PaintScene {
    engine::InputSystem input{engine};
    game::AdsManager* ads = nullptr;
    game::SoundManager* sound = nullptr;
    game::RewardCard* card = nullptr;

    AccessoryTestScene() {
        engine.services().Provide<engine::AdNetwork>(&network);
        engine.services().Provide<engine::AudioMixer>(&mixer);
        ads = &scene->CreateObject("AdsManager").AddComponent<game::AdsManager>();
        engine::GameObject& soundObject = scene->CreateObject("SoundManager");
        sound = &soundObject.AddComponent<game::SoundManager>();
        engine::Wire(
            *sound, &game::SoundManager::_audio,
            &scene->CreateObject("Audio", &soundObject).AddComponent<engine::AudioSource>());
        engine::Wire(*sound, &game::SoundManager::_buttonsSoundDataBase, &catalogue);
        card = &test_support::AddRewardCard(*scene, sound);
        Step();
        network.FlushEvents();  // the first rewarded video is loaded
    }

    // The card's play, if it shows: the video starts.
    bool PlayOnTheCard() { return test_support::PlayOnTheCard(*card); }

    // How many times this button sound has been played.
    int Sounds(std::string_view clip) const {
        int n = 0;
        for (const auto& voice : mixer.Voices()) {
            n += voice.clip == clip ? 1 : 0;
        }
        return n;
    }

    // An accessory selection shade listed by the salon state, hidden.
    engine::GameObject& AccessoryShade(const std::string& name) {
        engine::GameObject& shade = scene->CreateObject(name);
        shade.SetActive(false);
        engine::WireAdd(*salon, &game::MakeupSalonManager::_shadeObject, &shade);
        return shade;
    }

    // The screen point of a world point (the camera looks at the origin, 100
    // pixels a world unit).
    static engine::Vec2 ScreenOf(engine::Vec2 world) {
        return {540 + world.x * 100, 960 + world.y * 100};
    }

    // A finger drag: down at `from`, one frame there, then at `to` for
    // `frames` frames, then up there.
    void Drag(engine::Vec2 from, engine::Vec2 to, int frames = 2) {
        input.PointerDown(ScreenOf(from));
        Step();
        input.PointerMove(ScreenOf(to));
        Step(frames);
        input.PointerUp(ScreenOf(to));
        Step();
    }
};

}  // namespace accessories_test
