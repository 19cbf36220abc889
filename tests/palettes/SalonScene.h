/*
 * Builds a working scene in the SalonScene constructor, then lets a test hang palettes on it with
 * AddPalette, which takes its sizes and types from PaletteTraits. AddPalette returns a Built that
 * holds pointers to what it made, and the test drives the palette through Tap and reads the
 * outcome from shades, entries and effects. Sounding and Played read the mixer and a tool's
 * animation history, so sound and clip choices can be checked without any output device. The
 * objects belong to the scene, so a Built is only good while its SalonScene lives.
 */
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
#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/headless/FrameStepper.h"
#include "platform/headless/HeadlessAudioSink.h"
#include "platform/headless/HeadlessInput.h"
#include "platform/headless/ScriptedAdNetwork.h"
#include "platform/ui/Animation.h"
#include "platform/ui/UI.h"
#include "platform/world/Camera.h"
#include "platform/world/ParticleSystem.h"
#include "platform/world/PointerArea.h"
#include "salon/ColourEntry.h"
#include "salon/MakeupSalonManager.h"
#include "sound/SoundManager.h"
#include "support/NamedSounds.h"
#include "support/RewardCardStage.h"

namespace salon_test {

// What the tests know of each palette: its entry class, its tool, its button
// count, the salon list it reads, its lists, its clip, its lines and its
// operations, as the game's design gives them.
enum class Effect { None, EveryFourth, Single, PerButton };

// The six palettes, as the tests name them, and their class names.
struct BlushPalette {};
struct EyelashesPalette {};
struct EyelinersPalette {};
struct GlitterPalette {};
struct EyeshadowPalette {};
struct LipstickPalette {};

// Declared but not defined, so a tag with no specialisation fails to compile where it is used and
// cannot fall back on made-up defaults. A new palette needs its own specialisation with the same
// member names, since AddPalette reads them by name.
template <class P>
struct PaletteTraits;

template <>
struct PaletteTraits<BlushPalette> {
    static constexpr std::string_view kClassName = "BlushController";
    using Entry = game::ColourEntry;
    using Tool = game::MovingBrush;
    // Sets how many buttons, entries, badges and shades AddPalette makes, so for this palette
    // valid button numbers run from 1 to 13.
    static constexpr int kButtons = 13;
    static constexpr game::Category kCategory = game::Category::Blush;
    static constexpr std::string_view kClip = "SelectBlushAnimation";
    static constexpr bool kClipOnlyWhenArmed = false;
    // With None, AddPalette makes no particle systems and hands the palette an empty list, so
    // tests must not index effects here.
    static constexpr Effect kEffect = Effect::None;
    static constexpr std::string_view kVideoLine = "Video here BlushesNumber";
    static constexpr std::string_view kRewardLine = "Am asteptat2 sec pt BlushNumber";
    // Pointers to members, so one test written against PaletteTraits can call the operation as
    // (palette->*kDeselect)(...). Deducing the type with auto needs a single function of that
    // name; an overload added to ColourPalette would stop this compiling.
    static constexpr auto kDeselect = &game::ColourPalette::Deselect;
    static constexpr auto kArm = &game::ColourPalette::Arm;
    static constexpr auto kDisarm = &game::ColourPalette::Disarm;
};
template <>
struct PaletteTraits<EyelashesPalette> {
    static constexpr std::string_view kClassName = "EyelashesController";
    using Entry = game::ColourEntry;
    using Tool = game::MovingBrush;
    static constexpr int kButtons = 24;
    static constexpr game::Category kCategory = game::Category::Eyelashes;
    static constexpr std::string_view kClip = "SelectEyelashesAnimation";
    // True for this palette alone of the six, so a shared test has to branch on it before it
    // expects a clip.
    static constexpr bool kClipOnlyWhenArmed = true;
    // Twenty-four buttons share four particle systems, so an effect index here is not a button
    // index as it is with PerButton.
    static constexpr Effect kEffect = Effect::EveryFourth;
    static constexpr std::string_view kVideoLine = "Video here Eyelashes";
    static constexpr std::string_view kRewardLine = "Am asteptat2 sec pt Eyelashes";
    static constexpr auto kDeselect = &game::ColourPalette::Deselect;
    static constexpr auto kArm = &game::ColourPalette::Arm;
    static constexpr auto kDisarm = &game::ColourPalette::Disarm;
};
template <>
struct PaletteTraits<EyelinersPalette> {
    static constexpr std::string_view kClassName = "EyelinersController";
    using Entry = game::ColourEntry;
    using Tool = game::MovingBrush;
    static constexpr int kButtons = 18;
    static constexpr game::Category kCategory = game::Category::Eyeliner;
    static constexpr std::string_view kClip = "SelectEyelinersAnimation";
    static constexpr bool kClipOnlyWhenArmed = false;
    // Also four systems, but for 18 buttons, which four does not divide evenly, so the groups
    // cannot all be the same size.
    static constexpr Effect kEffect = Effect::EveryFourth;
    static constexpr std::string_view kVideoLine = "Video here Eyeliners";
    static constexpr std::string_view kRewardLine = "Am asteptat2 sec pt Eyeliner";
    static constexpr auto kDeselect = &game::ColourPalette::Deselect;
    static constexpr auto kArm = &game::ColourPalette::Arm;
    static constexpr auto kDisarm = &game::ColourPalette::Disarm;
};
template <>
struct PaletteTraits<GlitterPalette> {
    static constexpr std::string_view kClassName = "EyelinersGlitterController";
    using Entry = game::ColourEntry;
    using Tool = game::MovingBrush;
    static constexpr int kButtons = 6;
    static constexpr game::Category kCategory = game::Category::GlitterEyeliner;
    static constexpr std::string_view kClip = "SelectGlitterAnimation";
    static constexpr bool kClipOnlyWhenArmed = false;
    static constexpr Effect kEffect = Effect::Single;
    static constexpr std::string_view kVideoLine = "Video here Glitter";
    // The two spaces before "sec" are part of the text. Spacing differs between the palettes'
    // lines, so keep each one as it stands.
    static constexpr std::string_view kRewardLine = "Am asteptat 2  sec pt Glitter";
    static constexpr auto kDeselect = &game::ColourPalette::Deselect;
    static constexpr auto kArm = &game::ColourPalette::Arm;
    static constexpr auto kDisarm = &game::ColourPalette::Disarm;
};
template <>
struct PaletteTraits<EyeshadowPalette> {
    static constexpr std::string_view kClassName = "FardsController";
    using Entry = game::ColourEntry;
    using Tool = game::MovingBrush;
    static constexpr int kButtons = 24;
    static constexpr game::Category kCategory = game::Category::Eyeshadow;
    static constexpr std::string_view kClip = "SelectFardAnimation";
    static constexpr bool kClipOnlyWhenArmed = false;
    static constexpr Effect kEffect = Effect::PerButton;
    static constexpr std::string_view kVideoLine = "Video here FardsNumber";
    static constexpr std::string_view kRewardLine = "Am asteptat2 sec pt fards";
    static constexpr auto kDeselect = &game::ColourPalette::Deselect;
    static constexpr auto kArm = &game::ColourPalette::Arm;
    static constexpr auto kDisarm = &game::ColourPalette::Disarm;
};
// The one palette whose Tool is MovingLipstick. AddPalette builds its tool from this type, so code
// shared by the six tests should name T::Tool and not MovingBrush.
template <>
struct PaletteTraits<LipstickPalette> {
    static constexpr std::string_view kClassName = "LipstickController";
    using Entry = game::ColourEntry;
    using Tool = game::MovingLipstick;
    static constexpr int kButtons = 23;
    static constexpr game::Category kCategory = game::Category::Lipstick;
    static constexpr std::string_view kClip = "SelectLipstickAnimation";
    static constexpr bool kClipOnlyWhenArmed = false;
    static constexpr Effect kEffect = Effect::PerButton;
    static constexpr std::string_view kVideoLine = "Video here LipstickNumber";
    static constexpr std::string_view kRewardLine = "Am asteptat 2 sec pt LipstickNumber";
    static constexpr auto kDeselect = &game::ColourPalette::Deselect;
    static constexpr auto kArm = &game::ColourPalette::Arm;
    static constexpr auto kDisarm = &game::ColourPalette::Disarm;
};

// A palette as built, with a drag tool of its own: its buttons, entries (on their own objects),
// badges, shades and particle effects, index k for button k + 1.
template <class P>
struct Built {
    using Entry = typename PaletteTraits<P>::Entry;
    // Plain pointers to components and objects made in the scene; Built owns none of them, and a
    // copy of it points at the same palette.
    game::ColourPalette* palette = nullptr;
    std::vector<engine::Button*> buttons;
    std::vector<Entry*> entries;
    std::vector<engine::Image*> badges;
    std::vector<engine::GameObject*> shades;
    std::vector<engine::ParticleSystem*> effects;  // the palette's list, or its one effect

    // Takes the button number as the tests count, from 1: Tap(13) clicks index 12. A number of 0
    // wraps to a huge index and one past the end is out of range, so at() throws in both cases.
    // The click goes straight to the Button, not through the injected input.
    void Tap(int button) { buttons.at(static_cast<std::size_t>(button - 1))->Click(); }
    Entry& entry(int button) { return *entries.at(static_cast<std::size_t>(button - 1)); }
    // Reads the shade's own switch, so the answer does not depend on whether the button or palette
    // above it is active.
    bool shade(int button) const {
        return shades.at(static_cast<std::size_t>(button - 1))->activeSelf();
    }
    int shadesShown() const {
        return static_cast<int>(
            std::count_if(shades.begin(), shades.end(), [](auto* s) { return s->activeSelf(); }));
    }
};

// Each call makes a separate clip, so changing the length of one leaves others with the same name
// alone. The half-second default is what the tools' select clips get.
inline std::shared_ptr<engine::AnimationClip> Clip(std::string_view name, float length = 0.5f) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = std::string(name);
    clip->length = length;
    return clip;
}

// Member order matters: sink takes mixer, and input and stepper take engine, so each must come
// after what it is given. Destruction runs the other way, which keeps engine alive until input and
// stepper are gone.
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
    game::RewardCard* card = nullptr;
    game::MovingBrush* brush = nullptr;                // a brush of no palette (the gloss's)
    engine::ParticleSystem* previousEffect = nullptr;  // what the tools carry at start
    game::BrisaButtonsSounds catalogue;

    SalonScene() : catalogue(testsupport::NamedSoundCatalogue()) {
        sink.Attach(engine);
        // Provided before the AdsManager is added further down, so the scripted network is already
        // there whenever the manager asks for it.
        engine.services().Provide<engine::AdNetwork>(&network);
        // The registered scene has an empty builder; the rest of the constructor fills it by hand
        // after loading. The scene pointer is read once, so a test that loads another scene must
        // fetch engine.scene() itself.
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
        // The manager gets the address of a member of this SalonScene, so a copied or moved
        // SalonScene would not carry its sound manager along.
        engine::Wire(*sound, &game::SoundManager::_buttonsSoundDataBase, &catalogue);
        // Effects and music have separate sources on separate child objects. Sounding looks at
        // this one only, so music never adds to its counts.
        engine::Wire(*sound, &game::SoundManager::_audio,
                     &scene->CreateObject("Audio", &s).AddComponent<engine::AudioSource>());
        engine::Wire(*sound, &game::SoundManager::_music,
                     &scene->CreateObject("Music", &s).AddComponent<engine::AudioSource>());
        ads = &scene->CreateObject("AdsManager").AddComponent<game::AdsManager>();
        card = &test_support::AddRewardCard(*scene, sound);

        // Must exist before the first call of Tool, which wires this pointer into the tool it
        // makes; made later, the brush would start with a null effect.
        previousEffect =
            &scene->CreateObject("PreviousEffect").AddComponent<engine::ParticleSystem>();
        brush = &Tool<game::MovingBrush>("MovingBrush");
    }

    // Works for types derived from BrushTool, since it wires that class's field. The pointer area,
    // the animation and its clips go on before T, so they are in place by the time the tool
    // component is added.
    template <class T>
    T& Tool(const std::string& name) {
        engine::GameObject& o = scene->CreateObject(name);
        o.AddComponent<engine::PointerArea>().SetSize({0.5f, 0.5f});
        auto& animation = o.AddComponent<engine::Animation>();
        // Every tool carries the clips of all six palettes, not just its own, so a test can tell
        // which one a palette picked and a wrong pick still names a clip that exists.
        for (std::string_view clip :
             {PaletteTraits<BlushPalette>::kClip, PaletteTraits<EyelashesPalette>::kClip,
              PaletteTraits<EyelinersPalette>::kClip, PaletteTraits<GlitterPalette>::kClip,
              PaletteTraits<EyeshadowPalette>::kClip, PaletteTraits<LipstickPalette>::kClip}) {
            animation.AddClip(Clip(clip));
        }
        T& tool = o.AddComponent<T>();
        // A known starting effect lets a test see whether choosing a colour replaced it or left it
        // alone.
        engine::Wire(tool, &game::BrushTool::_particleSystem, previousEffect);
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
        b.palette = &root.AddComponent<game::ColourPalette>(T::kCategory);
        game::ColourPalette& p = *b.palette;
        engine::Wire(p, &game::ColourPalette::_makeupSalonManager, salon);
        engine::Wire(p, &game::ColourPalette::_soundManager, sound);
        // A fresh tool per call, never the shared brush, so the histories that Played counts stay
        // apart for different palettes.
        engine::Wire(p, &game::ColourPalette::_movingBrush, &Tool<typename T::Tool>("PaletteTool"));
        std::vector<engine::GameObject*> entryObjects;
        // Counts from 1 so that names match button numbers: Colour1Button lands at index 0 and,
        // for 24 buttons, Colour24Button at index 23. Each list gets one item per round, which
        // keeps index k the same button in all of them.
        for (int n = 1; n <= T::kButtons; ++n) {
            const std::string name = "Colour" + std::to_string(n);
            engine::GameObject& button = scene->CreateObject(name + "Button", &root);
            b.buttons.push_back(&button.AddComponent<engine::Button>());
            engine::WireAdd(p, &game::ColourPalette::_colourButtons, b.buttons.back());
            engine::GameObject& entryObject = scene->CreateObject(name + "Entry", &root);
            Entry& entry = entryObject.AddComponent<Entry>(T::kCategory);
            // Every entry starts as a Video item; a test that needs another state changes it
            // through Built::entry.
            entry._type = game::TypeItemUnlocked::Video;
            // The badge sits under the button in the scene, while the entry that refers to it is
            // on a separate object.
            b.badges.push_back(
                &scene->CreateObject("StatusItem", &button).AddComponent<engine::Image>());
            engine::Wire(entry, &game::ColourEntry::_statusItem, b.badges.back());
            b.entries.push_back(&entry);
            entryObjects.push_back(&entryObject);
            engine::GameObject& shade = scene->CreateObject(name + "Shade", &button);
            // Shades start switched off, so shadesShown gives 0 for a new palette.
            shade.SetActive(false);
            b.shades.push_back(&shade);
        }
        // The palette and the salon get the same objects in the same order, so an index found in
        // one list means the same entry in the other.
        engine::Wire(p, &game::ColourPalette::_entries, entryObjects);
        salon->SetUsedEntries(T::kCategory, entryObjects);
        engine::Wire(p, &game::ColourPalette::_usingObjectShade, b.shades);
        // Gives 24 for eyeshadow, 23 for lipstick, 4 for eyelashes and eyeliners, 1 for glitter
        // and 0 for blush. A new Effect value would fall through to 0 without a compile error.
        const int effects = T::kEffect == Effect::PerButton     ? T::kButtons
                            : T::kEffect == Effect::EveryFourth ? 4
                            : T::kEffect == Effect::Single      ? 1
                                                                : 0;
        for (int i = 0; i < effects; ++i) {
            // Effect names count from 0, unlike the colour names: with PerButton, Effect0 goes
            // with Colour1Button.
            b.effects.push_back(&scene->CreateObject("Effect" + std::to_string(i), &root)
                                     .AddComponent<engine::ParticleSystem>());
        }
        p.particleSystem = b.effects;
        return b;
    }

    // How many sounds of this name sound now on the effects source.
    int Sounding(std::string_view name) const {
        int n = 0;
        // Counts voices, so the same sound playing twice at once gives 2. Comparing by clip name
        // works because the catalogue's clips are named after their sounds.
        for (const auto& v : mixer.Voices(*sound->_audio)) {
            n += v.clip == name ? 1 : 0;
        }
        return n;
    }
    // Counts over the whole history, so to check one tap compare the count before and after. The
    // tool needs an Animation beside it, as those from Tool have; without one the pointer is null.
    int Played(const game::BrushTool& tool, std::string_view clip) const {
        const auto& h = tool.gameObject().GetComponent<engine::Animation>()->history();
        return static_cast<int>(std::count(h.begin(), h.end(), clip));
    }
    void Step(int frames = 1) { stepper.Step(frames); }
};

}  // namespace salon_test
