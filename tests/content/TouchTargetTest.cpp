// What a child's finger can hit: every control takes the pointer over at
// least 133 canvas pixels across and high (48 px on a 390 px wide phone),
// whatever its picture's size: the buttons (page arrows, swatches and the
// table's too), the items' pointer areas, the drag tools' colliders and the
// gems dragged onto the face. The swatches' touch areas fill their grid
// cells, and nothing of a swatch, its ring or its badge lies off the screen.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "GameSceneTest.h"
#include "accessories/SparklesController.h"
#include "platform/ui/UI.h"
#include "platform/world/BoxCollider2D.h"
#include "platform/world/PointerArea.h"
#include "salon/ColourEntry.h"

namespace content_test {
namespace {

constexpr float kSmallest = 133;
constexpr float kCanvasPixelsPerUnit = 100;
constexpr float kCanvasW = 1080, kCanvasH = 1920;

std::string PathOf(const engine::GameObject& o) {
    std::string path = o.name();
    for (const engine::GameObject* p = o.parent(); p != nullptr; p = p->parent()) {
        path = p->name() + "/" + path;
    }
    return path;
}

std::string Size(engine::Rect r) {
    return std::to_string(int(r.width)) + " x " + std::to_string(int(r.height));
}

engine::Rect Union(engine::Rect a, engine::Rect b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.width, b.x + b.width);
    const float y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Within(engine::Rect inner, engine::Rect outer) {
    constexpr float e = 0.5f;
    return inner.x >= outer.x - e && inner.y >= outer.y - e &&
           inner.x + inner.width <= outer.x + outer.width + e &&
           inner.y + inner.height <= outer.y + outer.height + e;
}

// Where a button takes the pointer: its own rectangle and those of the
// pointer targets inside it that click it.
engine::Rect TouchArea(const engine::Button& button) {
    const engine::GameObject& o = button.gameObject();
    engine::Rect area = o.GetComponent<engine::UIRect>()->CanvasRect();
    std::vector<const engine::GameObject*> inside(o.children().begin(), o.children().end());
    while (!inside.empty()) {
        const engine::GameObject* c = inside.back();
        inside.pop_back();
        if (c->GetComponent<engine::Button>() != nullptr) {
            continue;  // a button of its own
        }
        const auto* image = c->GetComponent<engine::Image>();
        if (image != nullptr && image->raycastTarget()) {
            area = Union(area, c->GetComponent<engine::UIRect>()->CanvasRect());
        }
        inside.insert(inside.end(), c->children().begin(), c->children().end());
    }
    return area;
}

std::string Listed(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& s : lines) {
        all += "\n  " + s;
    }
    return all;
}

// The salon open, every gem on the scene (the locked ones' too), the side
// column in its place.
struct SalonOpen : ::testing::Test {
    GameSceneRun run;
    void SetUp() override {
        run.EnterSalon();
        const auto controllers = run.scene().ComponentsOfType<game::SparklesController>();
        ASSERT_EQ(controllers.size(), 6u);
        for (game::SparklesController* sparkles : controllers) {
            sparkles->SetVideoLocked(false);
            sparkles->SpawnSparkle();
        }
        run.stepper.Step(60);
    }
};

TEST_F(SalonOpen, EveryControlTakesAFingerOf133CanvasPixels) {
    int gems = 0, buttons = 0;
    std::vector<std::string> small;
    auto check = [&](const engine::GameObject& o, engine::Vec2 size, const char* what) {
        if (size.x + 0.01f < kSmallest || size.y + 0.01f < kSmallest) {
            small.push_back(PathOf(o) + " (" + what + " " + std::to_string(int(size.x)) + " x " +
                            std::to_string(int(size.y)) + ")");
        }
    };
    for (const auto& object : run.scene().objects()) {
        const engine::GameObject& o = *object;
        if (const auto* button = o.GetComponent<engine::Button>()) {
            const engine::Rect r = TouchArea(*button);
            check(o, {r.width, r.height}, "button");
            ++buttons;
        }
        if (const auto* area = o.GetComponent<engine::PointerArea>()) {
            check(o, area->bounds().size() * kCanvasPixelsPerUnit, "pointer area");
            gems += o.name() == "SpawnSparkle";
        }
        const auto* collider = o.GetComponent<engine::BoxCollider2D>();
        if (collider != nullptr && collider->tag().empty()) {
            check(o, collider->bounds().size() * kCanvasPixelsPerUnit, "collider");
        }
    }
    EXPECT_EQ(gems, 6);
    EXPECT_GT(buttons, 200) << "every palette's swatches and arrows, the items, the menus";
    EXPECT_TRUE(small.empty()) << "too small to touch:" << Listed(small);
}

// Every pick list's buttons, page by page (the buttons that share a parent),
// tile their part of the list: the same size, side by side with no gap and
// no overlap. Their pictures, rings and badges lie on the screen, and each
// badge inside its button's picture.
TEST_F(SalonOpen, SwatchesFillTheirCellsAndNothingOfThemLeavesTheScreen) {
    std::map<const engine::GameObject*, std::vector<const engine::Button*>> pages;
    int swatches = 0, badges = 0, rings = 0;
    for (const auto& object : run.scene().objects()) {
        const engine::GameObject& o = *object;
        const auto* button = o.GetComponent<engine::Button>();
        if (button == nullptr || o.name().find("PageButton") != std::string::npos) {
            continue;
        }
        bool marked = false;
        for (const engine::GameObject* c : o.children()) {
            marked |= c->name() == "Shade";
        }
        if (marked) {
            pages[o.parent()].push_back(button);
        }
    }
    ASSERT_GE(pages.size(), 12u) << "the pages of every pick list";
    const engine::Rect screen{0, 0, kCanvasW, kCanvasH};
    std::vector<std::string> faults;
    for (const auto& [parent, buttons] : pages) {
        const engine::Rect first = TouchArea(*buttons.front());
        for (const engine::Button* b : buttons) {
            const engine::GameObject& o = b->gameObject();
            const engine::Rect r = TouchArea(*b);
            swatches += o.GetComponent<game::ColourEntry>() != nullptr;
            if (std::abs(r.width - first.width) > 0.5f ||
                std::abs(r.height - first.height) > 0.5f) {
                faults.push_back(PathOf(o) + ": a cell of " + Size(r) + " among " + Size(first));
            }
            // Cells side by side: their corners lie on one grid of the
            // cell's size.
            const float cx = (r.x - first.x) / first.width, cy = (r.y - first.y) / first.height;
            if (std::abs(cx - std::round(cx)) > 0.01f || std::abs(cy - std::round(cy)) > 0.01f) {
                faults.push_back(PathOf(o) + ": off its list's grid (a gap or an overlap)");
            }
            const engine::Rect picture = o.GetComponent<engine::UIRect>()->CanvasRect();
            if (!Within(r, screen) || !Within(picture, screen)) {
                faults.push_back(PathOf(o) + ": off the screen");
            }
            for (const engine::GameObject* c : o.children()) {
                const engine::Rect m = c->GetComponent<engine::UIRect>()->CanvasRect();
                if (c->name() == "Shade") {
                    ++rings;
                    if (!Within(m, screen)) {
                        faults.push_back(PathOf(*c) + ": cut off by the screen's edge");
                    }
                } else if (c->name() == "StatusItem") {
                    ++badges;
                    if (!Within(m, picture)) {
                        faults.push_back(PathOf(*c) + ": sticks out of its picture");
                    }
                }
            }
        }
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            for (std::size_t j = i + 1; j < buttons.size(); ++j) {
                const engine::Rect a = TouchArea(*buttons[i]), b = TouchArea(*buttons[j]);
                if (std::abs(a.x - b.x) < 0.5f && std::abs(a.y - b.y) < 0.5f) {
                    faults.push_back(PathOf(buttons[i]->gameObject()) + " and " +
                                     PathOf(buttons[j]->gameObject()) + " share a cell");
                }
            }
        }
    }
    EXPECT_EQ(swatches, 13 + 24 + 18 + 6 + 24 + 23);
    EXPECT_GT(badges, 20);
    EXPECT_EQ(rings, static_cast<int>([&] {
                  std::size_t n = 0;
                  for (const auto& [p, b] : pages) {
                      n += b.size();
                  }
                  return n;
              }()));
    EXPECT_TRUE(faults.empty()) << Listed(faults);
}

// Controls shown together do not share their touch areas: where two met,
// the one drawn over the other would take the finger from it. Each pick
// list is opened in turn, its page arrows and cells beside the menus.
std::vector<std::string> SharedTouchAreas(GameSceneRun& run, const std::string& screen) {
    std::vector<const engine::Button*> shown;
    for (const auto& object : run.scene().objects()) {
        const auto* b = object->GetComponent<engine::Button>();
        if (b != nullptr && object->activeInHierarchy()) {
            shown.push_back(b);
        }
    }
    std::vector<std::string> shared;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const engine::Rect a = TouchArea(*shown[i]), c = TouchArea(*shown[j]);
            const float w = std::min(a.x + a.width, c.x + c.width) - std::max(a.x, c.x);
            const float h = std::min(a.y + a.height, c.y + c.height) - std::max(a.y, c.y);
            if (w > 0.5f && h > 0.5f) {
                shared.push_back(screen + ": " + PathOf(shown[i]->gameObject()) + " and " +
                                 PathOf(shown[j]->gameObject()));
            }
        }
    }
    return shared;
}

TEST_F(SalonOpen, ControlsShownTogetherKeepTheirTouchAreasApart) {
    std::vector<std::string> shared = SharedTouchAreas(run, "salon");
    int page = 0, opened = 0;
    for (const game::CategoryRow& row : game::kCategories) {
        for (; page < row.tablePlace / 2; ++page) {
            run.Swipe(true);
        }
        run.Tap(game::ObjectNameOf(row.buttonField));
        run.stepper.Step(30);
        const std::vector<std::string> more =
            SharedTouchAreas(run, game::ObjectNameOf(row.buttonField));
        shared.insert(shared.end(), more.begin(), more.end());
        ++opened;
    }
    EXPECT_EQ(opened, 15);
    EXPECT_TRUE(shared.empty()) << "touch areas that meet:" << Listed(shared);
}

}  // namespace
}  // namespace content_test
