// The six colour palettes: a pick list of colour buttons each, the colour
// entry behind every button (with the look's swapper beside it, holding the
// lock the entry copies), the pre-coloured paint layer of every colour over
// its face region, and the particle effects the palette hands its tool.
// The blush list is paged: three pages the paging controls turn.
#include <string>

#include "accessories/AccessorySwapper.h"
#include "accessories/RemoveMakeup.h"
#include "content/ArtGirl.h"
#include "content/GameSceneParts.h"
#include "navigation/PickListButtonsScroll.h"
#include "painting/MovingBrush.h"
#include "painting/MovingLipstick.h"
#include "painting/PaintLayer.h"
#include "palettes/Palettes.h"
#include "platform/ui/UI.h"
#include "platform/world/ParticleSystem.h"
#include "platform/world/SpriteRenderer.h"
#include "salon/ColourEntry.h"
#include "salon/MakeupSalonManager.h"
#include "sound/SoundManager.h"

namespace content {

namespace {

// How each palette looks: its colours, the mask its layers are coloured
// from, the face region they lie on, their drawing order and the columns
// of its pick list. What it does is its category's rows.
struct PaletteArt {
    game::Category category;
    const std::vector<engine::Color>& (*colours)();
    Region mask;
    engine::GameObject* GameSceneBuild::*region;
    int order;
    int columns;
};

// In the order the palettes are built.
constexpr PaletteArt kPaletteArt[] = {
    {game::Category::Blush, BlushColours, Region::Blush, &GameSceneBuild::blushRegion,
     order::kBlush, 1},
    {game::Category::Eyelashes, EyelashColours, Region::Eyelashes, &GameSceneBuild::eyelashesRegion,
     order::kEyelashes, 3},
    {game::Category::Eyeshadow, FardColours, Region::Fard, &GameSceneBuild::fardsRegion,
     order::kFard, 3},
    {game::Category::Eyeliner, EyelinerColours, Region::Eyeliner, &GameSceneBuild::eyelinerRegion,
     order::kEyeliner, 3},
    // The glitter lies on the eyeliner region, with a mask of its own.
    {game::Category::GlitterEyeliner, GlitterColours, Region::Glitter,
     &GameSceneBuild::eyelinerRegion, order::kGlitter, 1},
    {game::Category::Lipstick, LipstickColours, Region::Lipstick, &GameSceneBuild::lipstickRegion,
     order::kLipstick, 3},
};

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

game::ColourPalette& BuildPalette(GameSceneBuild& b, const PaletteArt& look) {
    const game::Category category = look.category;
    const game::CategoryRow& row = game::RowOf(category);
    const game::ColourRow& colourRow = *game::ColoursOf(category);
    const game::PaintRow& paintRow = *game::PaintOf(category);
    engine::Scene& scene = b.scene;
    const std::vector<engine::Color>& colours = look.colours();
    const int count = static_cast<int>(colours.size());
    const std::string prefix(colourRow.buttonPrefix);

    engine::GameObject& panel = PickPanel(b, game::ObjectNameOf(row.panelField), look.columns);
    b.salon->_pickButtons[category] = &panel;
    engine::GameObject& object = Group(scene, std::string(colourRow.paletteObject), &panel);
    auto& palette = object.AddComponent<game::ColourPalette>(category);
    palette._makeupSalonManager = b.salon;
    palette._soundManager = b.sound;
    game::BrushTool* tool = colourRow.tool == game::PaletteTool::Lipstick
                                ? static_cast<game::BrushTool*>(b.lipstick)
                                : static_cast<game::BrushTool*>(b.brush);
    palette._movingBrush = tool;

    // The blush list is paged: three pages the paging controls turn.
    const bool paged = category == game::Category::Blush;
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

    std::vector<engine::GameObject*> entries;
    engine::GameObject& region = *(b.*look.region);
    const std::shared_ptr<const engine::Texture> mask = b.regionMask[static_cast<int>(look.mask)];
    for (int i = 0; i < count; ++i) {
        const int n = i + 1;
        const bool locked = game::LockedBehindVideo(n, colourRow.lockedFrom);
        UiBox box = paged ? PickSlot(i % kBlushPerPage, kBlushPerPage, 1)
                          : PickSlot(i, count, look.columns);
        engine::GameObject* parent =
            paged ? pages[static_cast<std::size_t>(i / kBlushPerPage)] : &object;
        engine::Button& button = UiButton(scene, prefix + std::to_string(n) + "Button", parent, box,
                                          b.swatch, colours[static_cast<std::size_t>(i)]);
        engine::GameObject& o = button.gameObject();
        const PickMarks marks = AddPickMarks(b, o, box, true, locked);
        palette._colourButtons.push_back(&button);
        palette._usingObjectShade.push_back(marks.shade);

        // The look's swapper holds the lock; the entry copies it at start.
        auto& swapper = o.AddComponent<game::AccessorySwapper>(category);
        WirePickItem(b, swapper, marks, locked);
        auto& entry = o.AddComponent<game::ColourEntry>(category);
        entry._lockSource = &swapper;
        entry.SetVideoLocked(locked);
        entry._statusItem = marks.badge;
        entry._type = swapper._type;
        entries.push_back(&o);

        // This colour's paint layer over the region.
        auto texture = PreColoured(mask, colours[static_cast<std::size_t>(i)], look.mask);
        engine::GameObject& layerObject =
            WorldSprite(scene, std::string(paintRow.layerPrefix) + std::to_string(n) + "Layer",
                        &region, {0, 0, 0}, engine::Sprite::Whole(std::move(texture)), look.order);
        auto& layer = layerObject.AddComponent<game::PaintLayer>(category);
        layer._brushSize = paintRow.brushSize;
        layer._productID = paintRow.product;
        layer._makeupSalonManager = b.salon;
        layer._movingObject = tool;
        layer._colourEntry = &entry;
        b.remove->_paintLayers[category].push_back(&layerObject);
    }
    palette._entries = entries;
    b.salon->SetUsedEntries(category, entries);

    // The effects the palette gives its tool, riding on the tool.
    engine::GameObject& toolObject = tool->gameObject();
    switch (colourRow.effect) {
        case game::PaletteEffect::EveryFourth: {
            const engine::Color sparkles[4] = {Rgb(0xffffff), Rgb(0xff8fc8), Rgb(0xffe066),
                                               Rgb(0x9fe8ff)};
            for (int k = 0; k < 4; ++k) {
                palette.particleSystem.push_back(
                    &Sparkle(scene, prefix + std::to_string(k + 1) + "ParticleSystem", &toolObject,
                             {}, sparkles[k], 6, b.particles.twinkle));
            }
            break;
        }
        case game::PaletteEffect::Single:
            palette.particleSystem = {&Sparkle(scene, "GlitterParticleSystem", &toolObject, {},
                                               Rgb(0xffe066), 10, b.particles.twinkle)};
            break;
        case game::PaletteEffect::PerButton:
            for (int i = 0; i < count; ++i) {
                palette.particleSystem.push_back(
                    &Sparkle(scene, prefix + std::to_string(i + 1) + "ParticleSystem", &toolObject,
                             {}, colours[static_cast<std::size_t>(i)], 6, b.particles.heart));
            }
            break;
        case game::PaletteEffect::None:
            break;
    }
    for (engine::ParticleSystem* ps : palette.particleSystem) {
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
    for (const PaletteArt& look : kPaletteArt) {
        b.palettes[look.category] = &BuildPalette(b, look);
    }

    // The gloss has no colours: one layer, always revealing when painted.
    const game::PaintRow& gloss = *game::PaintOf(game::Category::Gloss);
    const std::shared_ptr<const engine::Texture> mask =
        b.regionMask[static_cast<int>(Region::Gloss)];
    engine::GameObject& object = WorldSprite(
        b.scene, "Gloss", b.glossRegion, {0, 0, 0},
        engine::Sprite::Whole(PreColoured(mask, Rgb(0xfff0f6), Region::Gloss)), order::kGloss);
    auto& layer = object.AddComponent<game::PaintLayer>(game::Category::Gloss);
    layer._brushSize = gloss.brushSize;
    layer._productID = gloss.product;
    layer._makeupSalonManager = b.salon;
    layer._movingObject = b.brush;
    b.remove->_paintLayers[game::Category::Gloss] = {&object};
}

}  // namespace content
