// The side column of pick lists: the column, each list's backing, the blush
// list's two paging controls, and what every pick list's buttons share
// (slots, shades, badges, tiles).
#include <algorithm>

#include "art/ArtUi.h"
#include "content/GameSceneParts.h"
#include "navigation/PickListButtonsScroll.h"
#include "navigation/TableButtonsManager.h"
#include "platform/ui/UI.h"

namespace content {

namespace {

constexpr float kColumnX = 975, kColumnWidth = 196;
// Where a list's cells lie: a list on one page from kColumnTop down to
// kColumnBottom; a paged one between its two paging controls (each a finger
// high, centred at kPagingTop and kPagingBottom). The column's top stays
// below the home button's touch area.
constexpr float kColumnTop = 1560, kColumnBottom = 500;
constexpr float kPagingTop = 1496, kPagingBottom = 563;
constexpr float kPagedTop = kPagingTop - kTouchTarget / 2,
                kPagedBottom = kPagingBottom + kTouchTarget / 2;
// The panel behind a list: from just below kColumnBottom to kColumnTop.
constexpr float kPanelY = 1030, kPanelHeight = 1080;
// The long colour lists stand in two columns of finger-wide cells on a
// wider panel, paged: their right edge, ring and badge included, stays
// clear of the screen's edge.
constexpr float kWideX = 929, kWideWidth = 292, kWideCell = 136;
constexpr float kSingleSlot = 170;  // the largest picture of a one-column slot
constexpr float kColumnOut = 420;   // how far the column slides out to the right

}  // namespace

engine::GameObject& PickPanel(GameSceneBuild& b, std::string name, int columns) {
    engine::GameObject& panel =
        UiElement(b.scene, std::move(name), b.sideCategoryButtons, {0, 0, 0, 0});
    // Each list brings its own backing, so the column is empty (the mirror
    // whole) while no list shows: before the first pick, and for the gloss.
    if (columns > 1) {
        if (b.widePanel == nullptr) {
            b.widePanel = b.art.Sprite(TileSvg(292, kPanelHeight, Rgb(0xffffff), Rgb(0xff8fc8), 60),
                                       292, kPanelHeight, "wide side panel");
        }
        UiImage(b.scene, "WidePanel", &panel, {kWideX, kPanelY, kWideWidth, kPanelHeight},
                b.widePanel, {1, 1, 1, 0.92f});
    } else {
        if (b.sidePanel == nullptr) {
            b.sidePanel = b.art.Sprite(TileSvg(196, kPanelHeight, Rgb(0xffffff), Rgb(0xff8fc8), 60),
                                       196, kPanelHeight, "side panel");
        }
        UiImage(b.scene, "SidePanel", &panel, {kColumnX, kPanelY, 196, kPanelHeight}, b.sidePanel,
                {1, 1, 1, 0.85f});
    }
    AddAnimation(panel,
                 {MakeClip("PanelIn", 0.3f,
                           {{"", engine::AnimatedProperty::PositionX, Ease(200, 0, 0.3f)}})},
                 "PanelIn");
    panel.SetActive(false);
    return panel;
}

UiBox PickCell(int index, int count, int columns, bool paged) {
    const int rows = (count + columns - 1) / columns;
    const int row = index / columns, column = index % columns;
    const float top = paged ? kPagedTop : kColumnTop;
    const float bottom = paged ? kPagedBottom : kColumnBottom;
    const float h = (top - bottom) / static_cast<float>(rows);
    const float w = columns == 1 ? kColumnWidth : kWideCell;
    const float x = columns == 1 ? kColumnX : kWideX + (column - (columns - 1) / 2.0f) * kWideCell;
    return {x, top - (static_cast<float>(row) + 0.5f) * h, w, h};
}

UiBox PickSlot(int index, int count, int columns, bool paged) {
    const UiBox cell = PickCell(index, count, columns, paged);
    // Room around the picture for its selection ring (14 px wider).
    const float size =
        columns == 1 ? std::min({cell.w, cell.h, kSingleSlot}) - 6 : std::min(cell.w, cell.h) - 20;
    return {cell.x, cell.y, size, size};
}

PickMarks AddPickMarks(GameSceneBuild& b, engine::Button& button, const PickMarksDef& def) {
    const UiBox box = def.box, cell = def.cell;
    const bool round = def.round, locked = def.locked;
    SetTouchArea(button, {cell.w, cell.h});
    PickMarks marks;
    engine::GameObject& o = button.gameObject();
    engine::Image& shade =
        UiImage(b.scene, "Shade", &o, {0, 0, box.w + 14, box.h + 14}, round ? b.ring : b.tileShade);
    shade.gameObject().SetActive(false);
    marks.shade = &shade.gameObject();
    if (locked) {
        // In the picture's upper right, wholly inside it (inside a round
        // swatch's circle too).
        const float s = box.w * 0.4f;
        marks.badge =
            &UiImage(b.scene, "StatusItem", &o, {box.w * 0.2f, box.h * 0.2f, s, s}, b.badge);
    }
    return marks;
}

engine::Button& ItemButton(GameSceneBuild& b, std::string name, engine::GameObject* parent,
                           UiBox box, const std::shared_ptr<engine::Sprite>& picture) {
    engine::Button& button = UiButton(b.scene, std::move(name), parent, box, b.itemTile);
    // The picture keeps its own shape inside the tile.
    float w = box.w * 0.8f, h = box.h * 0.8f;
    if (picture != nullptr) {
        const engine::Rect r = picture->rect();
        const float scale = std::min(w / r.width, h / r.height);
        w = r.width * scale;
        h = r.height * scale;
    }
    UiImage(b.scene, "Picture", &button.gameObject(), {0, 0, w, h}, picture);
    return button;
}

void BuildSideColumn(GameSceneBuild& b) {
    engine::Scene& scene = b.scene;
    using P = engine::AnimatedProperty;
    b.swatch = b.art.Sprite(b.art.File(kSwatchFile), 100, 100, "swatch");
    b.ring = b.art.Sprite(b.art.File(kShadeFile), 100, 100, "shade");
    b.badge = b.art.Sprite(b.art.File(kVideoBadgeFile), 64, 64, "video badge");
    b.itemTile =
        b.art.Sprite(TileSvg(170, 170, Rgb(0xffffff), Rgb(0xffb3d6), 30), 170, 170, "item tile");
    b.tileShade = b.art.Sprite(b.art.File(kTileShadeFile), 184, 184, "tile shade");

    engine::GameObject& column =
        UiElement(scene, "SideCategoryButtons", b.gameSection, {0, 0, 0, 0});
    column.GetComponent<engine::UIRect>()->SetSortingOrder(5);
    AddAnimation(
        column,
        {MakeClip("PickMenuAnimation", 0.4f, {{"", P::PositionX, Ease(kColumnOut, 0, 0.4f)}}),
         MakeClip("PickMenuOutAnimation", 0.4f, {{"", P::PositionX, Ease(0, kColumnOut, 0.4f)}})});
    b.sideCategoryButtons = &column;
    column.transform().SetLocalPosition({kColumnOut, 0, 0});  // comes in with play
}

PagingArrows BuildPaging(GameSceneBuild& b, engine::GameObject& panel,
                         game::PickListButtonsScroll& pager, const std::string& prefix,
                         int columns) {
    engine::Scene& scene = b.scene;
    // The arrow at the top shows the page before, the one at the bottom the
    // page after. The blush list's arrows bob while a category with a pick
    // list is being changed.
    auto bob = [](const char* name) {
        return MakeClip(
            name, 0.8f,
            {{"", engine::AnimatedProperty::PositionY, {{0, 0}, {0.4f, 10}, {0.8f, 0}}}}, true);
    };
    const float x = columns == 1 ? kColumnX : kWideX;
    const float w = columns == 1 ? kColumnWidth - 16 : kWideWidth - 16;
    engine::Button& down = UiButton(scene, prefix + "DownPageButton", &panel,
                                    {x, kPagingTop, w, kTouchTarget}, nullptr, {1, 1, 1, 0});
    engine::Image& upArrow = UiImage(
        scene, prefix.empty() ? "PickUpAnimation" : prefix + "PickUpArrow", &down.gameObject(),
        {0, 0, 70, 70}, b.art.Sprite(b.art.File(kArrowUpFile), 70, 70, "arrow up"));
    engine::Button& upper = UiButton(scene, prefix + "UpperPageButton", &panel,
                                     {x, kPagingBottom, w, kTouchTarget}, nullptr, {1, 1, 1, 0});
    engine::Image& downArrow = UiImage(
        scene, prefix.empty() ? "PickDownAnimation" : prefix + "PickDownArrow", &upper.gameObject(),
        {0, 0, 70, 70}, b.art.Sprite(b.art.File(kArrowDownFile), 70, 70, "arrow down"));
    game::PickListButtonsScroll* scroll = &pager;
    upper.AddListener([scroll] { scroll->UpperPage(); });
    down.AddListener([scroll] { scroll->DownPage(); });
    PagingArrows arrows;
    if (prefix.empty()) {
        arrows.upper = &AddAnimation(upArrow.gameObject(), {bob("Bob")}, "Bob");
        arrows.down = &AddAnimation(downArrow.gameObject(), {bob("Bob")}, "Bob");
        arrows.upper->SetDecorative(true);
        arrows.down->SetDecorative(true);
    }
    return arrows;
}

}  // namespace content
