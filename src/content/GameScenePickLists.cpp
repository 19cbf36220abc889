// The side column of pick lists: the column, each list's backing, the blush
// list's two paging controls, and what every pick list's buttons share
// (slots, shades, badges, tiles).
#include <algorithm>

#include "content/ArtUi.h"
#include "content/GameSceneParts.h"
#include "navigation/PickListButtonsScroll.h"
#include "navigation/TableButtonsManager.h"
#include "platform/ui/UI.h"

namespace content {

namespace {

constexpr float kColumnX = 975;
constexpr float kColumnTop = 1470, kColumnBottom = 600;
// The long colour lists stand in three columns on a wider panel, so that
// every swatch stays a good finger's width (9 % of the canvas) across.
constexpr float kWideX = 920, kWideWidth = 318, kWidePitch = 104;
constexpr float kColumnOut = 420;  // how far the column slides out to the right

}  // namespace

engine::GameObject& PickPanel(GameSceneBuild& b, std::string name, int columns) {
    engine::GameObject& panel =
        UiElement(b.scene, std::move(name), b.sideCategoryButtons, {0, 0, 0, 0});
    // Each list brings its own backing, so the column is empty (the mirror
    // whole) while no list shows: before the first pick, and for the gloss.
    if (columns > 1) {
        if (b.widePanel == nullptr) {
            b.widePanel = b.art.Sprite(TileSvg(318, 1180, Rgb(0xffffff), Rgb(0xff8fc8), 60), 318,
                                       1180, "wide side panel");
        }
        UiImage(b.scene, "WidePanel", &panel, {kWideX, 1035, kWideWidth, 1180}, b.widePanel,
                {1, 1, 1, 0.92f});
    } else {
        if (b.sidePanel == nullptr) {
            b.sidePanel = b.art.Sprite(TileSvg(196, 1180, Rgb(0xffffff), Rgb(0xff8fc8), 60), 196,
                                       1180, "side panel");
        }
        UiImage(b.scene, "SidePanel", &panel, {kColumnX, 1035, 196, 1180}, b.sidePanel,
                {1, 1, 1, 0.85f});
    }
    AddAnimation(panel,
                 {MakeClip("PanelIn", 0.3f,
                           {{"", engine::AnimatedProperty::PositionX, Ease(200, 0, 0.3f)}})},
                 "PanelIn");
    panel.SetActive(false);
    return panel;
}

UiBox PickSlot(int index, int count, int columns) {
    const int rows = (count + columns - 1) / columns;
    const int row = index / columns, column = index % columns;
    const float pitch = rows > 1 ? (kColumnTop - kColumnBottom) / (rows - 1) : 0;
    const float cell = std::min(pitch > 0 ? pitch : 200.0f, columns == 1 ? 170.0f : kWidePitch);
    const float x = columns == 1 ? kColumnX : kWideX + (column - (columns - 1) / 2.0f) * kWidePitch;
    const float y = rows > 1 ? kColumnTop - row * pitch : (kColumnTop + kColumnBottom) / 2;
    return {x, y, cell - 6, cell - 6};
}

PickMarks AddPickMarks(GameSceneBuild& b, engine::GameObject& button, UiBox box, bool round,
                       bool locked) {
    PickMarks marks;
    engine::Image& shade = UiImage(b.scene, "Shade", &button, {0, 0, box.w + 14, box.h + 14},
                                   round ? b.ring : b.tileShade);
    shade.gameObject().SetActive(false);
    marks.shade = &shade.gameObject();
    if (locked) {
        const float s = std::max(44.0f, box.w * 0.45f);
        marks.badge = &UiImage(b.scene, "StatusItem", &button,
                               {box.w / 2 - s / 3, box.h / 2 - s / 3, s, s}, b.badge);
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

void BuildBlushPaging(GameSceneBuild& b, engine::GameObject& blushPanel) {
    engine::Scene& scene = b.scene;
    // The arrow at the top shows the page before, the one at the bottom the
    // page after. Their arrows bob while a category with a pick list is being
    // changed.
    auto bob = [](const char* name) {
        return MakeClip(
            name, 0.8f,
            {{"", engine::AnimatedProperty::PositionY, {{0, 0}, {0.4f, 10}, {0.8f, 0}}}}, true);
    };
    engine::Button& down = UiButton(scene, "DownPageButton", &blushPanel,
                                    {kColumnX, 1570, 130, 100}, nullptr, {1, 1, 1, 0});
    engine::Image& upArrow = UiImage(scene, "PickUpAnimation", &down.gameObject(), {0, 0, 70, 70},
                                     b.art.Sprite(b.art.File(kArrowUpFile), 70, 70, "arrow up"));
    engine::Button& upper = UiButton(scene, "UpperPageButton", &blushPanel,
                                     {kColumnX, 500, 130, 100}, nullptr, {1, 1, 1, 0});
    engine::Image& downArrow =
        UiImage(scene, "PickDownAnimation", &upper.gameObject(), {0, 0, 70, 70},
                b.art.Sprite(b.art.File(kArrowDownFile), 70, 70, "arrow down"));
    b.table->_pickUpAnimation = &AddAnimation(upArrow.gameObject(), {bob("Bob")}, "Bob");
    b.table->_pickDownAnimation = &AddAnimation(downArrow.gameObject(), {bob("Bob")}, "Bob");
    b.table->_pickUpAnimation->SetDecorative(true);
    b.table->_pickDownAnimation->SetDecorative(true);
    b.table->_pickListButtonsScroll = b.pickScroll;
    game::PickListButtonsScroll* scroll = b.pickScroll;
    upper.AddListener([scroll] { scroll->UpperPage(); });
    down.AddListener([scroll] { scroll->DownPage(); });
}

}  // namespace content
