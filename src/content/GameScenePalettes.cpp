// The six colour palettes: a pick list of colour buttons each, the colour
// entry behind every button (with the look's swapper beside it, holding the
// lock the entry copies), the pre-coloured paint layer of every colour over
// its face region, and the particle effects the palette hands its tool.
// The blush list is paged: three pages the paging controls turn.
#include <string>
#include <type_traits>

#include "accessories/RemoveMakeup.h"
#include "accessories/Swappers.h"
#include "content/ArtGirl.h"
#include "content/GameSceneParts.h"
#include "navigation/PickListButtonsScroll.h"
#include "painting/PaintLayers.h"
#include "palettes/Palettes.h"
#include "platform/ParticleSystem.h"
#include "platform/SpriteRenderer.h"
#include "platform/UI.h"
#include "salon/ColourEntries.h"
#include "salon/MakeupSalonManager.h"
#include "sound/SoundManager.h"

namespace content {

namespace {

using Salon = game::MakeupSalonManager;
using Remove = game::RemoveMakeup;

enum class Effects { None, FourForAll, One, PerColour };

// What one palette is made of, besides its class.
template <class Palette>
struct Spec;

template <>
struct Spec<game::BlushController> {
    using Entry = game::BlushNumber;
    using Swapper = game::BlushingController;
    using Layer = game::ChangingBlushColors;
    static constexpr const char* kObject = "BlushContrroller";
    static constexpr const char* kPanel = "BlushPickButtons";
    static constexpr const char* kName = "Blush";
    static constexpr auto kPanelField = &Salon::_blushPickButtons;
    static constexpr auto kEntries = &game::BlushController::_blushes;
    static constexpr auto kSetUsed = &Salon::SetBlushesNumber;
    static constexpr auto kLockSource = &Entry::_blushController;
    static constexpr auto kLayerEntry = &Layer::_blushNumber;
    static constexpr auto kRemoved = &Remove::_blushes;
    static constexpr auto kRegion = &GameSceneBuild::blushRegion;
    static constexpr Region kMask = Region::Blush;
    static constexpr game::ProductID kProduct = game::ProductID::Blush;
    static constexpr int kBrushSize = 34, kOrder = order::kBlush, kColumns = 1, kLockedFrom = 12;
    static constexpr Effects kEffects = Effects::None;
    static const std::vector<engine::Color>& Colours() { return BlushColours(); }
};
template <>
struct Spec<game::EyelashesController> {
    using Entry = game::EyelashesNumber;
    using Swapper = game::EyelasheController;
    using Layer = game::ChangingEyelashesColors;
    static constexpr const char* kObject = "EyelashesController";
    static constexpr const char* kPanel = "EyelashesPickButtons";
    static constexpr const char* kName = "Eyelashes";
    static constexpr auto kPanelField = &Salon::_eyelashesPickButtons;
    static constexpr auto kEntries = &game::EyelashesController::_eyelashes;
    static constexpr auto kSetUsed = &Salon::SetEyelashesNumber;
    static constexpr auto kLockSource = &Entry::_eyelasheController;
    static constexpr auto kLayerEntry = &Layer::_eyelashesNumber;
    static constexpr auto kRemoved = &Remove::_eyelashes;
    static constexpr auto kRegion = &GameSceneBuild::eyelashesRegion;
    static constexpr Region kMask = Region::Eyelashes;
    static constexpr game::ProductID kProduct = game::ProductID::Eyelashes;
    static constexpr int kBrushSize = 16, kOrder = order::kEyelashes, kColumns = 3,
                         kLockedFrom = 21;
    static constexpr Effects kEffects = Effects::FourForAll;
    static const std::vector<engine::Color>& Colours() { return EyelashColours(); }
};
template <>
struct Spec<game::EyelinersController> {
    using Entry = game::EyelinersNumber;
    using Swapper = game::EyelinerController;
    using Layer = game::ChangingEyelinersColors;
    static constexpr const char* kObject = "EyelinersController";
    static constexpr const char* kPanel = "EyelinerPickButtons";
    static constexpr const char* kName = "Eyeliner";
    static constexpr auto kPanelField = &Salon::_eyelinerPickButtons;
    static constexpr auto kEntries = &game::EyelinersController::_eyeliners;
    static constexpr auto kSetUsed = &Salon::SetEyelinersNumber;
    static constexpr auto kLockSource = &Entry::_eyelinerController;
    static constexpr auto kLayerEntry = &Layer::_eyelinersNumber;
    static constexpr auto kRemoved = &Remove::_eyeliners;
    static constexpr auto kRegion = &GameSceneBuild::eyelinerRegion;
    static constexpr Region kMask = Region::Eyeliner;
    static constexpr game::ProductID kProduct = game::ProductID::Eyeliner;
    static constexpr int kBrushSize = 9, kOrder = order::kEyeliner, kColumns = 3, kLockedFrom = 16;
    static constexpr Effects kEffects = Effects::FourForAll;
    static const std::vector<engine::Color>& Colours() { return EyelinerColours(); }
};
template <>
struct Spec<game::EyelinersGlitterController> {
    using Entry = game::EyelinersGlitterNumber;
    using Swapper = game::EyelinerGlitterController;
    using Layer = game::ChangingEyelinersGlitter;
    static constexpr const char* kObject = "EyelinersGlitterController";
    static constexpr const char* kPanel = "GlitterPickButtons";
    static constexpr const char* kName = "Eyeliner";  // the buttons' fields: _eyeliner1Button...
    static constexpr const char* kLayerName = "Glitter";
    static constexpr auto kPanelField = &Salon::_glitterPickButtons;
    static constexpr auto kEntries = &game::EyelinersGlitterController::_eyeliners;
    static constexpr auto kSetUsed = &Salon::SetGlitterNumber;
    static constexpr auto kLockSource = &Entry::_eyelinerGlitterController;
    static constexpr auto kLayerEntry = &Layer::_eyelinersNumber;
    static constexpr auto kRemoved = &Remove::_eyelinersGlitter;
    static constexpr auto kRegion = &GameSceneBuild::eyelinerRegion;  // glitter lies on the liner
    static constexpr Region kMask = Region::Glitter;
    static constexpr game::ProductID kProduct = game::ProductID::Eyeliner;
    static constexpr int kBrushSize = 11, kOrder = order::kGlitter, kColumns = 1, kLockedFrom = 5;
    static constexpr Effects kEffects = Effects::One;
    static const std::vector<engine::Color>& Colours() { return GlitterColours(); }
};
template <>
struct Spec<game::FardsController> {
    using Entry = game::FardNumber;
    using Swapper = game::FardController;
    using Layer = game::ChangingFardColors;
    static constexpr const char* kObject = "FardsController";
    static constexpr const char* kPanel = "FardsPickButtons";
    static constexpr const char* kName = "Fards";
    static constexpr auto kPanelField = &Salon::_fardsPickButtons;
    static constexpr auto kEntries = &game::FardsController::_fards;
    static constexpr auto kSetUsed = &Salon::SetFardsNumber;
    static constexpr auto kLockSource = &Entry::_fardController;
    static constexpr auto kLayerEntry = &Layer::_fardsNumber;
    static constexpr auto kRemoved = &Remove::_fards;
    static constexpr auto kRegion = &GameSceneBuild::fardsRegion;
    static constexpr Region kMask = Region::Fard;
    static constexpr game::ProductID kProduct = game::ProductID::Fard;
    static constexpr int kBrushSize = 20, kOrder = order::kFard, kColumns = 3, kLockedFrom = 21;
    static constexpr Effects kEffects = Effects::PerColour;
    static const std::vector<engine::Color>& Colours() { return FardColours(); }
};
template <>
struct Spec<game::LipstickController> {
    using Entry = game::LipstickNumber;
    using Swapper = game::LipstickingController;
    using Layer = game::ChangingLipstickColors;
    static constexpr const char* kObject = "LipstickController";
    static constexpr const char* kPanel = "LipstickPickButtons";
    static constexpr const char* kName = "Lipstick";
    static constexpr auto kPanelField = &Salon::_lipstickPickButtons;
    static constexpr auto kEntries = &game::LipstickController::_lipstick;
    static constexpr auto kSetUsed = &Salon::SetLipstickNumber;
    static constexpr auto kLockSource = &Entry::_lipstickController;
    static constexpr auto kLayerEntry = &Layer::_lipstickNumber;
    static constexpr auto kRemoved = &Remove::_lipsticks;
    static constexpr auto kRegion = &GameSceneBuild::lipstickRegion;
    static constexpr Region kMask = Region::Lipstick;
    static constexpr game::ProductID kProduct = game::ProductID::Lipstick;
    static constexpr int kBrushSize = 16, kOrder = order::kLipstick, kColumns = 3, kLockedFrom = 20;
    static constexpr Effects kEffects = Effects::PerColour;
    static const std::vector<engine::Color>& Colours() { return LipstickColours(); }
};

template <class S>
constexpr const char* LayerName() {
    if constexpr (requires { S::kLayerName; }) {
        return S::kLayerName;
    } else {
        return S::kName;
    }
}

constexpr int kBlushPerPage = 5;

// The blush list's pages: the panel's default clip shows page 1; the pager's
// clips bring in the page named (counted from 1), the one before leaving
// upward (Down clips, to a later page) or downward (Up clips).
void BlushPages(GameSceneBuild& b, engine::GameObject& panel, engine::GameObject& pagesHolder) {
    using P = engine::AnimatedProperty;
    const std::string pages = "BlushContrroller/ScrollButtonsAnimator/";
    std::vector<Track> reset{{"", P::PositionX, Ease(200, 0, 0.3f)}};
    for (int p = 1; p <= 3; ++p) {
        const std::string page = pages + "BlushPage" + std::to_string(p);
        reset.push_back({page, P::Active, Step(p == 1, p == 1, 0, 0.3f)});
        reset.push_back({page, P::PositionY, {{0, 0}, {0.3f, 0}}});
    }
    auto& panelAnimation = *panel.GetComponent<engine::Animation>();
    panelAnimation.AddClip(MakeClip("BlushPanelIn", 0.3f, std::move(reset)));
    panelAnimation.SetDefaultClip("BlushPanelIn");

    auto turn = [](const char* name, int from, int to, bool later) {
        const float out = later ? 600.0f : -600.0f;
        const std::string a = "BlushPage" + std::to_string(from);
        const std::string c = "BlushPage" + std::to_string(to);
        return MakeClip(name, 0.3f,
                        {{a, P::PositionY, Ease(0, out, 0.25f)},
                         {a, P::Active, Step(1, 0, 0.25f, 0.3f)},
                         {c, P::Active, Step(1, 1, 0, 0.3f)},
                         {c, P::PositionY, Ease(-out, 0, 0.3f)}});
    };
    const auto& names = game::PickListButtonsScroll::kClipNames;
    b.pickScroll->_scrollButtonsAnimator = &AddAnimation(
        pagesHolder, {turn(names[0].data(), 1, 2, true), turn(names[1].data(), 2, 3, true),
                      turn(names[2].data(), 3, 2, false), turn(names[3].data(), 2, 1, false)});
}

template <class Palette>
Palette& BuildPaletteOf(GameSceneBuild& b) {
    using S = Spec<Palette>;
    using Entry = typename S::Entry;
    using Swapper = typename S::Swapper;
    using Layer = typename S::Layer;
    engine::Scene& scene = b.scene;
    const std::vector<engine::Color>& colours = S::Colours();
    const int count = static_cast<int>(colours.size());

    engine::GameObject& panel = PickPanel(b, S::kPanel, S::kColumns);
    b.salon->*S::kPanelField = &panel;
    engine::GameObject& object = Group(scene, S::kObject, &panel);
    Palette& palette = object.template AddComponent<Palette>();
    palette._makeupSalonManager = b.salon;
    palette._soundManager = b.sound;
    auto* tool = [&] {
        if constexpr (std::is_same_v<Palette, game::LipstickController>) {
            return b.lipstick;
        } else {
            return b.brush;
        }
    }();
    palette._movingBrush = tool;

    const bool paged = std::is_same_v<Palette, game::BlushController>;
    engine::GameObject* pagesHolder = nullptr;
    std::vector<engine::GameObject*> pages;
    if (paged) {
        pagesHolder = &Group(scene, "ScrollButtonsAnimator", &object);
        for (int p = 1; p <= 3; ++p) {
            pages.push_back(&Group(scene, "BlushPage" + std::to_string(p), pagesHolder));
            pages.back()->SetActive(p == 1);
        }
        BlushPages(b, panel, *pagesHolder);
        BuildBlushPaging(b, panel);
    }

    const std::vector<engine::Button**> fields = palette.ButtonFields();
    std::vector<engine::GameObject*> entries;
    engine::GameObject& region = *(b.*S::kRegion);
    const std::shared_ptr<const engine::Texture> mask = b.regionMask[static_cast<int>(S::kMask)];
    for (int i = 0; i < count; ++i) {
        const int n = i + 1;
        const bool locked = n >= S::kLockedFrom;
        UiBox box =
            paged ? PickSlot(i % kBlushPerPage, kBlushPerPage, 1) : PickSlot(i, count, S::kColumns);
        engine::GameObject* parent =
            paged ? pages[static_cast<std::size_t>(i / kBlushPerPage)] : &object;
        engine::Button& button =
            UiButton(scene, std::string(S::kName) + std::to_string(n) + "Button", parent, box,
                     b.swatch, colours[static_cast<std::size_t>(i)]);
        engine::GameObject& o = button.gameObject();
        const PickMarks marks = AddPickMarks(b, o, box, true, locked);
        *fields[static_cast<std::size_t>(i)] = &button;
        palette._usingObjectShade.push_back(marks.shade);

        // The look's swapper holds the lock; the entry copies it at start.
        Swapper& swapper = o.template AddComponent<Swapper>();
        swapper._makeupSalonManager = b.salon;
        swapper._soundManager = b.sound;
        swapper._shade = marks.shade;
        swapper.SetVideoLocked(locked);
        swapper._statusItem = marks.badge;
        swapper._type = locked ? game::TypeItemUnlocked::Video : game::TypeItemUnlocked::None;
        Entry& entry = o.template AddComponent<Entry>();
        entry.*S::kLockSource = &swapper;
        entry.SetVideoLocked(locked);
        entry._statusItem = marks.badge;
        entry._type = swapper._type;
        entries.push_back(&o);

        // This colour's paint layer over the region.
        auto texture = PreColoured(mask, colours[static_cast<std::size_t>(i)], S::kMask);
        engine::GameObject& layerObject =
            WorldSprite(scene, std::string(LayerName<S>()) + std::to_string(n) + "Layer", &region,
                        {0, 0, 0}, engine::Sprite::Whole(std::move(texture)), S::kOrder);
        Layer& layer = layerObject.template AddComponent<Layer>();
        layer._brushSize = S::kBrushSize;
        layer._productID = S::kProduct;
        layer._makeupSalonManager = b.salon;
        layer._movingObject = tool;
        layer.*S::kLayerEntry = &entry;
        (b.remove->*S::kRemoved).push_back(&layerObject);
    }
    palette.*S::kEntries = entries;
    (b.salon->*S::kSetUsed)(entries);

    // The effects the palette gives its tool, riding on the tool.
    engine::GameObject& toolObject = tool->gameObject();
    if constexpr (S::kEffects == Effects::FourForAll) {
        const engine::Color sparkles[4] = {Rgb(0xffffff), Rgb(0xff8fc8), Rgb(0xffe066),
                                           Rgb(0x9fe8ff)};
        for (int k = 0; k < 4; ++k) {
            palette.particleSystem.push_back(
                &Sparkle(scene, std::string(S::kName) + std::to_string(k + 1) + "ParticleSystem",
                         &toolObject, {}, sparkles[k], 6, b.particles.twinkle));
        }
    } else if constexpr (S::kEffects == Effects::One) {
        palette.particleSystem = &Sparkle(scene, "GlitterParticleSystem", &toolObject, {},
                                          Rgb(0xffe066), 10, b.particles.twinkle);
    } else if constexpr (S::kEffects == Effects::PerColour) {
        for (int i = 0; i < count; ++i) {
            palette.particleSystem.push_back(&Sparkle(
                scene, std::string(S::kName) + std::to_string(i + 1) + "ParticleSystem",
                &toolObject, {}, colours[static_cast<std::size_t>(i)], 6, b.particles.heart));
        }
    }
    for (engine::ParticleSystem* ps : [&] {
             if constexpr (S::kEffects == Effects::One) {
                 return std::vector<engine::ParticleSystem*>{palette.particleSystem};
             } else if constexpr (S::kEffects == Effects::None) {
                 return std::vector<engine::ParticleSystem*>{};
             } else {
                 return palette.particleSystem;
             }
         }()) {
        // Flowing while the tool is dragged, as its own trail does.
        auto& s = ps->settings();
        s.ratePerSecond = 24;
        s.duration = 0;
        s.lifetime = 0.6f;
        s.speed = 0.7f;
        s.startSize = 0.2f;
        s.endSize = 0.02f;
    }
    return palette;
}

}  // namespace

void BuildPalettes(GameSceneBuild& b) {
    b.blushPalette = &BuildPaletteOf<game::BlushController>(b);
    b.eyelashesPalette = &BuildPaletteOf<game::EyelashesController>(b);
    b.fardsPalette = &BuildPaletteOf<game::FardsController>(b);
    b.eyelinersPalette = &BuildPaletteOf<game::EyelinersController>(b);
    b.glitterPalette = &BuildPaletteOf<game::EyelinersGlitterController>(b);
    b.lipstickPalette = &BuildPaletteOf<game::LipstickController>(b);

    // The gloss has no colours: one layer, always revealing when painted.
    const std::shared_ptr<const engine::Texture> mask =
        b.regionMask[static_cast<int>(Region::Gloss)];
    engine::GameObject& gloss = WorldSprite(
        b.scene, "Gloss", b.glossRegion, {0, 0, 0},
        engine::Sprite::Whole(PreColoured(mask, Rgb(0xfff0f6), Region::Gloss)), order::kGloss);
    auto& layer = gloss.AddComponent<game::ChangingGloss>();
    layer._brushSize = 18;
    layer._productID = game::ProductID::Gloss;
    layer._makeupSalonManager = b.salon;
    layer._movingObject = b.brush;
    b.remove->_gloss = &gloss;
}

}  // namespace content
