// What a screen costs when little or nothing happens on it: the salon's
// background covers the canvas (so nothing is cleared under it), and a
// screen nobody touches comes to rest and draws the same picture frame
// after frame until the next touch.
#include <string>

#include "GameSceneTest.h"
#include "art/Art.h"
#include "content/GameSceneParts.h"
#include "platform/ui/DrawList.h"

namespace content_test {
namespace {

// Where two frames' items first differ ("" when they do not).
std::string FirstDifference(const std::vector<engine::DrawItem>& a,
                            const std::vector<engine::DrawItem>& b) {
    if (a.size() != b.size()) {
        const engine::Rect& d = b.back().dest;
        return std::to_string(a.size()) + " items, then " + std::to_string(b.size()) +
               ", the last at " + std::to_string(d.x) + ", " + std::to_string(d.y) + " (" +
               std::to_string(d.width) + " x " + std::to_string(d.height) + ") " + b.back().text;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!(a[i] == b[i])) {
            const engine::Rect& d = b[i].dest;
            return "item " + std::to_string(i) + " at " + std::to_string(d.x) + ", " +
                   std::to_string(d.y) + " (" + std::to_string(d.width) + " x " +
                   std::to_string(d.height) + ", turned " + std::to_string(b[i].rotation) + ") " +
                   b[i].text;
        }
    }
    return {};
}

// The background as the game builds it, through the game's camera, at a
// phone's, the canvas's and a large tablet's size: the builder's rounding
// (a picture as wide as the canvas comes out a hair narrower) still covers.
TEST(StillScreenTest, TheBackgroundCoversTheCanvasAtEveryScreenSize) {
    for (const int width : {540, 1080, 2160}) {
        engine::Engine engine;
        engine.screen() = engine::Screen::Letterboxed(width, width * 16 / 9);
        engine.RegisterScene(0, "Background", [](engine::Scene& scene) {
            const auto assets = content::DefaultAssetsFolder();
            content::Art art(scene.engine().log(), assets / "art",
                             scene.engine().screen().canvasScale());
            content::GameSceneBuild b(scene, art, assets);
            content::BuildCameraAndBackground(b);
        });
        engine.LoadScene(0);
        engine::DrawListBuilder builder;
        engine::DrawList list;
        builder.Build(*engine.scene(), engine.screen(), list);
        ASSERT_FALSE(list.items.empty()) << width;
        const engine::DrawItem& first = list.items.front();
        ASSERT_NE(first.texture, nullptr) << width;
        EXPECT_TRUE(engine::CoversCanvas(first, list.screen.canvas))
            << width << ": " << first.dest.x << ", " << first.dest.y << ", " << first.dest.width
            << " x " << first.dest.height;
        engine.UnloadScene();
    }
}

// A rect short of the canvas by the list's rounding covers it; one short by
// a pixel, or turned, does not.
TEST(StillScreenTest, ACoverAllowsTheListsRoundingOnly) {
    const engine::Rect canvas{0, 0, 1080, 1920};
    struct Case {
        engine::Rect dest;
        float rotation;
        bool covers;
    } cases[] = {
        {{6.1e-05f, 6.1e-05f, 1079.99988f, 1919.99988f}, 0, true},
        {{-10, -10, 1100, 1940}, 0, true},
        {{0, 0, 1079, 1920}, 0, false},
        {{0, 1, 1080, 1920}, 0, false},
        {{0, 0, 1080, 1920}, 1, false},
    };
    for (const Case& c : cases) {
        engine::DrawItem item;
        item.dest = c.dest;
        item.rotation = c.rotation;
        EXPECT_EQ(engine::CoversCanvas(item, canvas), c.covers)
            << c.dest.x << ", " << c.dest.y << ", " << c.dest.width << " x " << c.dest.height;
    }
}

// With a rest time of one second: on the start screen, in the salon and on
// the finish page, a second after the last touch two frames draw the same
// list; a pointer move wakes the game and its picture moves in that frame.
TEST(StillScreenTest, ScreensComeToRestWithoutInputAndMoveAgainAtTheNextInput) {
    GameSceneRun run({}, 540, 960);
    run.engine.time().SetRestAfter(1.0);
    engine::DrawListBuilder builder;
    const auto drawn = [&] {
        engine::DrawList list;
        builder.Build(run.scene(), run.engine.screen(), list);
        return list.items;
    };
    // `moves`: something on it moves while the game is awake.
    const auto rests = [&](const std::string& screen, bool moves) {
        if (moves) {
            const auto before = drawn();
            run.stepper.Step();
            EXPECT_NE(FirstDifference(before, drawn()), "") << screen << ": nothing moved";
        }
        run.stepper.Step(75);
        EXPECT_TRUE(run.engine.time().resting()) << screen;
        const auto rested = drawn();
        run.stepper.Step(30);
        EXPECT_EQ(FirstDifference(rested, drawn()), "") << screen << ": moved at rest";
        run.input.PointerMove({5, 5});
        run.stepper.Step();
        EXPECT_FALSE(run.engine.time().resting()) << screen;
        if (moves) {
            EXPECT_NE(FirstDifference(rested, drawn()), "") << screen << ": still after the input";
        }
    };
    run.stepper.RunUntil([&] { return !run.Find("LoadingPanel").activeSelf(); }, 200);
    if (run.Find("PrivacyPolicyPanel").activeSelf()) {
        run.Tap("PrivacyAcceptButton");
    }
    rests("start screen", true);
    run.Tap("StartButton");
    run.Tap("SkipButton");
    run.stepper.Step(45);
    rests("salon", true);
    run.Tap("FotoButton");
    run.stepper.Step(300);  // the page's arrival and its buttons' coming, played out
    rests("finish page", false);
}

}  // namespace
}  // namespace content_test
