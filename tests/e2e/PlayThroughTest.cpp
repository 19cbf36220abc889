// A first game, played headless by the real program from a script: consent,
// play, the intro skipped, blush colour 5 brushed onto both cheeks, every
// page swiped through to the finish page, a photo taken into the pictures
// folder, home to the start screen and play again.
#include <sstream>

#include "E2eSupport.h"

namespace e2e {
namespace {

// Blush colour 5 of the palette.
const Rgb kBlush5 = RgbOf(0xff7f6a);

// Rounds both coordinates to whole canvas points, so (540.4, 869.6) becomes "540 870", the "X Y"
// form that the script's drag steps take after the object name. The failure messages use it too.
std::string At(Point p) {
    std::ostringstream s;
    s << std::lround(p.x) << " " << std::lround(p.y);
    return s.str();
}

// Mean per-channel difference of two pictures over a square of side 2r + 1.
double MeanChange(const Picture& a, const Picture& b, Point centre, int r) {
    // The square has (2r + 1) x (2r + 1) points: r = 10 averages 441 of them. r must not be
    // negative, or n stays 0 and the mean is no number.
    double sum = 0;
    int n = 0;
    for (int dy = -r; dy <= r; ++dy) {
        for (int dx = -r; dx <= r; ++dx) {
            const Point p{centre.x + dx, centre.y + dy};
            const Rgb x = a.At(p), y = b.At(p);
            // One point counts as the mean of its three channel differences: 3, 6 and 0 give 3.
            // Taking absolute values keeps a brighter red from cancelling a darker green.
            sum += (std::abs(x.r - y.r) + std::abs(x.g - y.g) + std::abs(x.b - y.b)) / 3.0;
            ++n;
        }
    }
    return sum / n;
}

// Plays the whole game in one run and only then judges it: the script leaves a dump or a
// screenshot at each stage, and the blocks below read those files back in the order they were
// written. A new check usually needs its own dump step at the right moment, because nothing can be
// asked of the game after it has ended.
TEST(PlayThroughTest, AFirstGameFromConsentToThePhotoAndBackToTheStartScreen) {
    TempFolder dir;
    // Where the cheeks are: either side of the blush region's centre.
    const Json layout = LearnSalonLayout(dir);
    // Without a readable layout there are no cheek positions to aim the strokes at, so the test
    // stops here.
    ASSERT_FALSE(layout.is_discarded());
    const Point blush = Position(layout, "BlushCollider");
    // The offsets are in world units, added before the conversion to canvas points: 1.1 to each
    // side of the region's centre.
    const Point leftCheek = CanvasOfWorld({blush.x - 1.1f, blush.y});
    const Point rightCheek = CanvasOfWorld({blush.x + 1.1f, blush.y});
    // A control point outside both strokes: the pictures must agree here while the cheeks change.
    const Point forehead = CanvasOfWorld({blush.x, blush.y + 2.3f});

    // Each line of the script is one step. The number of line ends is later compared with the
    // number of steps the game reports, so keep one step to a line.
    std::ostringstream script;
    // The first dump comes before the accept button is tapped, so it still shows the privacy
    // panel. The pauses after the taps give the panels time to change before the next dump.
    script << "wait 6\n"
           << "dump consent.json\n"
           << "tap PrivacyAcceptButton\n"
           << "wait 0.5\n"
           << "tap StartButton\n"
           << "wait 0.5\n"
           << "dump intro.json\n"
           << "tap SkipButton\n"
           << "wait 2\n"
           << "dump salon.json\n"
           // The blush button stands on the second page.
           << "swipe forward\n"
           << "wait 1\n"
           << "dump page1.json\n"
           << "tap BlushButton\n"
           << "wait 1\n"
           << "tap Blush5Button\n"
           << "wait 0.5\n"
           << "screenshot before.png\n"
           // From its rest place onto the left cheek, then across both.
           << "drag MovingBrush " << At(leftCheek) << " 1\n"
           << "wait 0.3\n"
           << "drag MovingBrush " << At(rightCheek) << " 1\n"
           << "wait 1.5\n"
           << "screenshot after.png\n"
           << "dump painted.json\n";
    // Page 1 was dumped before the blush was chosen, so this loop covers pages 2 to 7. The file
    // names it makes are the ones the navigator check below reads.
    for (int page = 2; page <= 7; ++page) {
        script << "swipe forward\n"
               << "wait 0.7\n"
               << "dump page" << page << ".json\n";
    }
    // The eighth swipe, after one to page 1 and six in the loop, leads to the finish page. The
    // photo must be taken before the home button, which leaves that page and cleans the face.
    script << "swipe forward\n"
           << "wait 1.5\n"
           << "dump finish.json\n"
           << "tap TakeScreenshotButton\n"
           << "wait 2\n"
           << "dump photo.json\n"
           << "tap HomeButton\n"
           << "wait 1.5\n"
           << "dump home.json\n"
           << "tap StartButton\n"
           << "wait 1.5\n"
           << "dump again.json\n"
           << "swipe forward\n"
           << "wait 1\n"
           << "dump swiped.json\n";
    const std::string tour = script.str();
    dir.Write("tour.script", tour);

    // The paths are relative to the run's folder, so the log, the stored settings, the dumps and
    // the pictures all end up in the temporary folder, where the checks look for them.
    const Finished run = RunGame(dir.path(), "tour",
                                 {"--headless", "--data-dir", "data", "--pictures-dir", "pictures",
                                  "--log", "game.log", "--script", "tour.script"});
    // A failed run may have left only some of the files, so nothing below is read unless the exit
    // status is 0.
    ASSERT_EQ(run.status, 0) << Describe(run);
    const std::string log = ReadText(dir / "game.log");
    // Counts the line ends: 24 steps before the loop, 6 x 3 in it and 15 after it make 57. The log
    // must report the same number, which shows that no step was left out.
    const auto steps = std::count(tour.begin(), tour.end(), '\n');
    EXPECT_TRUE(Contains(log, "Script tour.script: " + std::to_string(steps) + " steps played"))
        << log;

    {
        SCOPED_TRACE("the first start: the privacy panel over the start screen");
        const Json state = ReadJson(dir / "consent.json");
        // An ASSERT that fails in any of these blocks leaves the whole test, so the later stages
        // are not judged either.
        ASSERT_FALSE(state.is_discarded());
        EXPECT_EQ(state["scene"], "Game");
        EXPECT_FALSE(Active(state, "LoadingPanel"));
        EXPECT_TRUE(Active(state, "PrivacyPolicyPanel"));
        EXPECT_TRUE(Active(state, "StartPanel/StartButton"));
        EXPECT_FALSE(Active(state, "GameSection"));
        EXPECT_EQ(Property(state, "SwipeAnimator", "SwipeTableElements", "GameStarted"), false);
        // Accepting stored the consent for the next runs.
        EXPECT_TRUE(Contains(ReadText(dir / "data" / "settings.toml"), "Privacy = 1"));
    }
    {
        SCOPED_TRACE("play: the intro video");
        const Json state = ReadJson(dir / "intro.json");
        ASSERT_FALSE(state.is_discarded());
        EXPECT_FALSE(Active(state, "PrivacyPolicyPanel"));
        EXPECT_TRUE(Active(state, "VideoPlayer"));
        EXPECT_TRUE(Lists(state["sounds"], "play"));
        EXPECT_TRUE(Lists(state["sounds"], "video"));
    }
    {
        SCOPED_TRACE("skipped: the salon on its first page");
        const Json state = ReadJson(dir / "salon.json");
        ASSERT_FALSE(state.is_discarded());
        EXPECT_FALSE(Active(state, "VideoPlayer"));
        EXPECT_FALSE(Active(state, "StartPanel"));
        EXPECT_TRUE(Active(state, "GameSection"));
        EXPECT_EQ(Property(state, "SwipeAnimator", "SwipeTableElements", "GameStarted"), true);
        EXPECT_EQ(Property(state, "SwipeAnimator", "SwipeTableElements", "Page"), 0);
        // The girl stands at the x of the blush region's centre, as learned from the layout. The
        // tolerance of a thousandth allows for float rounding.
        EXPECT_NEAR(Position(state, "GirlPosition").x, blush.x, 1e-3) << "the girl stepped left";
    }

    // The navigator along the way: a page further with every swipe.
    for (int page = 1; page <= 7; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        const Json state = ReadJson(dir / ("page" + std::to_string(page) + ".json"));
        ASSERT_FALSE(state.is_discarded());
        EXPECT_EQ(Property(state, "SwipeAnimator", "SwipeTableElements", "Page"), page);
        // An exact comparison, so the slide must be over when the dump is taken: page 3 has to
        // rest at -3240, and a table still moving after the 0.7 s wait would fail.
        EXPECT_EQ(Position(state, "SwipeAnimator").x, -1080.0f * page) << "the slide came to rest";
        EXPECT_TRUE(Lists(state["sounds"], "swipe"));
    }

    {
        SCOPED_TRACE("blush 5 on the cheeks");
        const Json state = ReadJson(dir / "painted.json");
        ASSERT_FALSE(state.is_discarded());
        EXPECT_EQ(Property(state, "Blush5Button", "BlushNumber", "UsedThisBlush"), true);
        const auto layers = PaintedLayers(state);
        // Keeps the loop below from passing on an empty or short list of layers.
        ASSERT_GT(layers.size(), 100u) << "every colour of every category has its layer";
        for (const auto& [path, texels] : layers) {
            // Only layers whose path ends in this name may hold paint, and they need more than
            // 2000 texels of it. A single texel on another colour's layer is a failure.
            if (path.ends_with("/Blush5Layer")) {
                EXPECT_GT(texels, 2000) << path;
            } else {
                EXPECT_EQ(texels, 0) << path;
            }
        }

        // Taken after blush 5 was picked but before the first stroke, so the open colour list is
        // in both pictures and the strokes are the main difference.
        const Picture before = ReadPicture(dir / "before.png");
        const Picture after = ReadPicture(dir / "after.png");
        // At this size a canvas point is also a pixel of the picture, so the cheek points need no
        // scaling.
        ASSERT_EQ(before.width(), 1080);
        ASSERT_EQ(before.height(), 1920);
        ASSERT_EQ(after.width(), 1080);
        for (const Point cheek : {leftCheek, rightCheek}) {
            const double was = before.MeanDistance(cheek, 10, kBlush5);
            const double is = after.MeanDistance(cheek, 10, kBlush5);
            // Two limits hold together: the cheek must come at least 25 closer to the blush colour
            // and end below 50. From 60 it has to fall under 35; from 90 the second limit decides,
            // as 65 would still be too far.
            EXPECT_LT(is, was - 25) << "the cheek at " << At(cheek) << " went from "
                                    << before.At(cheek) << " to " << after.At(cheek);
            EXPECT_LT(is, 50) << "blush 5 shows on the cheek at " << At(cheek);
        }
        // The mean may differ by a little under 2 per channel, which leaves room for small drawing
        // differences but not for a stroke.
        EXPECT_LT(MeanChange(before, after, forehead, 10), 2.0) << "the forehead is untouched";
    }

    {
        SCOPED_TRACE("the finish page");
        const Json state = ReadJson(dir / "finish.json");
        ASSERT_FALSE(state.is_discarded());
        // The finish page has no number of its own: Page stays at 7 after the eighth swipe, while
        // the table moves on to 8 x -1080 = -8640.
        EXPECT_EQ(Property(state, "SwipeAnimator", "SwipeTableElements", "Page"), 7);
        EXPECT_EQ(Property(state, "SwipeAnimator", "SwipeTableElements", "_switchPage"), false)
            << "no more swiping until the back button";
        EXPECT_EQ(Position(state, "SwipeAnimator").x, -8640.0f);
        EXPECT_EQ(Position(state, "FinishAnimator").y, 0.0f) << "its buttons came up";
        EXPECT_EQ(Position(state, "GirlPosition").x, 0.0f) << "the girl stepped back to the middle";
        EXPECT_TRUE(Lists(state["sounds"], "perfect"));
        EXPECT_TRUE(Lists(state["sounds"], "chimes"));
    }

    {
        SCOPED_TRACE("the photo");
        std::vector<fs::path> photos;
        for (const auto& entry : fs::directory_iterator(dir / "pictures")) {
            photos.push_back(entry.path());
        }
        // Must hold before photos[0] is used, and also shows that one tap stored one picture.
        ASSERT_EQ(photos.size(), 1u);
        EXPECT_EQ(photos[0].extension(), ".png");
        // The log gives the absolute path, although the folder was passed as the relative
        // "pictures".
        EXPECT_TRUE(Contains(log, "Picture has been saved at: " + fs::absolute(photos[0]).string()))
            << log;
        const Picture photo = ReadPicture(photos[0]);
        ASSERT_EQ(photo.width(), 1080);
        ASSERT_EQ(photo.height(), 1920);
        EXPECT_TRUE(std::find(photo.texts.begin(), photo.texts.end(),
                              engine::PngText{"Title", "Name"}) != photo.texts.end());
        // The made-up girl, in the middle of the picture now.
        const Picture before = ReadPicture(dir / "before.png");
        // The girl has moved from blush.x to 0, so her cheeks lie -blush.x world units further
        // along, turned into pixels here. Their height stays the same.
        const float shift = -blush.x * kPixelsPerUnit;
        for (const Point cheek : {leftCheek, rightCheek}) {
            const Point there{cheek.x + shift, cheek.y};
            // Compares the shifted cheek in the photo with the unpainted cheek at its old place,
            // since the two pictures show her at different x positions.
            EXPECT_LT(photo.MeanDistance(there, 10, kBlush5),
                      before.MeanDistance(cheek, 10, kBlush5) - 25)
                << "blush on the photo's cheek at " << At(there);
        }
        const Json state = ReadJson(dir / "photo.json");
        ASSERT_FALSE(state.is_discarded());
        EXPECT_TRUE(Lists(state["sounds"], "foto"));
        EXPECT_EQ(Position(state, "FinishAnimator").y, 0.0f) << "its buttons are back";
    }

    {
        SCOPED_TRACE("home: the start screen, the face clean");
        const Json state = ReadJson(dir / "home.json");
        ASSERT_FALSE(state.is_discarded());
        EXPECT_TRUE(Active(state, "StartPanel"));
        EXPECT_TRUE(Active(state, "StartPanel/StartButton"));
        EXPECT_TRUE(Active(state, "StartBackground"));
        EXPECT_EQ(Property(state, "SwipeAnimator", "SwipeTableElements", "GameStarted"), false);
        EXPECT_EQ(Property(state, "SwipeAnimator", "SwipeTableElements", "Page"), 0);
        EXPECT_EQ(Position(state, "SwipeAnimator").x, 0.0f);
        // The same layer held more than 2000 texels in the painted dump, so a 0 here means that
        // going home wiped it.
        EXPECT_EQ(Property(state, "Blush5Layer", "ChangingBlushColors", "VisibleTexels"), 0);
        EXPECT_TRUE(Lists(state["sounds"], "remove"));
    }

    {
        SCOPED_TRACE("play again: the salon at once, without the intro");
        const Json state = ReadJson(dir / "again.json");
        ASSERT_FALSE(state.is_discarded());
        EXPECT_FALSE(Active(state, "StartPanel"));
        EXPECT_FALSE(Active(state, "VideoPlayer"));
        EXPECT_FALSE(Lists(state["sounds"], "video"));
        EXPECT_EQ(Property(state, "SwipeAnimator", "SwipeTableElements", "GameStarted"), true);
        EXPECT_NEAR(Position(state, "GirlPosition").x, blush.x, 1e-3);
        // Wider than the check on the start screen, which looked at the blush 5 layer alone: here
        // no colour of any category may have paint left.
        for (const auto& [path, texels] : PaintedLayers(state)) {
            EXPECT_EQ(texels, 0) << path;
        }
        EXPECT_EQ(Property(state, "Blush5Button", "BlushNumber", "UsedThisBlush"), false);
        // The photo stays where it was stored.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir / "pictures"), fs::directory_iterator()),
                  1);
        // The finish page went away with the salon: its buttons are below
        // the canvas, the menu's are back.
        EXPECT_LT(Position(state, "FinishAnimator/BackButton").y, 0.0f);
        EXPECT_GT(Position(state, "BackMenuButtonsAnimation/RemoveButton").y, 1000.0f);
    }
    {
        SCOPED_TRACE("and the table swipes again");
        const Json state = ReadJson(dir / "swiped.json");
        ASSERT_FALSE(state.is_discarded());
        // Swiping was switched off on the finish page, so this shows that a new game switches it
        // on again and counts from the first page.
        EXPECT_EQ(Property(state, "SwipeAnimator", "SwipeTableElements", "Page"), 1);
        EXPECT_EQ(Position(state, "SwipeAnimator").x, -1080.0f);
    }

    {
        SCOPED_TRACE("the next start: the consent is kept, no privacy panel");
        // Runs in the same folder with the same data directory, so the second start reads the
        // settings the first one stored. It waits the same 6 s, so both starts are judged at the
        // same point.
        dir.Write("next.script", "wait 6\ndump next.json\n");
        const Finished next = RunGame(
            dir.path(), "next", {"--headless", "--data-dir", "data", "--script", "next.script"});
        ASSERT_EQ(next.status, 0) << Describe(next);
        const Json state = ReadJson(dir / "next.json");
        ASSERT_FALSE(state.is_discarded());
        EXPECT_FALSE(Active(state, "LoadingPanel"));
        EXPECT_FALSE(Active(state, "PrivacyPolicyPanel"));
        EXPECT_TRUE(Active(state, "StartPanel/StartButton"));
    }
}

}  // namespace
}  // namespace e2e
