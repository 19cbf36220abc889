// The photo of the look on the real game scene: as detailed from the small
// default window as from a full-size one, with the salon, the girl and her
// frame and nothing of the game's controls, and taken without the frames
// around it losing their pace.
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/GameSceneTest.h"
#include "navigation/PhotoFeedback.h"

namespace nav_test {
namespace {

using content_test::GameSceneRun;

// A made-up look (a crown and hair, blush brushed on) on the finish page with
// its first frame: the state a photo is taken in.
void DressUpAndFinish(GameSceneRun& run) {
    run.EnterSalon();
    run.Tap("CrownsButton");
    run.Tap("Crowns1Button");
    run.Tap("HairButton");
    run.Tap("Hair3Button");
    run.Tap("BlushButton");
    run.Tap("Blush2Button");
    const engine::Screen& screen = run.engine.screen();
    ASSERT_TRUE(
        run.input.Drag(run.Find("MovingBrush"), screen.CanvasToScreen({400, 1920 - 860}), 30));
    run.stepper.Step(40);
    run.Tap("FotoButton");
    run.stepper.Step(60);
    run.Tap("FramesButton");
    run.stepper.Step(60);
}

// Taps the camera and steps until the photo's outcome has reached the game.
const engine::headless::MemoryPictureGallery::Picture& TakeThePhoto(GameSceneRun& run) {
    auto& feedback = run.Get<game::PhotoFeedback>("PhotoFeedback");
    run.Tap("TakeScreenshotButton");
    EXPECT_TRUE(run.stepper.RunUntil([&] { return feedback.showing(); }, 600));
    EXPECT_EQ(run.gallery.pictures().size(), 1u);
    return run.gallery.pictures().back();
}

struct Difference {
    int maxChannel = 0;
    long pixels = 0;  // pixels with any channel off by more than 1
};
Difference Compare(const engine::PixelBuffer& a, const engine::PixelBuffer& b) {
    Difference d;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
        int worst = 0;
        for (std::size_t c = 0; c < 4; ++c) {
            worst = std::max(worst, std::abs(a.rgba[i + c] - b.rgba[i + c]));
        }
        d.maxChannel = std::max(d.maxChannel, worst);
        d.pixels += worst > 1;
    }
    return d;
}

TEST(PhotoOfTheLookTest, TheDefaultWindowsPhotoEqualsTheFullSizeWindows) {
    GameSceneRun small({}, 540, 960);
    GameSceneRun full({}, 1080, 1920);
    DressUpAndFinish(small);
    DressUpAndFinish(full);
    const engine::PixelBuffer& fromSmall = TakeThePhoto(small).pixels;
    const engine::PixelBuffer& fromFull = TakeThePhoto(full).pixels;
    ASSERT_EQ(fromSmall.width, 1080);
    ASSERT_EQ(fromSmall.height, 1920);
    ASSERT_EQ(fromFull.width, 1080);
    ASSERT_EQ(fromFull.height, 1920);
    const Difference d = Compare(fromSmall, fromFull);
    std::printf(
        "photo at 540 x 960 against 1080 x 1920: largest channel difference %d, %ld "
        "pixels off by more than 1\n",
        d.maxChannel, d.pixels);
    EXPECT_EQ(d.pixels, 0) << "within 1 level per channel everywhere";
}

// The game's controls, by where they are seen: in the salon and on the
// finish page. Each must show on the screen there, and nothing of it in the
// photo.
struct ControlsOn {
    const char* where;
    std::vector<const char*> controls;
};

// Whether two pixels differ by more than a blend's rounding.
bool Differ(engine::Color32 a, engine::Color32 b) {
    return std::abs(a.r - b.r) > 1 || std::abs(a.g - b.g) > 1 || std::abs(a.b - b.b) > 1;
}

// The box of the pixels where two pictures differ; empty when they do not.
engine::RectInt DifferingBox(const engine::Texture& a, const engine::Texture& b) {
    int x0 = a.width(), y0 = a.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (Differ(a.GetPixel32(x, y), b.GetPixel32(x, y))) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
    }
    return x1 < x0 ? engine::RectInt{} : engine::RectInt{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

TEST(PhotoOfTheLookTest, NoPixelOfAControlsBoxDiffersFromTheSalonDrawnWithoutIt) {
    const std::vector<ControlsOn> places{
        {"salon",
         {"MenuAnimation", "HomeButton", "BackMenuButtonsAnimation", "MovingBrush",
          "MovingLipstick", "Table", "SwipeAnimator", "PageBackwardButton", "PageForwardButton",
          "SideCategoryButtons"}},
        {"finish page",
         {"MenuAnimation", "HomeButton", "MovingBrush", "MovingLipstick", "Table", "SwipeAnimator",
          "FinishAnimator"}},
    };
    GameSceneRun run;
    run.EnterSalon();
    run.Tap("BlushButton");  // the pick list comes in
    run.stepper.Step(30);
    for (const ControlsOn& place : places) {
        SCOPED_TRACE(place.where);
        if (std::string(place.where) == "finish page") {
            run.Tap("FotoButton");
            run.stepper.Step(90);
        }
        const auto screen = [&run] {
            run.renderer.Render(run.scene());
            return run.renderer.CaptureFrame();
        };
        const std::shared_ptr<engine::Texture> withAll = screen();
        const std::shared_ptr<engine::Texture> photo = run.renderer.CapturePhoto();
        ASSERT_NE(photo, nullptr);
        std::vector<engine::RectInt> boxes;
        for (const char* name : place.controls) {
            engine::GameObject& control = run.Find(name);
            control.SetActive(false);
            const engine::RectInt box = DifferingBox(*withAll, *screen());
            control.SetActive(true);
            EXPECT_FALSE(box.empty()) << name << " shows on the screen";
            boxes.push_back(box);
        }
        for (const char* name : place.controls) {
            run.Find(name).SetActive(false);
        }
        const std::shared_ptr<engine::Texture> without = screen();
        for (const char* name : place.controls) {
            run.Find(name).SetActive(true);
        }
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const engine::RectInt& box = boxes[i];
            long off = 0;
            for (int y = box.y; y < box.y + box.h; ++y) {
                for (int x = box.x; x < box.x + box.w; ++x) {
                    off += Differ(photo->GetPixel32(x, y), without->GetPixel32(x, y));
                }
            }
            EXPECT_EQ(off, 0) << place.controls[i] << "'s box " << box.x << ", " << box.y << ", "
                              << box.w << " x " << box.h;
        }
    }
}

// Main-thread time of the calling thread, in milliseconds.
double ThreadMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

TEST(PhotoOfTheLookTest, FramesAroundAPhotoKeepTheirPaceAndThePhotoIsTheMainThreadsDraw) {
    // The default window, drawn every frame as a window is; the photo on its
    // own thread. Its twin develops the photo at once, on the main thread.
    engine::headless::HeadlessRenderer::Options threaded = GameSceneRun::LazyRenderer(540, 960);
    threaded.renderEveryFrame = true;
    threaded.photos = engine::sdlrender::PhotoWorker::Mode::OwnThread;
    GameSceneRun run(threaded);
    GameSceneRun twin({}, 540, 960);
    DressUpAndFinish(run);
    DressUpAndFinish(twin);

    auto& feedback = run.Get<game::PhotoFeedback>("PhotoFeedback");
    std::vector<double> work, wall;
    const auto frame = [&] {
        const auto start = std::chrono::steady_clock::now();
        const double cpu = ThreadMilliseconds();
        run.stepper.Step();
        work.push_back(ThreadMilliseconds() - cpu);
        wall.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    };
    run.Tap("TakeScreenshotButton");
    int waited = 0;
    while (!feedback.showing() && waited < 600) {
        frame();
        ++waited;
    }
    ASSERT_TRUE(feedback.showing());
    for (int i = 0; i < 60; ++i) {  // the flash and the flight
        frame();
    }
    const double longestWork = *std::max_element(work.begin(), work.end());
    const double longestWall = *std::max_element(wall.begin(), wall.end());
    std::vector<double> sorted = work;
    std::sort(sorted.begin(), sorted.end());
    std::printf(
        "%zu frames around the photo (outcome after %d): main-thread time median %.2f "
        "ms, longest %.2f ms; longest frame on the clock %.2f ms\n",
        work.size(), waited, sorted[sorted.size() / 2], longestWork, longestWall);
    EXPECT_LE(longestWork, 25.0) << "no frame takes more than 25 ms of the main thread";
    // The photo's own work (a tenth of a second and more) never waits in a
    // frame, whatever else the machine is doing.
    EXPECT_LT(longestWall, 100.0);

    const auto& photo = run.gallery.pictures().at(0).pixels;
    const auto& reference = TakeThePhoto(twin).pixels;
    EXPECT_EQ(photo.rgba, reference.rgba) << "the same picture as drawn on the main thread";
}

}  // namespace
}  // namespace nav_test
