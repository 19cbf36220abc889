// The salon table: eight pages of category buttons on a slider whose clips
// bring each page (and, after the last, the finish page's slot) into view.
// Each category button carries an animation component; the eight that hold
// a brush have the brush's up and down clips.
#include <algorithm>
#include <string>

#include "art/ArtUi.h"
#include "content/GameSceneParts.h"
#include "navigation/FotoButton.h"
#include "navigation/PageButtons.h"
#include "navigation/ReplayButton.h"
#include "navigation/RestartGame.h"
#include "navigation/SwipeTableElements.h"
#include "navigation/TableButtonsManager.h"
#include "platform/core/Fields.h"
#include "platform/ui/UI.h"

namespace content {

namespace {

constexpr float kPageWidth = 1080;
constexpr int kTablePages = 8;
constexpr int kFinishSlot = 8;  // the slider's position that shows the finish page

// The categories in the order of their places on the table (two a page).
// The navigator lowers the brushes of the page being left (skin tone on 0,
// blush on 1, eyeshadow and eyelashes on 2, both eyeliners on 3, lipstick
// and gloss on 4).
std::vector<const game::CategoryRow*> ByTablePlace() {
    std::vector<const game::CategoryRow*> rows;
    for (const game::CategoryRow& row : game::kCategories) {
        rows.push_back(&row);
    }
    std::sort(rows.begin(), rows.end(),
              [](const auto* a, const auto* b) { return a->tablePlace < b->tablePlace; });
    return rows;
}

std::shared_ptr<engine::AnimationClip> Slide(const std::string& name, float fromPage, float toPage,
                                             float length = 0.45f) {
    return MakeClip(name, length,
                    {{"", engine::AnimatedProperty::PositionX,
                      Ease(-fromPage * kPageWidth, -toPage * kPageWidth, length)}});
}

// The slider's clips: the swipes, the photo button's slide to the finish
// page, and the restart's and replay's slides back to the first page. Each
// clip's number counts pages from 1 and names the page brought into view.
std::vector<std::shared_ptr<engine::AnimationClip>> SliderClips() {
    std::vector<std::shared_ptr<engine::AnimationClip>> clips;
    // Nothing before the first page: a little bounce.
    clips.push_back(
        MakeClip("Page0BackwardAnimation", 0.35f,
                 {{"", engine::AnimatedProperty::PositionX, {{0, 0}, {0.12f, 90}, {0.35f, 0}}}}));
    for (int k = 1; k <= 8; ++k) {  // page k back to k - 1 (8: from the finish page)
        clips.push_back(Slide("Page" + std::to_string(k) + "BackwardAnimation", k, k - 1));
    }
    for (int k = 2; k <= 9; ++k) {  // page k - 2 on to k - 1 (9: the finish page)
        clips.push_back(Slide("Page" + std::to_string(k) + "ForwardAnimation", k - 2, k - 1));
    }
    for (int page = 0; page < kTablePages; ++page) {
        clips.push_back(Slide(game::FotoButton::kPageClips.Of(page), page, kFinishSlot));
        clips.push_back(Slide(game::RestartGame::kPageClips.Of(page), page, 0));
        if (static_cast<std::size_t>(page) >= game::ReplayButton::kPageClips.firstPage) {
            clips.push_back(Slide(game::ReplayButton::kPageClips.Of(page), page, 0));
        }
    }
    return clips;
}

}  // namespace

void BuildTable(GameSceneBuild& b) {
    engine::Scene& scene = b.scene;
    using P = engine::AnimatedProperty;
    b.tableImage = &UiImage(scene, "Table", b.gameSection, {540, 230, 1080, 460},
                            b.art.FileSprite("table.svg"))
                        .gameObject();

    // The slider carries the page navigator, which must start with the scene
    // (its start step clears "game started"), so it lies outside the salon
    // section; its first page waits below the screen until play.
    engine::GameObject& slider = UiElement(scene, "SwipeAnimator", nullptr, {0, 0, 0, 0});
    b.swipeAnimator = &AddAnimation(slider, SliderClips());
    b.navigator = &slider.AddComponent<game::SwipeTableElements>();

    const auto tile =
        b.art.Sprite(TileSvg(300, 250, Rgb(0xfff4fa), Rgb(0xff8fc8)), 300, 250, "tile");
    for (int p = 0; p < kTablePages; ++p) {
        engine::GameObject& page = Group(scene, "TablebuttonPage" + std::to_string(p + 1), &slider,
                                         {p * kPageWidth + 540, 215, 0});
        page.AddComponent<engine::UIRect>().SetSize({kPageWidth, 300});
        b.tablePages.push_back(&page);
    }
    // The first page rises into place when the salon opens.
    AddAnimation(*b.tablePages[0], {MakeClip("StartPagesAnimation", 0.5f,
                                             {{"", P::PositionY, Ease(-220, 215, 0.5f)}})});
    b.tablePages[0]->transform().SetLocalPosition({540, -220, 0});

    const std::vector<const game::CategoryRow*> places = ByTablePlace();
    for (const game::CategoryRow* c : places) {
        const int page = c->tablePlace / 2;
        const int onPage =
            static_cast<int>(std::count_if(places.begin(), places.end(), [&](const auto* o) {
                return o->tablePlace / 2 == page;
            }));
        const bool first = c->tablePlace % 2 == 0;
        const float x = onPage == 1 ? 0.0f : (first ? -250.0f : 250.0f);
        engine::Button& button =
            UiButton(scene, game::ObjectNameOf(c->buttonField),
                     b.tablePages[static_cast<std::size_t>(page)], {x, 0, 300, 250}, tile);
        engine::GameObject& o = button.gameObject();
        UiImage(scene, "Icon", &o, {0, 28, 150, 150},
                b.art.Sprite(b.art.File(CategoryIconFile(c->category)), 150, 150, c->label));
        UiLabel(scene, "Label", &o, {0, -82, 280, 60}, {.text = b.tr.Translate(c->label.data())});
        std::vector<std::shared_ptr<engine::AnimationClip>> clips{
            MakeClip("Bounce", 0.3f,
                     {{"", P::ScaleX, {{0, 1}, {0.1f, 1.08f}, {0.3f, 1}}},
                      {"", P::ScaleY, {{0, 1}, {0.1f, 0.94f}, {0.3f, 1}}}})};
        if (const game::BrushRow* names = game::BrushOn(c->category)) {
            const bool stick = names->stick;
            UiImage(scene, "Brush", &o, {122, 40, 60, 160},
                    b.art.Sprite(b.art.File(stick ? kButtonLipstickFile : kButtonBrushFile), 60,
                                 160, stick ? "button lipstick" : "button brush"));
            if (!names->upClip.empty()) {
                clips.push_back(MakeClip(std::string(names->upClip), 0.3f,
                                         {{"Brush", P::PositionY, Ease(40, 130, 0.3f)},
                                          {"Brush", P::Rotation, Ease(0, -14, 0.3f)}}));
            }
            clips.push_back(MakeClip(std::string(names->downClip), 0.3f,
                                     {{"Brush", P::PositionY, Ease(130, 40, 0.3f)},
                                      {"Brush", P::Rotation, Ease(-14, 0, 0.3f)}}));
        }
        AddAnimation(o, std::move(clips), "Bounce");
        engine::Wire(*b.table, &game::TableButtonsManager::_categoryButtons, c->category, &button);
    }

    // After the last page, the finish page's slot on the table.
    engine::GameObject& finish =
        Group(scene, "FinishSlot", &slider, {kFinishSlot * kPageWidth + 540, 215, 0});
    finish.AddComponent<engine::UIRect>().SetSize({kPageWidth, 300});
    UiLabel(scene, "TaDa", &finish, {0, 178, 900, 90},
            {.text = b.tr.Translate("Ta-da!"), .fontSize = 76, .color = Rgb(0xa3195b)});

    // The page buttons at the table's sides: a tap turns the page as a swipe
    // does, through the navigator's own turn (same rules, sounds and clips).
    auto arrow = b.art.Sprite(b.art.File(kArrowUpFile), 90, 90, "arrow");
    const auto side =
        b.art.Sprite(TileSvg(124, 250, Rgb(0xfff4fa), Rgb(0xff8fc8)), 124, 250, "page tile");
    game::SwipeTableElements* navigator = b.navigator;
    auto& shown =
        scene.CreateObject("PageButtons", b.gameSection).AddComponent<game::PageButtons>();
    engine::Wire(shown, &game::PageButtons::_navigator, navigator);
    struct PageButton {
        const char* name;
        float x;
        float arrowTurn;
        game::SwipeTableElements::Direction direction;
    };
    for (const PageButton& page :
         {PageButton{"PageBackwardButton", 66, 90, game::SwipeTableElements::Direction::Backward},
          PageButton{"PageForwardButton", 1014, -90,
                     game::SwipeTableElements::Direction::Forward}}) {
        engine::Button& button =
            UiButton(scene, page.name, b.gameSection, {page.x, 215, 124, 250}, side);
        button.AddListener([navigator, direction = page.direction] { navigator->Turn(direction); });
        engine::Image& picture =
            UiImage(scene, "Arrow", &button.gameObject(), {0, 0, 90, 90}, arrow, Rgb(0xd9548f));
        picture.SetRaycastTarget(false);
        picture.gameObject().transform().SetLocalRotation(page.arrowTurn);
        engine::WireAdd(shown, &game::PageButtons::_buttons, &button.gameObject());
        b.pageButtons.push_back(&button.gameObject());
    }
}

}  // namespace content
