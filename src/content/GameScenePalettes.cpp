// The six colour palettes: a pick list of colour buttons each, the colour
// entry behind every button (with the look's swapper beside it, holding the
// lock the entry copies), the pre-coloured paint layer of every colour over
// its face region, and the particle effects the palette hands its tool.
// The blush list is paged: three pages the paging controls turn.
#include <cstdint>
#include <string>

#include "accessories/AccessorySwapper.h"
#include "accessories/RemoveMakeup.h"
#include "art/ArtGirl.h"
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

// A paged list's pages: the panel's default clip shows page 1; the pager's
// clips bring in the page named (counted from 1), the one before leaving
// upward (Down clips, to a later page) or downward (Up clips).
void ListPages(engine::GameObject& panel, engine::GameObject& pagesHolder,
               game::PickListButtonsScroll& pager, const std::string& prefix) {
    using P = engine::AnimatedProperty;
    const int count = pager.pageCount();
    // Track paths start at the object that holds the animation. The reset clip plays on the panel,
    // so it has to pass through the pages holder's parent (the palette object) by name. The holder
    // must therefore be a child of a direct child of the panel, and must bear exactly this name.
    const std::string pages = pagesHolder.parent()->name() + "/ScrollButtonsAnimator/";
    std::vector<Track> reset{{"", P::PositionX, Ease(200, 0, 0.3f)}};
    for (int p = 1; p <= count; ++p) {
        const std::string page = pages + prefix + "Page" + std::to_string(p);
        // Before and after are the same value, so the page's state holds for the whole clip: 1 for
        // page 1, 0 for the others.
        reset.push_back({page, P::Active, Step(p == 1, p == 1, 0, 0.3f)});
        // A turn leaves the page that went out at 600 or -600, so each page's height is put back
        // too. Otherwise page 1 could be shown out of place when the panel opens again.
        reset.push_back({page, P::PositionY, {{0, 0}, {0.3f, 0}}});
    }
    auto& panelAnimation = *panel.GetComponent<engine::Animation>();
    const std::string in = prefix + "PanelIn";
    panelAnimation.AddClip(MakeClip(in, 0.3f, std::move(reset)));
    // Replaces the default clip the panel had, so that opening the panel also goes back to page 1.
    panelAnimation.SetDefaultClip(in);

    // Makes the clip for one page turn. Pages count from 0 here and from 1 in the object names:
    // turn(0, 1) moves Page1 from 0 to 600 while Page2 comes from -600 to 0, and turn(1, 0) does
    // the reverse.
    auto turn = [&](int from, int to) {
        const bool later = to > from;
        const float out = later ? 600.0f : -600.0f;
        const std::string a = prefix + "Page" + std::to_string(from + 1);
        const std::string c = prefix + "Page" + std::to_string(to + 1);
        // The pager supplies the name, so the clip is stored under the one the pager itself gives
        // this turn. The leaving page is hidden only at 0.25 s, when its move has ended; the
        // arriving one is active from the first moment, so both show during the move.
        return MakeClip(pager.ClipName(to, later), 0.3f,
                        {{a, P::PositionY, Ease(0, out, 0.25f)},
                         {a, P::Active, Step(1, 0, 0.25f, 0.3f)},
                         {c, P::Active, Step(1, 1, 0, 0.3f)},
                         {c, P::PositionY, Ease(-out, 0, 0.3f)}});
    };
    std::vector<std::shared_ptr<engine::AnimationClip>> clips;
    // Only neighbouring pages get clips, one each way, with no wrap from last to first. Three
    // pages make four clips: 1 to 2, 2 to 1, 2 to 3 and 3 to 2.
    for (int p = 0; p + 1 < count; ++p) {
        clips.push_back(turn(p, p + 1));
        clips.push_back(turn(p + 1, p));
    }
    engine::Wire(pager, &game::PickListButtonsScroll::_scrollButtonsAnimator,
                 &AddAnimation(pagesHolder, std::move(clips)));
}

// Builds one category's list from its table rows: panel and palette first, then the pages if
// needed, then a button, an entry and a paint layer for each colour, and last the tool's effects.
// The salon, sound, tools, face regions and masks must already be in the build, and for the list
// with the table's pager also the table and that pager.
game::ColourPalette& BuildPalette(GameSceneBuild& b, game::Category category) {
    const game::CategoryRow& row = game::RowOf(category);
    // Both lookups are dereferenced unchecked, so the category needs a colour row and a paint row.
    // BuildPalettes tests the colour row before it calls.
    const game::ColourRow& colourRow = *game::ColoursOf(category);
    const game::PaintRow& paintRow = *game::PaintOf(category);
    engine::Scene& scene = b.scene;
    std::vector<engine::Color> colours;
    for (const std::uint32_t rgb : colourRow.colours) {
        colours.push_back(Rgb(rgb));
    }
    const int count = static_cast<int>(colours.size());
    const int columns = colourRow.columns, perPage = colourRow.perPage;
    const std::string prefix(colourRow.buttonPrefix);

    engine::GameObject& panel = PickPanel(b, game::ObjectNameOf(row.panelField), columns);
    engine::Wire(*b.salon, &game::MakeupSalonManager::_pickButtons, category, &panel);
    engine::GameObject& object = Group(scene, std::string(colourRow.paletteObject), &panel);
    auto& palette = object.AddComponent<game::ColourPalette>(category);
    engine::Wire(palette, &game::ColourPalette::_makeupSalonManager, b.salon);
    engine::Wire(palette, &game::ColourPalette::_soundManager, b.sound);
    // The casts give both arms of the choice one type, the base class the palette and the paint
    // layers are wired with.
    game::BrushTool* tool = colourRow.tool == game::PaletteTool::Lipstick
                                ? static_cast<game::BrushTool*>(b.lipstick)
                                : static_cast<game::BrushTool*>(b.brush);
    engine::Wire(palette, &game::ColourPalette::_movingBrush, tool);

    // A list of more colours than a page holds is paged: the blush list's
    // pager is the one the category table resets, the others are the
    // list's own.
    const int pageCount = (count + perPage - 1) / perPage;
    // The page count rounds up: with 6 to a page, 18 colours give (18 + 5) / 6 = 3 pages and 19
    // give 4. The page size must not be zero. With a single page the holder stays null and the
    // buttons sit directly under the palette object.
    const bool paged = pageCount > 1;
    engine::GameObject* pagesHolder = nullptr;
    std::vector<engine::GameObject*> pages;
    if (paged) {
        const bool tables = colourRow.tablePager;  // the blush list's
        game::PickListButtonsScroll* pager = b.pickScroll;
        if (!tables) {
            pager = &scene.CreateObject(prefix + "PickListButtonsScroll", &panel)
                         .AddComponent<game::PickListButtonsScroll>(category, pageCount);
            engine::Wire(*pager, &game::PickListButtonsScroll::_makeupSalonManager, b.salon);
        }
        // ListPages spells this name out in its clip paths and finds the palette object as the
        // holder's parent, so name and parent must stay as they are.
        pagesHolder = &Group(scene, "ScrollButtonsAnimator", &object);
        for (int p = 1; p <= pageCount; ++p) {
            pages.push_back(&Group(scene, prefix + "Page" + std::to_string(p), pagesHolder));
            pages.back()->SetActive(p == 1);
        }
        // Runs after the pages exist, under the names its tracks are built from.
        ListPages(panel, *pagesHolder, *pager, prefix);
        const PagingArrows arrows = BuildPaging(b, panel, *pager, tables ? "" : prefix, columns);
        if (tables) {
            engine::Wire(*b.table, &game::TableButtonsManager::_pickUpAnimation, arrows.upper);
            engine::Wire(*b.table, &game::TableButtonsManager::_pickDownAnimation, arrows.down);
            engine::Wire(*b.table, &game::TableButtonsManager::_pickListButtonsScroll, pager);
        }
    }

    std::vector<engine::GameObject*> entries;
    // The region comes from the category that owns it, while the mask below is the painted
    // category's own.
    engine::GameObject& region = *b.regions[game::RegionOwnerOf(category)];
    const std::shared_ptr<const engine::Texture> mask = b.regionMask[category];
    for (int i = 0; i < count; ++i) {
        const int n = i + 1;
        const bool locked = game::LockedBehindVideo(n, colourRow.lockedFrom);
        // Slots start again on each page: with 6 to a page, colour index 7 takes slot 1 of the
        // second page. A last page that isn't full is still laid out for a full one, so its
        // buttons stand where the other pages have theirs.
        const int slot = paged ? i % perPage : i;
        const int slots = paged ? perPage : count;
        const UiBox box = PickSlot(slot, slots, columns, paged);
        const UiBox cell = PickCell(slot, slots, columns, paged);
        engine::GameObject* parent = paged ? pages[static_cast<std::size_t>(i / perPage)] : &object;
        engine::Button& button = UiButton(scene, prefix + std::to_string(n) + "Button", parent, box,
                                          b.swatch, colours[static_cast<std::size_t>(i)]);
        engine::GameObject& o = button.gameObject();
        const PickMarks marks =
            AddPickMarks(b, button, {.box = box, .cell = cell, .round = true, .locked = locked});
        // Buttons and shades are added in the same pass, so one index means the same colour in
        // both lists, and in the entries as well.
        engine::WireAdd(palette, &game::ColourPalette::_colourButtons, &button);
        engine::WireAdd(palette, &game::ColourPalette::_usingObjectShade, marks.shade);

        // The look's swapper holds the lock; the entry copies it at start.
        auto& swapper = o.AddComponent<game::AccessorySwapper>(category);
        WirePickItem(b, swapper, marks, locked);
        auto& entry = o.AddComponent<game::ColourEntry>(category);
        engine::Wire(entry, &game::ColourEntry::_lockSource, &swapper);
        entry.SetVideoLocked(locked);
        engine::Wire(entry, &game::ColourEntry::_statusItem, marks.badge);
        // Must follow WirePickItem, which sets the swapper's type from the lock.
        entry._type = swapper._type;
        entries.push_back(&o);

        // This colour's paint layer over the region.
        auto texture = PreColoured(mask, colours[static_cast<std::size_t>(i)], paintRow);
        engine::GameObject& layerObject = WorldSprite(
            scene, std::string(paintRow.layerPrefix) + std::to_string(n) + "Layer", &region,
            {0, 0, 0}, engine::Sprite::Whole(std::move(texture)), row.drawingOrder);
        auto& layer = layerObject.AddComponent<game::PaintLayer>(category);
        // Brush size and fade width come from the paint row, so all colours of a category paint
        // alike.
        layer._brushSize = paintRow.brushSize;
        layer._fadeWidth = paintRow.fadeWidth;
        engine::Wire(layer, &game::PaintLayer::_makeupSalonManager, b.salon);
        engine::Wire(layer, &game::PaintLayer::_movingObject, tool);
        engine::Wire(layer, &game::PaintLayer::_colourEntry, &entry);
        // Kept in colour order: the layer at index i belongs to button i + 1.
        b.remove->_paintLayers[category].push_back(&layerObject);
    }
    // Wired after the loop, when the list is complete; the salon gets the same list.
    engine::Wire(palette, &game::ColourPalette::_entries, entries);
    b.salon->SetUsedEntries(category, entries);

    // The effects the palette gives its tool, riding on the tool.
    engine::GameObject& toolObject = tool->gameObject();
    // The effects are children of the tool, so they move with it, while the palette keeps the
    // pointers. How many there are depends on the kind: four, one, one for each colour, or none.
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
            // Same order and colours as the buttons, so effect i goes with button i.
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

// A category painted without a palette (the gloss): one layer of its colour,
// always revealing when painted.
engine::GameObject& OneLayer(GameSceneBuild& b, const game::PaintRow& paint) {
    const game::Category category = paint.category;
    const game::CategoryRow& row = game::RowOf(category);
    engine::GameObject& object = WorldSprite(
        b.scene, game::ObjectNameOf(row.art), b.regions[game::RegionOwnerOf(category)], {0, 0, 0},
        engine::Sprite::Whole(PreColoured(b.regionMask[category], Rgb(paint.colour), paint)),
        row.drawingOrder);
    // Unlike a palette's layers, this one gets no colour entry, and its tool is the brush in every
    // case.
    auto& layer = object.AddComponent<game::PaintLayer>(category);
    layer._brushSize = paint.brushSize;
    layer._fadeWidth = paint.fadeWidth;
    engine::Wire(layer, &game::PaintLayer::_makeupSalonManager, b.salon);
    engine::Wire(layer, &game::PaintLayer::_movingObject, b.brush);
    return object;
}

}  // namespace

// Needs the face regions, masks, tools and RemoveMakeup in place, and must run before WireTable,
// which hands the palettes to the table. Categories without a palette keep their null pointer.
void BuildPalettes(GameSceneBuild& b) {
    // In the paint rows' order; the skin tones have a palette of their own.
    for (const game::PaintRow& paint : game::kPaintLayers) {
        const game::Category category = paint.category;
        if (game::ColoursOf(category) != nullptr) {
            b.palettes[category] = &BuildPalette(b, category);
        } else if (paint.gate == game::PaintGate::Category) {
            // A painted category with neither colours nor this gate gets no layer here. The list
            // is set to the single layer, where BuildPalette appends one for each colour.
            b.remove->_paintLayers[category] = {&OneLayer(b, paint)};
        }
    }
}

}  // namespace content
