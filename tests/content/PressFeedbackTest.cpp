// Every control in the salon answers the finger: held down, each button
// (category buttons, pick-list items, menu buttons, panels' buttons) draws
// differently from when it is let go.
#include <string>
#include <vector>

#include <algorithm>
#include <cmath>

#include "GameSceneTest.h"
#include "accessories/AccessorySwapper.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/UI.h"
#include "platform/ui/UIElements.h"

namespace content_test {
namespace {

bool SameItems(const engine::DrawList& a, const engine::DrawList& b) {
    if (a.items.size() != b.items.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.items.size(); ++i) {
        const engine::DrawItem& x = a.items[i];
        const engine::DrawItem& y = b.items[i];
        if (x.dest.x != y.dest.x || x.dest.width != y.dest.width || x.color != y.color ||
            x.fontPixels != y.fontPixels) {
            return false;
        }
    }
    return true;
}

TEST(PressFeedbackTest, EveryButtonShowingDrawsDifferentlyWhileHeld) {
    GameSceneRun run;
    run.EnterSalon();
    int checked = 0;
    std::vector<std::string> still;
    // The salon as it opens, then with each of a few pick lists out.
    for (const char* category : {"", "BlushButton", "LipstickButton", "HairButton"}) {
        if (*category != '\0') {
            run.Tap(category);
            run.stepper.Step(60);
        }
        const std::vector<engine::UIElement> ui = engine::CollectUIElements(run.scene());
        for (const engine::UIElement& e : ui) {
            engine::Button* b = e.button;
            if (b == nullptr || !b->isActiveAndEnabled() || !b->interactable()) {
                continue;
            }
            const auto at = engine::InputSystem::ScreenPointOf(e.object());
            // Only what a finger can reach there: on the canvas and on top.
            if (!at || !run.engine.screen().OnCanvas(*at) ||
                engine::ButtonOf(engine::UIHitTest(ui, run.engine.screen(), *at)->object()) != b) {
                continue;
            }
            engine::DrawList released, held;
            engine::DrawListBuilder builder;
            builder.Build(run.scene(), run.engine.screen(), released);
            b->SetPressed(true);
            builder.Build(run.scene(), run.engine.screen(), held);
            b->SetPressed(false);
            ++checked;
            if (SameItems(released, held)) {
                still.push_back(e.object().Path());
            }
        }
    }
    EXPECT_GT(checked, 20);
    EXPECT_TRUE(still.empty()) << [&] {
        std::string all;
        for (const auto& s : still) {
            all += "\n  " + s;
        }
        return "no change while held:" + all;
    }();
}

// A locked item tapped while no video can be had does nothing else: its badge
// wiggles for half a second, then stands as it was. With a video ready the
// tap shows the video instead, and the badge keeps still.
TEST(PressFeedbackTest, ALockedItemWithNoVideoToGiveWigglesItsBadge) {
    for (const bool fill : {false, true}) {
        GameSceneRun run;
        run.network.settings().fill = fill;
        run.EnterSalon();
        run.Tap("HairButton");
        run.stepper.Step(60);
        game::AccessorySwapper* locked = nullptr;
        for (game::AccessorySwapper* item :
             run.scene().ComponentsOfType<game::AccessorySwapper>()) {
            if (locked == nullptr && item->VideoLocked() && item->isActiveAndEnabled() &&
                item->_statusItem != nullptr && item->_statusItem->isActiveAndEnabled()) {
                locked = item;
            }
        }
        ASSERT_NE(locked, nullptr) << "a locked hair item";
        const engine::Transform& badge = locked->_statusItem->transform();
        const float rest = badge.localRotation();
        ASSERT_TRUE(run.input.Tap(locked->gameObject())) << locked->gameObject().Path();
        float widest = 0;
        for (int i = 0; i < 12; ++i) {
            run.stepper.Step();
            widest = std::max(widest, std::abs(badge.localRotation() - rest));
        }
        if (fill) {
            EXPECT_EQ(widest, 0.0f) << "a video came instead";
            continue;
        }
        EXPECT_GT(widest, 8.0f) << "the badge wiggled";
        EXPECT_TRUE(locked->VideoLocked());
        run.stepper.Step(30);
        EXPECT_EQ(badge.localRotation(), rest) << "and stands still again";
    }
}

}  // namespace
}  // namespace content_test
