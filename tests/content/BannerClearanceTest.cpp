// The banner and the salon's controls: a child aiming at the home button or
// the menu must not hit the ad. On the salon's picture, with the demo
// network's banner up, there are at least 60 canvas pixels of free space
// between the banner's strip and the touch box of the nearest control; and
// still 60 when every touch box is grown to 133 pixels square about its
// centre (the size a finger needs).
#include <algorithm>
#include <optional>
#include <string>

#include "GameSceneTest.h"
#include "platform/ads/DemoAdNetwork.h"
#include "platform/ui/AdOverlay.h"
#include "platform/ui/UI.h"
#include "platform/world/PointerArea.h"

namespace content_test {
namespace {

constexpr float kClearance = 60;
constexpr float kFingerBox = 133;
// The demo banner's blue, as it draws.
constexpr engine::Color32 kBannerBlue{41, 115, 217, 255};

bool Blue(engine::Color32 c) {
    return std::abs(c.r - kBannerBlue.r) + std::abs(c.g - kBannerBlue.g) +
               std::abs(c.b - kBannerBlue.b) <
           40;
}

bool UnderAnAd(const engine::GameObject& o) {
    for (const engine::GameObject* p = &o; p != nullptr; p = p->parent()) {
        if (p->GetComponent<engine::AdOverlay>() != nullptr) {
            return true;
        }
    }
    return false;
}

std::string PathOf(const engine::GameObject& o) {
    std::string path = o.name();
    for (const engine::GameObject* p = o.parent(); p != nullptr; p = p->parent()) {
        path = p->name() + "/" + path;
    }
    return path;
}

// The real salon with the demo network's banner on it.
struct BannerRun {
    GameSceneRun run;
    std::optional<engine::DemoAdNetwork> demo;

    BannerRun() {
        engine::DemoAdSettings settings;
        settings.loadDelay = 0;
        demo.emplace(run.engine, settings);
        run.engine.AddSystem(*demo);
        run.engine.services().Provide<engine::AdNetwork>(&*demo);
    }
    ~BannerRun() {
        run.engine.RemoveSystem(*demo);
        run.engine.services().Provide<engine::AdNetwork>(nullptr);
        demo.reset();
    }

    // The banner's lowest row on the picture, in canvas pixels from the
    // bottom: the first row down from the top that is no longer mostly blue.
    float BannerBottom() {
        run.renderer.PixelAt(0, 0);  // drawn now
        int y = 1919;
        for (; y >= 0; --y) {
            int blue = 0;
            for (int x = 0; x < 1080; x += 4) {
                blue += Blue(run.renderer.PixelAt(x, y)) ? 1 : 0;
            }
            if (blue < 1080 / 4 / 2) {
                break;
            }
        }
        return static_cast<float>(y + 1);
    }
};

// The nearest control under the banner: the highest top edge of the touch
// boxes of every button and pointer area shown, each grown to `atLeast`.
struct Nearest {
    float top = -1;
    std::string path;
};

Nearest NearestControl(engine::Scene& scene, float atLeast) {
    Nearest nearest;
    for (const auto& object : scene.objects()) {
        const engine::GameObject& o = *object;
        if (!o.activeInHierarchy() || UnderAnAd(o)) {
            continue;
        }
        float centreY = 0, height = 0;
        if (const auto* button = o.GetComponent<engine::Button>();
            button != nullptr && button->enabled()) {
            const engine::Rect r = o.GetComponent<engine::UIRect>()->CanvasRect();
            centreY = r.y + r.height / 2;
            height = r.height;
        } else if (const auto* area = o.GetComponent<engine::PointerArea>()) {
            const engine::Bounds2D b = area->bounds();
            // World units to canvas pixels: 100 a unit, the origin at the middle.
            centreY = (b.min.y + b.max.y) / 2 * 100 + 960;
            height = (b.max.y - b.min.y) * 100;
        } else {
            continue;
        }
        const float top = centreY + std::max(height, atLeast) / 2;
        if (top > nearest.top) {
            nearest = {top, PathOf(o)};
        }
    }
    return nearest;
}

TEST(BannerClearanceTest, TheSalonsControlsStandSixtyPixelsClearOfTheBanner) {
    BannerRun b;
    b.run.EnterSalon();
    b.run.stepper.Step(5);
    engine::GameObject* banner = b.run.scene().FindObject("DemoBanner");
    ASSERT_NE(banner, nullptr);
    ASSERT_TRUE(banner->activeInHierarchy());
    b.run.Keep("banner-clearance.png");

    // The banner as it draws: the smart banner's 150 pixels at the top.
    const float bannerBottom = b.BannerBottom();
    EXPECT_NEAR(bannerBottom, 1920 - 150, 2);
    // With the blush list and its paging arrows up too (its top arrow is the
    // highest control of the side column).
    for (const char* step : {"", "BlushButton"}) {
        SCOPED_TRACE(std::string("after ") + step);
        if (*step != '\0') {
            b.run.Tap(step);
            b.run.stepper.Step(40);
        }
        for (const float atLeast : {0.0f, kFingerBox}) {
            const Nearest nearest = NearestControl(b.run.scene(), atLeast);
            ASSERT_GE(nearest.top, 0);
            EXPECT_GE(bannerBottom - nearest.top, kClearance)
                << nearest.path << " (touch box at least " << atLeast << " square) ends at "
                << nearest.top << ", the banner at " << bannerBottom;
        }
    }
}

}  // namespace
}  // namespace content_test
