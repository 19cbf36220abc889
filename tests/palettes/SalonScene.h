#pragma once

// A small salon for tests of the palettes and the category table: a main
// camera, the salon state, drag tools (with the six select clips on their
// objects), the sound manager with a catalogue of clips named after their
// sounds, the ads manager on a scripted ad network, injected input, and a
// builder for the six palettes.

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "ads/AdsManager.h"
#include "painting/MovingBrush.h"
#include "painting/MovingLipstick.h"
#include "palettes/Palettes.h"
#include "platform/Animation.h"
#include "platform/AudioMixer.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/ParticleSystem.h"
#include "platform/PointerArea.h"
#include "platform/UI.h"
#include "platform/headless/FrameStepper.h"
#include "platform/headless/HeadlessAudioSink.h"
#include "platform/headless/HeadlessInput.h"
#include "platform/headless/ScriptedAdNetwork.h"
#include "salon/ColourEntries.h"
#include "salon/MakeupSalonManager.h"
#include "sound/SoundManager.h"
#include "support/NamedSounds.h"

namespace salon_test {

// What the tests know of each palette: its entry class, its tool, its button
// count, the salon list it reads, its lists, its clip, its lines and its
// operations, as the game's design gives them.
enum class Effect { None, EveryFourth, Single, PerButton };

template <class P>
struct PaletteTraits;

template <>
struct PaletteTraits<game::BlushController> {
    using Entry = game::BlushNumber;
    using Tool = game::MovingBrush;
    static constexpr int kButtons = 13;
    static constexpr auto kEntries = &game::BlushController::_blushes;
    static constexpr game::Category kCategory = game::Category::Blush;
    static constexpr std::string_view kClip = "SelectBlushAnimation";
    static constexpr bool kClipOnlyWhenArmed = false;
    static constexpr Effect kEffect = Effect::None;
    static constexpr std::string_view kVideoLine = "Video here BlushesNumber";
    static constexpr std::string_view kRewardLine = "Am asteptat2 sec pt BlushNumber";
    static constexpr auto kDeselect = &game::BlushController::DeselectBlushes;
    static constexpr auto kArm = &game::BlushController::ActivateBlushBrush;
    static constexpr auto kDisarm = &game::BlushController::DeactivateBlushBrush;
};
template <>
struct PaletteTraits<game::EyelashesController> {
    using Entry = game::EyelashesNumber;
    using Tool = game::MovingBrush;
    static constexpr int kButtons = 24;
    static constexpr auto kEntries = &game::EyelashesController::_eyelashes;
    static constexpr game::Category kCategory = game::Category::Eyelashes;
    static constexpr std::string_view kClip = "SelectEyelashesAnimation";
    static constexpr bool kClipOnlyWhenArmed = true;
    static constexpr Effect kEffect = Effect::EveryFourth;
    static constexpr std::string_view kVideoLine = "Video here Eyelashes";
    static constexpr std::string_view kRewardLine = "Am asteptat2 sec pt Eyelashes";
    static constexpr auto kDeselect = &game::EyelashesController::DeselectEyelashes;
    static constexpr auto kArm = &game::EyelashesController::ActivateEyelashesBrush;
    static constexpr auto kDisarm = &game::EyelashesController::DeactivateEyelashesBrush;
};
template <>
struct PaletteTraits<game::EyelinersController> {
    using Entry = game::EyelinersNumber;
    using Tool = game::MovingBrush;
    static constexpr int kButtons = 18;
    static constexpr auto kEntries = &game::EyelinersController::_eyeliners;
    static constexpr game::Category kCategory = game::Category::Eyeliner;
    static constexpr std::string_view kClip = "SelectEyelinersAnimation";
    static constexpr bool kClipOnlyWhenArmed = false;
    static constexpr Effect kEffect = Effect::EveryFourth;
    static constexpr std::string_view kVideoLine = "Video here Eyeliners";
    static constexpr std::string_view kRewardLine = "Am asteptat2 sec pt Eyeliner";
    static constexpr auto kDeselect = &game::EyelinersController::DeselectEyeliners;
    static constexpr auto kArm = &game::EyelinersController::ActivateEyelinersBrush;
    static constexpr auto kDisarm = &game::EyelinersController::DeactivateEyelinersBrush;
};
template <>
struct PaletteTraits<game::EyelinersGlitterController> {
    using Entry = game::EyelinersGlitterNumber;
    using Tool = game::MovingBrush;
    static constexpr int kButtons = 6;
    static constexpr auto kEntries = &game::EyelinersGlitterController::_eyeliners;
    static constexpr game::Category kCategory = game::Category::GlitterEyeliner;
    static constexpr std::string_view kClip = "SelectGlitterAnimation";
    static constexpr bool kClipOnlyWhenArmed = false;
    static constexpr Effect kEffect = Effect::Single;
    static constexpr std::string_view kVideoLine = "Video here Glitter";
    static constexpr std::string_view kRewardLine = "Am asteptat 2  sec pt Glitter";
    static constexpr auto kDeselect = &game::EyelinersGlitterController::DeselectEyeliners;
    static constexpr auto kArm = &game::EyelinersGlitterController::ActivateEyelinersBrush;
    static constexpr auto kDisarm = &game::EyelinersGlitterController::DeactivateEyelinersBrush;
};
template <>
struct PaletteTraits<game::FardsController> {
    using Entry = game::FardNumber;
    using Tool = game::MovingBrush;
    static constexpr int kButtons = 24;
    static constexpr auto kEntries = &game::FardsController::_fards;
    static constexpr game::Category kCategory = game::Category::Eyeshadow;
    static constexpr std::string_view kClip = "SelectFardAnimation";
    static constexpr bool kClipOnlyWhenArmed = false;
    static constexpr Effect kEffect = Effect::PerButton;
    static constexpr std::string_view kVideoLine = "Video here FardsNumber";
    static constexpr std::string_view kRewardLine = "Am asteptat2 sec pt fards";
    static constexpr auto kDeselect = &game::FardsController::DeselectFards;
    static constexpr auto kArm = &game::FardsController::ActivateFardsBrush;
    static constexpr auto kDisarm = &game::FardsController::DeactivateFardsBrush;
};
template <>
struct PaletteTraits<game::LipstickController> {
    using Entry = game::LipstickNumber;
    using Tool = game::MovingLipstick;
    static constexpr int kButtons = 23;
    static constexpr auto kEntries = &game::LipstickController::_lipstick;
    static constexpr game::Category kCategory = game::Category::Lipstick;
    static constexpr std::string_view kClip = "SelectLipstickAnimation";
    static constexpr bool kClipOnlyWhenArmed = false;
    static constexpr Effect kEffect = Effect::PerButton;
    static constexpr std::string_view kVideoLine = "Video here LipstickNumber";
    static constexpr std::string_view kRewardLine = "Am asteptat 2 sec pt LipstickNumber";
    static constexpr auto kDeselect = &game::LipstickController::DeselectLipsticks;
    static constexpr auto kArm = &game::LipstickController::ActivateLipstickBrush;
    static constexpr auto kDisarm = &game::LipstickController::DeactivateLipstickBrush;
};

// A palette as built, with a drag tool of its own: its buttons, entries (on their own objects),
// badges, shades and particle effects, index k for button k + 1.
template <class P>
struct Built {
    using Entry = typename PaletteTraits<P>::Entry;
    P* palette = nullptr;
    std::vector<engine::Button*> buttons;
    std::vector<Entry*> entries;
    std::vector<engine::Image*> badges;
    std::vector<engine::GameObject*> shades;
    std::vector<engine::ParticleSystem*> effects;  // the palette's list, or its one effect

    void Tap(int button) { buttons.at(static_cast<std::size_t>(button - 1))->Click(); }
    Entry& entry(int button) { return *entries.at(static_cast<std::size_t>(button - 1)); }
    bool shade(int button) const {
        return shades.at(static_cast<std::size_t>(button - 1))->activeSelf();
    }
    int shadesShown() const {
        return static_cast<int>(
            std::count_if(shades.begin(), shades.end(), [](auto* s) { return s->activeSelf(); }));
    }
};

inline std::shared_ptr<engine::AnimationClip> Clip(std::string_view name, float length = 0.5f) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = std::string(name);
    clip->length = length;
    return clip;
}

struct SalonScene {
    engine::headless::ScriptedAdNetwork network;
    engine::AudioMixer mixer;
    engine::headless::HeadlessAudioSink sink{mixer};
    engine::Engine engine;
    engine::headless::HeadlessInput input{engine};
    engine::headless::FrameStepper stepper{engine};
    engine::Scene* scene = nullptr;
    game::MakeupSalonManager* salon = nullptr;
    game::SoundManager* sound = nullptr;
    game::AdsManager* ads = nullptr;
    game::MovingBrush* brush = nullptr;                // a brush of no palette (the gloss's)
    engine::ParticleSystem* previousEffect = nullptr;  // what the tools carry at start
    game::BrisaButtonsSounds catalogue;

    SalonScene() : catalogue(testsupport::NamedSoundCatalogue()) {
        sink.Attach(engine);
        engine.services().Provide<engine::AdNetwork>(&network);
        engine.RegisterScene(1, "Salon", [](engine::Scene&) {});
        engine.LoadScene(1);
        scene = engine.scene();
        engine::GameObject& cam = scene->CreateObject("MainCamera");
        cam.SetTag("MainCamera");
        cam.transform().SetLocalPosition({0, 0, -10});
        cam.AddComponent<engine::Camera>();

        salon = &scene->CreateObject("MakeupSalonManager").AddComponent<game::MakeupSalonManager>();
        engine::GameObject& s = scene->CreateObject("SoundManager");
        sound = &s.AddComponent<game::SoundManager>();
        sound->_buttonsSoundDataBase = &catalogue;
        sound->_audio = &scene->CreateObject("Audio", &s).AddComponent<engine::AudioSource>();
        sound->_music = &scene->CreateObject("Music", &s).AddComponent<engine::AudioSource>();
        ads = &scene->CreateObject("AdsManager").AddComponent<game::AdsManager>();

        previousEffect =
            &scene->CreateObject("PreviousEffect").AddComponent<engine::ParticleSystem>();
        brush = &Tool<game::MovingBrush>("MovingBrush");
    }

    template <class T>
    T& Tool(const std::string& name) {
        engine::GameObject& o = scene->CreateObject(name);
        o.AddComponent<engine::PointerArea>().SetSize({0.5f, 0.5f});
        auto& animation = o.AddComponent<engine::Animation>();
        for (std::string_view clip :
             {game::BlushController::kSelectClip, game::EyelashesController::kSelectClip,
              game::EyelinersController::kSelectClip, game::EyelinersGlitterController::kSelectClip,
              game::FardsController::kSelectClip, game::LipstickController::kSelectClip}) {
            animation.AddClip(Clip(clip));
        }
        T& tool = o.AddComponent<T>();
        tool._particleSystem = previousEffect;
        return tool;
    }

    // A palette with all its buttons, one entry object per button (listed in
    // the palette and in the salon), a lock badge per entry, a shade per
    // button, and its particle effects: one per button for the per-button
    // palettes, four for the every-fourth ones, one for the glitter.
    template <class P>
    Built<P> AddPalette() {
        using T = PaletteTraits<P>;
        using Entry = typename T::Entry;
        Built<P> b;
        engine::GameObject& root = scene->CreateObject("Palette");
        b.palette = &root.AddComponent<P>();
        P& p = *b.palette;
        p._makeupSalonManager = salon;
        p._soundManager = sound;
        p._movingBrush = &Tool<typename T::Tool>("PaletteTool");
        const std::vector<engine::Button**> fields = p.ButtonFields();
        std::vector<engine::GameObject*> entryObjects;
        for (int n = 1; n <= T::kButtons; ++n) {
            const std::string name = "Colour" + std::to_string(n);
            engine::GameObject& button = scene->CreateObject(name + "Button", &root);
            b.buttons.push_back(&button.AddComponent<engine::Button>());
            if (static_cast<std::size_t>(n) <= fields.size()) {
                *fields[static_cast<std::size_t>(n - 1)] = b.buttons.back();
            }
            engine::GameObject& entryObject = scene->CreateObject(name + "Entry", &root);
            Entry& entry = entryObject.AddComponent<Entry>();
            entry._type = game::TypeItemUnlocked::Video;
            b.badges.push_back(
                &scene->CreateObject("StatusItem", &button).AddComponent<engine::Image>());
            entry._statusItem = b.badges.back();
            b.entries.push_back(&entry);
            entryObjects.push_back(&entryObject);
            engine::GameObject& shade = scene->CreateObject(name + "Shade", &button);
            shade.SetActive(false);
            b.shades.push_back(&shade);
        }
        p.*T::kEntries = entryObjects;
        salon->SetUsedEntries(T::kCategory, entryObjects);
        p._usingObjectShade = b.shades;
        const int effects = T::kEffect == Effect::PerButton     ? T::kButtons
                            : T::kEffect == Effect::EveryFourth ? 4
                            : T::kEffect == Effect::Single      ? 1
                                                                : 0;
        for (int i = 0; i < effects; ++i) {
            b.effects.push_back(&scene->CreateObject("Effect" + std::to_string(i), &root)
                                     .AddComponent<engine::ParticleSystem>());
        }
        if constexpr (T::kEffect == Effect::Single) {
            p.particleSystem = b.effects[0];
        } else if constexpr (T::kEffect != Effect::None) {
            p.particleSystem = b.effects;
        }
        return b;
    }

    // How many sounds of this name sound now on the effects source.
    int Sounding(std::string_view name) const {
        int n = 0;
        for (const auto& v : mixer.Voices(*sound->_audio)) {
            n += v.clip == name ? 1 : 0;
        }
        return n;
    }
    int Played(const game::BrushTool& tool, std::string_view clip) const {
        const auto& h = tool.gameObject().GetComponent<engine::Animation>()->history();
        return static_cast<int>(std::count(h.begin(), h.end(), clip));
    }
    void Step(int frames = 1) { stepper.Step(frames); }
};

}  // namespace salon_test
