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
#include "navigation/TableButtonsManager.h"
#include "painting/MovingBrush.h"
#include "painting/MovingLipstick.h"
#include "painting/PaintLayer.h"
#include "palettes/Palettes.h"
#include "platform/core/Fields.h"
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
    int perPage;  // a list of more colours is paged
};

// In the order the palettes are built.
constexpr PaletteArt kPaletteArt[] = {
    {game::Category::Blush, BlushColours, Region::Blush, &GameSceneBuild::blushRegion,
     order::kBlush, 1, 5},
    {game::Category::Eyelashes, EyelashColours, Region::Eyelashes, &GameSceneBuild::eyelashesRegion,
     order::kEyelashes, 2, 12},
    {game::Category::Eyeshadow, FardColours, Region::Fard, &GameSceneBuild::fardsRegion,
     order::kFard, 2, 12},
    {game::Category::Eyeliner, EyelinerColours, Region::Eyeliner, &GameSceneBuild::eyelinerRegion,
     order::kEyeliner, 2, 12},
    // The glitter lies on the eyeliner region, with a mask of its own.
    {game::Category::GlitterEyeliner, GlitterColours, Region::Glitter,
     &GameSceneBuild::eyelinerRegion, order::kGlitter, 1, 6},
    {game::Category::Lipstick, LipstickColours, Region::Lipstick, &GameSceneBuild::lipstickRegion,
     order::kLipstick, 2, 12},
};

// A paged list's pages: the panel's default clip shows page 1; the pager's
// clips bring in the page named (counted from 1), the one before leaving
// upward (Down clips, to a later page) or downward (Up clips).
void ListPages(engine::GameObject& panel, engine::GameObject& pagesHolder,
               game::PickListButtonsScroll& pager, const std::string& prefix) {
    using P = engine::AnimatedProperty;
    const int count = pager.pageCount();
    const std::string pages = pagesHolder.parent()->name() + "/ScrollButtonsAnimator/";
    std::vector<Track> reset{{"", P::PositionX, Ease(200, 0, 0.3f)}};
    for (int p = 1; p <= count; ++p) {
        const std::string page = pages + prefix + "Page" + std::to_string(p);
        reset.push_back({page, P::Active, Step(p == 1, p == 1, 0, 0.3f)});
        reset.push_back({page, P::PositionY, {{0, 0}, {0.3f, 0}}});
    }
    auto& panelAnimation = *panel.GetComponent<engine::Animation>();
    const std::string in = prefix + "PanelIn";
    panelAnimation.AddClip(MakeClip(in, 0.3f, std::move(reset)));
    panelAnimation.SetDefaultClip(in);

    auto turn = [&](int from, int to) {
        const bool later = to > from;
        const float out = later ? 600.0f : -600.0f;
        const std::string a = prefix + "Page" + std::to_string(from + 1);
        const std::string c = prefix + "Page" + std::to_string(to + 1);
        return MakeClip(pager.ClipName(to, later), 0.3f,
                        {{a, P::PositionY, Ease(0, out, 0.25f)},
                         {a, P::Active, Step(1, 0, 0.25f, 0.3f)},
                         {c, P::Active, Step(1, 1, 0, 0.3f)},
                         {c, P::PositionY, Ease(-out, 0, 0.3f)}});
    };
    std::vector<std::shared_ptr<engine::AnimationClip>> clips;
    for (int p = 0; p + 1 < count; ++p) {
        clips.push_back(turn(p, p + 1));
        clips.push_back(turn(p + 1, p));
    }
    engine::Wire(pager, &game::PickListButtonsScroll::_scrollButtonsAnimator,
                 &AddAnimation(pagesHolder, std::move(clips)));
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
    engine::Wire(*b.salon, &game::MakeupSalonManager::_pickButtons, category, &panel);
    engine::GameObject& object = Group(scene, std::string(colourRow.paletteObject), &panel);
    auto& palette = object.AddComponent<game::ColourPalette>(category);
    engine::Wire(palette, &game::ColourPalette::_makeupSalonManager, b.salon);
    engine::Wire(palette, &game::ColourPalette::_soundManager, b.sound);
    game::BrushTool* tool = colourRow.tool == game::PaletteTool::Lipstick
                                ? static_cast<game::BrushTool*>(b.lipstick)
                                : static_cast<game::BrushTool*>(b.brush);
    engine::Wire(palette, &game::ColourPalette::_movingBrush, tool);

    // A list of more colours than a page holds is paged: the blush list's
    // pager is the one the category table resets, the others are the
    // list's own.
    const int pageCount = (count + look.perPage - 1) / look.perPage;
    const bool paged = pageCount > 1;
    engine::GameObject* pagesHolder = nullptr;
    std::vector<engine::GameObject*> pages;
    if (paged) {
        const bool blush = category == game::Category::Blush;
        game::PickListButtonsScroll* pager = b.pickScroll;
        if (!blush) {
            pager = &scene.CreateObject(prefix + "PickListButtonsScroll", &panel)
                         .AddComponent<game::PickListButtonsScroll>(category, pageCount);
            engine::Wire(*pager, &game::PickListButtonsScroll::_makeupSalonManager, b.salon);
        }
        pagesHolder = &Group(scene, "ScrollButtonsAnimator", &object);
        for (int p = 1; p <= pageCount; ++p) {
            pages.push_back(&Group(scene, prefix + "Page" + std::to_string(p), pagesHolder));
            pages.back()->SetActive(p == 1);
        }
        ListPages(panel, *pagesHolder, *pager, prefix);
        const PagingArrows arrows =
            BuildPaging(b, panel, *pager, blush ? "" : prefix, look.columns);
        if (blush) {
            engine::Wire(*b.table, &game::TableButtonsManager::_pickUpAnimation, arrows.upper);
            engine::Wire(*b.table, &game::TableButtonsManager::_pickDownAnimation, arrows.down);
            engine::Wire(*b.table, &game::TableButtonsManager::_pickListButtonsScroll, pager);
        }
    }

    std::vector<engine::GameObject*> entries;
    engine::GameObject& region = *(b.*look.region);
    const std::shared_ptr<const engine::Texture> mask = b.regionMask[static_cast<int>(look.mask)];
    for (int i = 0; i < count; ++i) {
        const int n = i + 1;
        const bool locked = game::LockedBehindVideo(n, colourRow.lockedFrom);
        const int slot = paged ? i % look.perPage : i;
        const int slots = paged ? look.perPage : count;
        const UiBox box = PickSlot(slot, slots, look.columns, paged);
        const UiBox cell = PickCell(slot, slots, look.columns, paged);
        engine::GameObject* parent =
            paged ? pages[static_cast<std::size_t>(i / look.perPage)] : &object;
        engine::Button& button = UiButton(scene, prefix + std::to_string(n) + "Button", parent, box,
                                          b.swatch, colours[static_cast<std::size_t>(i)]);
        engine::GameObject& o = button.gameObject();
        const PickMarks marks = AddPickMarks(b, button, box, cell, true, locked);
        engine::WireAdd(palette, &game::ColourPalette::_colourButtons, &button);
        engine::WireAdd(palette, &game::ColourPalette::_usingObjectShade, marks.shade);

        // The look's swapper holds the lock; the entry copies it at start.
        auto& swapper = o.AddComponent<game::AccessorySwapper>(category);
        WirePickItem(b, swapper, marks, locked);
        auto& entry = o.AddComponent<game::ColourEntry>(category);
        engine::Wire(entry, &game::ColourEntry::_lockSource, &swapper);
        entry.SetVideoLocked(locked);
        engine::Wire(entry, &game::ColourEntry::_statusItem, marks.badge);
        entry._type = swapper._type;
        entries.push_back(&o);

        // This colour's paint layer over the region.
        auto texture = PreColoured(mask, colours[static_cast<std::size_t>(i)], look.mask);
        engine::GameObject& layerObject =
            WorldSprite(scene, std::string(paintRow.layerPrefix) + std::to_string(n) + "Layer",
                        &region, {0, 0, 0}, engine::Sprite::Whole(std::move(texture)), look.order);
        auto& layer = layerObject.AddComponent<game::PaintLayer>(category);
        layer._brushSize = paintRow.brushSize;
        layer._fadeWidth = paintRow.fadeWidth;
        layer._productID = paintRow.product;
        engine::Wire(layer, &game::PaintLayer::_makeupSalonManager, b.salon);
        engine::Wire(layer, &game::PaintLayer::_movingObject, tool);
        engine::Wire(layer, &game::PaintLayer::_colourEntry, &entry);
        b.remove->_paintLayers[category].push_back(&layerObject);
    }
    engine::Wire(palette, &game::ColourPalette::_entries, entries);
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
                             {}, sparkles[k], 6, b.particles.twinkle, sparkle::kPaletteTrail));
            }
            break;
        }
        case game::PaletteEffect::Single:
            palette.particleSystem = {&Sparkle(scene, "GlitterParticleSystem", &toolObject, {},
                                               Rgb(0xffe066), 10, b.particles.twinkle,
                                               sparkle::kPaletteTrail)};
            break;
        case game::PaletteEffect::PerButton:
            for (int i = 0; i < count; ++i) {
                palette.particleSystem.push_back(
                    &Sparkle(scene, prefix + std::to_string(i + 1) + "ParticleSystem", &toolObject,
                             {}, colours[static_cast<std::size_t>(i)], 6, b.particles.heart,
                             sparkle::kPaletteTrail));
            }
            break;
        case game::PaletteEffect::None:
            break;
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
    layer._fadeWidth = gloss.fadeWidth;
    layer._productID = gloss.product;
    engine::Wire(layer, &game::PaintLayer::_makeupSalonManager, b.salon);
    engine::Wire(layer, &game::PaintLayer::_movingObject, b.brush);
    b.remove->_paintLayers[game::Category::Gloss] = {&object};
}

}  // namespace content
