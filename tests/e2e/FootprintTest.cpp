// What the real program costs: its peak memory over a visit to every
// category of the salon, and the time to its first drawn frame. The figures
// are printed for quoting; the memory is judged only in a plain build, since
// the sanitizers' memory is not the game's.
#include <cstdio>
#include <sstream>

#include "E2eSupport.h"
#include "support/RunShell.h"

namespace e2e {
namespace {

using testsupport::RunShell;

constexpr double kMaxPeakMegabytes = 150;
constexpr double kMaxWindowStartMegabytes = 170;

struct Visit {
    int page;                   // the table page the category's button stands on
    const char* category;       // its button
    const char* pick;           // the colour or item picked, or null
    const char* tool;           // the tool painted with, or null
    const char* region;         // the face region painted
    std::vector<Point> stroke;  // world offsets from the region's centre
    const char* layer;          // the paint layer that shows the stroke
};

const std::vector<Point> kAcrossTheEyes{
    {-1.3f, 0.05f}, {-0.4f, 0.05f}, {0.4f, 0.05f}, {1.3f, 0.05f}};
const std::vector<Point> kAcrossTheLips{{-0.5f, 0}, {0.5f, 0}, {0.5f, 0.15f}, {-0.5f, -0.15f}};

// All fifteen categories, page by page.
const std::vector<Visit> kVisits{
    {0,
     "SkintoneButton",
     "Skintone3Button",
     "MovingBrush",
     "SkintoneCollider",
     {{-1, 1}, {1, 1}, {1, 0}, {-1, 0}},
     "Skintone3Layer"},
    {0, "EyebrowsButton", "Eyebrows2Button", nullptr, nullptr, {}, nullptr},
    {1,
     "BlushButton",
     "Blush5Button",
     "MovingBrush",
     "BlushCollider",
     {{-1.1f, 0}, {1.1f, 0}},
     "Blush5Layer"},
    {1, "IrisButton", "Iris2Button", nullptr, nullptr, {}, nullptr},
    {2, "EyelashesButton", "Eyelashes1Button", "MovingBrush", "EyelashesCollider", kAcrossTheEyes,
     "Eyelashes1Layer"},
    {2, "FardButton", "Fards3Button", "MovingBrush", "FardsCollider", kAcrossTheEyes,
     "Fards3Layer"},
    {3, "EyelinerButton", "EyelinerPage1/Eyeliner7Button", "MovingBrush", "EyelinerCollider",
     kAcrossTheEyes, "Eyeliner7Layer"},
    {3, "GlitterButton", "EyelinersGlitterController/Eyeliner2Button", "MovingBrush",
     "EyelinerCollider", kAcrossTheEyes, "Glitter2Layer"},
    {4, "LipstickButton", "Lipstick2Button", "MovingLipstick", "LipstickCollider", kAcrossTheLips,
     "Lipstick2Layer"},
    // The gloss has no colours: its button arms the brush.
    {4, "GlossButton", nullptr, "MovingBrush", "GlossCollider", kAcrossTheLips,
     "GlossCollider/Gloss"},
    {5, "HairButton", "Hair3Button", nullptr, nullptr, {}, nullptr},
    {5, "CrownsButton", "Crowns1Button", nullptr, nullptr, {}, nullptr},
    {6, "EarringsButton", "Earrings4Button", nullptr, nullptr, {}, nullptr},
    {6, "StikersButton", "Stickers2Button", nullptr, nullptr, {}, nullptr},
    {7, "StonesButton", "Stones1Button", nullptr, nullptr, {}, nullptr},
};

// What the items put on the girl, by the sprite object they change.
const std::pair<const char*, const char*> kItems[] = {
    {"GirlPosition/Eyebrows", "Eyebrows2"}, {"GirlPosition/Iris", "Iris2"},
    {"GirlPosition/Hair", "Hair3"},         {"GirlPosition/Crowns", "Crowns1"},
    {"GirlPosition/Earrings", "Earrings4"}, {"GirlPosition/Tatoo", "Stickers2"},
};

std::string VisitEveryCategory(const Json& layout) {
    std::ostringstream s;
    s << kEnterSalon;
    int page = 0;
    for (const Visit& v : kVisits) {
        for (; page < v.page; ++page) {
            s << "swipe forward\nwait 0.7\n";
        }
        s << "tap " << v.category << "\nwait 0.5\n";
        if (v.pick != nullptr) {
            s << "tap " << v.pick << "\nwait 0.5\n";
        }
        if (v.tool != nullptr) {
            const Point centre = Position(layout, v.region);
            for (const Point offset : v.stroke) {
                const Point at = CanvasOfWorld({centre.x + offset.x, centre.y + offset.y});
                s << "drag " << v.tool << " " << std::lround(at.x) << " " << std::lround(at.y)
                  << " 0.5\n";
            }
            s << "wait 0.3\n";
        }
    }
    // On to the finish page, drawn once whole.
    s << "swipe forward\nwait 1.5\nscreenshot finish.png\ndump final.json\n";
    return s.str();
}

TEST(FootprintTest, AVisitToEveryCategoryAndTheFinishPageStaysUnder150Megabytes) {
    TempFolder dir;
    const Json layout = LearnSalonLayout(dir);
    ASSERT_FALSE(layout.is_discarded());
    dir.Write("visit.script", VisitEveryCategory(layout));

    const Finished run = RunGame(dir.path(), "visit",
                                 {"--headless", "--data-dir", "data", "--pictures-dir", "pictures",
                                  "--log", "game.log", "--script", "visit.script"});
    ASSERT_EQ(run.status, 0) << Describe(run);
    const double megabytes = run.maxRssKb / 1024.0;
    std::printf("Peak memory of a visit to every category: %.1f MB (%ld kB), wall time %.2f s%s\n",
                megabytes, run.maxRssKb, run.seconds,
                kSanitized ? " (sanitized build: not judged)" : "");
    ::testing::Test::RecordProperty("peak_rss_kb", std::to_string(run.maxRssKb));

    // The visit did what it says, or its figure would mean nothing.
    const Json state = ReadJson(dir / "final.json");
    ASSERT_FALSE(state.is_discarded());
    for (const Visit& v : kVisits) {
        if (v.layer != nullptr) {
            EXPECT_GT(Property(state, v.layer, "", "VisibleTexels"), 100) << v.layer;
        }
    }
    for (const auto& [object, sprite] : kItems) {
        const Json* o = FindObject(state, object);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ((*o)["sprite"], sprite) << object;
    }
    EXPECT_TRUE(HasClass(state, "MovingStones")) << "a sparkle was placed";
    EXPECT_EQ(Property(state, "SwipeAnimator", "SwipeTableElements", "Page"), 7);
    EXPECT_EQ(Position(state, "FinishAnimator").y, 0.0f) << "the finish page is up";
    const Picture finish = ReadPicture(dir / "finish.png");
    EXPECT_EQ(finish.width(), 1080);

    if (kSanitized) {
        GTEST_SKIP() << "the sanitizers' memory is not the game's";
    }
    EXPECT_LT(megabytes, kMaxPeakMegabytes);
}

// The window (under Xvfb, Mesa's software OpenGL) from its start to the start
// screen, the consent given before: the peak of the largest of its processes,
// the game (the X server is smaller).
TEST(FootprintTest, TheWindowsStartScreenStaysUnder170Megabytes) {
    if (RunShell("command -v xvfb-run").status != 0) {
        GTEST_SKIP() << "xvfb-run is not installed";
    }
    TempFolder dir;
    fs::create_directories(dir / "data");
    dir.Write("data/settings.toml", "[ints]\nPrivacy = 1\n");
    // About five seconds: the intro, the loading bar, the start screen.
    Child game({"xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", SALON_BINARY, "--data-dir",
                "data", "--pictures-dir", "pictures", "--log", "game.log", "--frames", "300"},
               dir.path(), "window",
               // LeakSanitizer reports leaks inside the X libraries.
               {{"SDL_AUDIODRIVER", "dummy"}, {"ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1"}});
    ASSERT_TRUE(game.started());
    const Finished run = game.Wait(Patience(90));
    ASSERT_EQ(run.status, 0) << Describe(run);
    ASSERT_TRUE(Contains(ReadText(dir / "game.log"), "Window 540 x 960")) << run.output;
    const double megabytes = run.maxRssKb / 1024.0;
    std::printf("Peak memory of the window's start screen: %.1f MB (%ld kB)%s\n", megabytes,
                run.maxRssKb, kSanitized ? " (sanitized build: not judged)" : "");
    ::testing::Test::RecordProperty("window_peak_rss_kb", std::to_string(run.maxRssKb));
    if (kSanitized) {
        GTEST_SKIP() << "the sanitizers' memory is not the game's";
    }
    EXPECT_LT(megabytes, kMaxWindowStartMegabytes);
}

// The time to the first frame is measured and printed, never judged here: a
// loaded machine would fail a good game (bench/ is where times are compared).
TEST(FootprintTest, TheFirstFrameIsDrawnAndItsTimePrinted) {
    TempFolder dir;
    const Finished run =
        RunGame(dir.path(), "first", {"--headless", "--frames", "1", "--screenshot", "first.png"});
    ASSERT_EQ(run.status, 0) << Describe(run);
    std::printf("First frame drawn and written after %.3f s, peak memory %.1f MB%s\n", run.seconds,
                run.maxRssKb / 1024.0, kSanitized ? " (sanitized build)" : "");
    ::testing::Test::RecordProperty("first_frame_ms",
                                    std::to_string(std::lround(run.seconds * 1000)));
    const Picture first = ReadPicture(dir / "first.png");
    EXPECT_EQ(first.width(), 1080);
    EXPECT_EQ(first.height(), 1920);
}

}  // namespace
}  // namespace e2e
