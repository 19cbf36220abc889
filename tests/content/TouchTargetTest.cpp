// Every control a child touches is at least 9 % of the canvas width across
// and high (97.2 canvas pixels): the buttons, the items' pointer areas, the
// drag tools' colliders and the gems a child drags onto the face.
#include <string>
#include <vector>

#include "GameSceneTest.h"
#include "accessories/SparklesController.h"
#include "platform/ui/UI.h"
#include "platform/world/BoxCollider2D.h"
#include "platform/world/PointerArea.h"

namespace content_test {
namespace {

constexpr float kSmallest = 0.09f * 1080;
constexpr float kCanvasPixelsPerUnit = 100;

std::string PathOf(const engine::GameObject& o) {
    std::string path = o.name();
    for (const engine::GameObject* p = o.parent(); p != nullptr; p = p->parent()) {
        path = p->name() + "/" + path;
    }
    return path;
}

TEST(TouchTargetTest, EveryControlIsAtLeastNinePercentOfTheCanvasWidth) {
    GameSceneRun run;
    run.stepper.Step(2);
    // One gem of every kind on the scene, the locked ones' too.
    const auto controllers = run.scene().ComponentsOfType<game::SparklesController>();
    ASSERT_EQ(controllers.size(), 6u);
    for (game::SparklesController* sparkles : controllers) {
        sparkles->SetVideoLocked(false);
        sparkles->SpawnSparkle();
    }
    run.stepper.Step(2);
    int gems = 0;
    std::vector<std::string> small;
    auto check = [&](const engine::GameObject& o, engine::Vec2 size, const char* what) {
        if (size.x + 0.01f < kSmallest || size.y + 0.01f < kSmallest) {
            small.push_back(PathOf(o) + " (" + what + " " + std::to_string(int(size.x)) + " x " +
                            std::to_string(int(size.y)) + ")");
        }
    };
    for (const auto& object : run.scene().objects()) {
        const engine::GameObject& o = *object;
        if (o.GetComponent<engine::Button>() != nullptr) {
            const engine::Rect r = o.GetComponent<engine::UIRect>()->CanvasRect();
            check(o, {r.width, r.height}, "button");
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
    EXPECT_TRUE(small.empty()) << [&] {
        std::string all;
        for (const auto& s : small) {
            all += "\n  " + s;
        }
        return "too small to touch:" + all;
    }();
}

}  // namespace
}  // namespace content_test
