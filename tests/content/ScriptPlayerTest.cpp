// Playing scripts on a small scene: taps by name, path suffix and point,
// names that fail, drags over time, swipes across the table's strip, the back
// key, waits, screenshots and dumps.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <string_view>

#include "ScriptTestScene.h"
#include "navigation/MenuButtons.h"
#include "navigation/SwipeTableElements.h"
#include "navigation/TableButtonsManager.h"
#include "platform/core/Fields.h"
#include "platform/media/PngCodec.h"
#include "platform/ui/Animation.h"
#include "salon/MakeupSalonManager.h"

namespace {

using content::ScriptPlayer;
using script_test::ScriptScene;
using Status = ScriptPlayer::Status;

// Test names from a parameter: its text, with only letters and digits kept.
std::string Label(std::string_view text) {
    std::string out;
    for (const char c : text) {
        const bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        // A run of other characters becomes a single underscore, and none is put at the start:
        // "tap Corner\n\ndrag Nothing 5 5" gives tap_Corner_drag_Nothing_5_5. Text ending in such
        // a character keeps one underscore at its end.
        if (plain || (!out.empty() && out.back() != '_')) {
            out += plain ? c : '_';
        }
    }
    return out;
}

// Builds a path without creating the file. The process id keeps test programs running side by side
// apart; within one process the same name gives the same path, so the tests remove their files
// after reading them.
std::filesystem::path TempPath(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("salon-script-" + std::to_string(::getpid()) + "-" + name);
}

// Positions are canvas pixels counted from the bottom left. The two Eyeliner1Buttons differ by
// parent alone, which lets the tests try ambiguous names and path suffixes.
struct Buttons : ScriptScene {
    engine::Button& ok = AddButton("Panel/OkButton", {540, 1500});
    engine::Button& eyeliner = AddButton("EyelinersController/Eyeliner1Button", {200, 1000});
    engine::Button& glitter = AddButton("EyelinersGlitterController/Eyeliner1Button", {400, 1000});
    engine::Button& corner = AddButton("Corner", {150, 300});
    // A page of the table slid out of view to the right.
    engine::Button& away = AddButton("NextPage/AwayButton", {1620, 300});
};

TEST(ScriptTapTest, ATapByNameOrPathSuffixClicksThatButtonAndEndsWithTheClick) {
    Buttons s;
    // Play returns once the script has finished or failed, so the status and the counts can be
    // read straight away.
    auto player = s.Play("tap OkButton");
    ASSERT_EQ(player->status(), Status::Done) << player->error();
    EXPECT_EQ(s.ok.clickCount(), 1);
    EXPECT_EQ(s.frame(), 2u) << "down in one frame, up and the click in the next";

    // A new player on the same scene: the buttons keep their counts, so ok goes from 1 to 2, while
    // stepsDone starts afresh and ends at 2 for these two lines.
    player = s.Play("tap EyelinersGlitterController/Eyeliner1Button\ntap Panel/OkButton");
    ASSERT_EQ(player->status(), Status::Done) << player->error();
    EXPECT_EQ(s.glitter.clickCount(), 1);
    EXPECT_EQ(s.eyeliner.clickCount(), 0);
    EXPECT_EQ(s.ok.clickCount(), 2);
    EXPECT_EQ(player->stepsDone(), 2u);
}

TEST(ScriptTapTest, ATapAtAPointCountsYFromTheTopOfTheCanvas) {
    Buttons s;
    // "Corner" is centred 300 pixels above the bottom: 1620 from the top.
    auto player = s.Play("tap 150 1620");
    ASSERT_EQ(player->status(), Status::Done) << player->error();
    EXPECT_EQ(s.corner.clickCount(), 1);
    // The script counts from the top and the input from the bottom: 1920 - 1620 = 300.
    EXPECT_EQ(s.watch->down, (engine::Vec2{150, 300}));

    // This lands at 1920 - 300 = 1620 from the bottom, so the count must stay at 1. If y were
    // taken from the bottom, this tap would be the one to hit the button.
    s.Play("tap 150 300");
    EXPECT_EQ(s.corner.clickCount(), 1) << "300 from the top is far above the button";
}

struct NameFailure {
    const char* script;
    const char* error;  // the whole message
};

// GoogleTest finds this by its parameter type and uses it to print the case; otherwise it would
// show the bytes of two pointers.
void PrintTo(const NameFailure& c, std::ostream* os) {
    *os << Label(c.script);
}

class ScriptNameFailureTest : public ::testing::TestWithParam<NameFailure> {};

TEST_P(ScriptNameFailureTest, StopsTheScriptThereAndSaysWhy) {
    Buttons s;
    // Switching off the parent hides Panel/OkButton for the case of the hidden button; the other
    // scripts touch nothing under Panel.
    s.scene->FindObject("Panel")->SetActive(false);
    auto player = s.Play(GetParam().script);
    EXPECT_EQ(player->status(), Status::Failed);
    EXPECT_EQ(player->error(), GetParam().error);
    // Each script starts with a good tap on Corner, so 1 shows that the steps before the failure
    // are carried out and counted.
    EXPECT_EQ(player->stepsDone(), 1u) << "the tap on Corner ran, nothing after the failure";
    EXPECT_EQ(s.corner.clickCount(), 1);
    EXPECT_EQ(s.eyeliner.clickCount() + s.glitter.clickCount(), 0);
    // One press in all: the failing step sends no touch of its own, and a second tap on Corner
    // after it is not reached.
    EXPECT_EQ(s.watch->downs, 1);
}

// A suffix must match whole parts of a path: Controller/Eyeliner1Button is unknown although
// EyelinersController/Eyeliner1Button ends in that text. The place in the last message is counted
// from the top, so a button at x 1620 and 300 above the bottom is told as 1620 1620.
INSTANTIATE_TEST_SUITE_P(
    AmbiguousUnknownHiddenOrAway, ScriptNameFailureTest,
    ::testing::Values(
        NameFailure{"tap Corner\ntap Eyeliner1Button\ntap Corner",
                    "test.txt:2: ambiguous Eyeliner1Button: candidates "
                    "EyelinersController/Eyeliner1Button, "
                    "EyelinersGlitterController/Eyeliner1Button: tap Eyeliner1Button"},
        NameFailure{"tap Corner\n\ndrag Nothing 5 5\ntap Corner",
                    "test.txt:3: unknown object Nothing: drag Nothing 5 5"},
        NameFailure{"tap Corner\ntap Controller/Eyeliner1Button",
                    "test.txt:2: unknown object Controller/Eyeliner1Button: "
                    "tap Controller/Eyeliner1Button"},
        NameFailure{"tap Corner\ntap OkButton",
                    "test.txt:2: Panel/OkButton is hidden (inactive): nothing there to touch: "
                    "tap OkButton"},
        NameFailure{"tap Corner\ntap AwayButton",
                    "test.txt:2: NextPage/AwayButton is off the canvas, at 1620 1620: nothing "
                    "there to touch: tap AwayButton"}));

TEST(ScriptTapTest, AWorldObjectWithoutACameraToSeeItCannotBeTouched) {
    ScriptScene s;
    s.AddFollower("MovingBrush", {0, 0});
    // A world object is placed on the screen through the main camera, so with the camera off there
    // is no point at which to press.
    s.camera->gameObject().SetActive(false);
    auto player = s.Play("drag MovingBrush 10 10");
    EXPECT_EQ(player->error(),
              "test.txt:1: MovingBrush has no place on the screen (no UI "
              "rectangle, and no main camera): drag MovingBrush 10 10");
    // The step fails while looking for its target, before it runs a frame.
    EXPECT_EQ(s.frame(), 0u);
}

// A drag and how long it must take. The first case below gives no time and expects half a second.
struct DragCase {
    const char* script;
    double seconds;
};

void PrintTo(const DragCase& c, std::ostream* os) {
    *os << Label(c.script);
}

class ScriptDragTest : public ::testing::TestWithParam<DragCase> {};

TEST_P(ScriptDragTest, TheGrabbedObjectFollowsTheStraightLineOverTheTimeThenIsLetGo) {
    ScriptScene s;
    // At world (0, -2): screen (540, 760), 1160 from the top of the canvas.
    script_test::Follower& brush = s.AddFollower("MovingBrush", {0, -2});
    // One world unit is 100 canvas pixels here: 2 to the right and 4 down are 200 and 400 pixels,
    // from (540, 1160) to (740, 1560).
    const engine::Vec3 start{0, -2, 0}, target{2, -6, 0};  // canvas (740, 1560)
    auto player = s.Play(GetParam().script);
    ASSERT_EQ(player->status(), Status::Done) << player->error();

    // At 60 frames a second, 0.5 s is 30 frames. Both ends of the line are sampled, hence 31
    // samples; 0.25 s gives 15 and 16. Rounding keeps a product just under a whole number from
    // losing a frame.
    const int frames = static_cast<int>(std::lround(GetParam().seconds * 60));
    ASSERT_EQ(brush.samples.size(), static_cast<std::size_t>(frames + 1));
    const auto first = brush.samples.front().frame;
    EXPECT_EQ(first, 1u) << "grabbed in the press frame";
    for (const auto& sample : brush.samples) {
        // Runs from 0 in the press frame to 1 in the last. In the half-second drag, 15 frames
        // after the press t is 0.5 and the brush must be at (1, -4).
        const float t = static_cast<float>(sample.frame - first) / frames;
        const engine::Vec3 want = start + (target - start) * t;
        EXPECT_NEAR(sample.world.x, want.x, 1e-3) << "frame " << sample.frame;
        EXPECT_NEAR(sample.world.y, want.y, 1e-3) << "frame " << sample.frame;
    }
    // Together with the number of samples this rules out a gap: frames + 1 samples over a span of
    // frames leaves one for each frame.
    EXPECT_EQ(brush.samples.back().frame - first, static_cast<std::uint64_t>(frames));
    // Checked before it is read below, as it stays empty if the brush is never let go.
    ASSERT_TRUE(brush.endFrame);
    EXPECT_EQ(*brush.endFrame, brush.samples.back().frame + 1) << "let go in the next frame";
    // In pixels from the bottom again: 1920 - 1560 = 360.
    EXPECT_EQ(brush.endAt, (engine::Vec2{740, 360}));
    EXPECT_EQ(s.frame(), *brush.endFrame) << "the step ends with the release";
}

// The third case names the brush's own place, (540, 1160), instead of the brush, so a drag between
// points must grab it and run along the same line.
INSTANTIATE_TEST_SUITE_P(ByNameOrPoints, ScriptDragTest,
                         ::testing::Values(DragCase{"drag MovingBrush 740 1560", 0.5},
                                           DragCase{"drag MovingBrush 740 1560 1", 1.0},
                                           DragCase{"drag 540 1160 740 1560 0.25", 0.25}));

// The screen's size in pixels and the way to swipe; the sizes include shapes other than the
// canvas's 1080 x 1920.
struct SwipeCase {
    int width, height;
    bool forward;
};

void PrintTo(const SwipeCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height << (c.forward ? "_forward" : "_backward");
}

class ScriptSwipeTest : public ::testing::TestWithParam<SwipeCase> {};

TEST_P(ScriptSwipeTest, RunsHorizontallyAcrossTheBottomStripOfTheCanvas) {
    const SwipeCase c = GetParam();
    ScriptScene s(c.width, c.height);
    auto player = s.Play(c.forward ? "swipe forward" : "swipe backward");
    ASSERT_EQ(player->status(), Status::Done) << player->error();
    ASSERT_EQ(s.watch->downs, 1);
    ASSERT_EQ(s.watch->ups, 1);
    // What the page navigator measures, in canvas pixels from its bottom.
    const engine::Screen& screen = s.engine.screen();
    // The watch records screen pixels, so both ends are converted first; the limits below then
    // hold for each screen size.
    const engine::Vec2 down = screen.ScreenToCanvas(s.watch->down);
    const engine::Vec2 up = screen.ScreenToCanvas(s.watch->up);
    constexpr float h = engine::Screen::kCanvasHeight;
    EXPECT_GT(down.y, 0.0f);
    // With a canvas 1920 high the strip reaches up to 288 pixels.
    EXPECT_LT(down.y, 0.15f * h) << "the press begins in the swipe strip";
    EXPECT_NEAR(up.y, down.y, 0.5f);
    const float travel = up.x - down.x;
    // Here 384 pixels, twice the 192 that make a tenth of the height, so the swipe doesn't depend
    // on hitting a limit exactly.
    EXPECT_GT(std::abs(travel), 0.2f * h) << "well over a tenth of the height";
    EXPECT_EQ(travel < 0, c.forward) << "forward: the finger moves left";
    // Both ends must lie on the canvas, which needs checking where the screen has another shape,
    // as 800 x 600 does.
    for (const float x : {down.x, up.x}) {
        EXPECT_GE(x, 0.0f);
        EXPECT_LE(x, static_cast<float>(engine::Screen::kCanvasWidth));
    }
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, ScriptSwipeTest,
                         ::testing::Values(SwipeCase{1080, 1920, true},
                                           SwipeCase{1080, 1920, false}, SwipeCase{800, 600, true},
                                           SwipeCase{540, 1200, false}));

// The game's page navigator with what a page change touches: the table, the
// salon state, the menu group and the page slides.
struct NavigatorScene : ScriptScene {
    game::SwipeTableElements* navigator = nullptr;
    engine::Animation* slides = nullptr;

    // The order counts: components first, then the references between them, then one frame for the
    // start steps, which need those references, and last the game marked as started.
    NavigatorScene(int width, int height) : ScriptScene(width, height) {
        auto& salon =
            scene->CreateObject("MakeupSalonManager").AddComponent<game::MakeupSalonManager>();
        auto& table =
            scene->CreateObject("TableButtonsManager").AddComponent<game::TableButtonsManager>();
        engine::Wire(table, &game::TableButtonsManager::_makeupSalonManager, &salon);
        auto& menu = scene->CreateObject("MenuButtons").AddComponent<game::MenuButtons>();
        engine::Wire(menu, &game::MenuButtons::_menuButton, &AddButton("MenuButton", {980, 1820}));
        engine::GameObject& o = scene->CreateObject("SwipeTableElements");
        slides = &o.AddComponent<engine::Animation>();
        // One stand-alone clip for each name the navigator may play. They move nothing and last
        // 0.2 s; the test reads their names from the history.
        for (const std::string_view name : game::SwipeTableElements::kSwipeClips) {
            auto clip = std::make_shared<engine::AnimationClip>();
            clip->name = name;
            clip->length = 0.2f;
            slides->AddClip(clip);
        }
        navigator = &o.AddComponent<game::SwipeTableElements>();
        engine::Wire(*navigator, &game::SwipeTableElements::_swipeAnimator, slides);
        engine::Wire(*navigator, &game::SwipeTableElements::_tableButtonsManager, &table);
        engine::Wire(*navigator, &game::SwipeTableElements::_menuButtonsAnimation, &menu);
        engine.RunFrame(engine::headless::FrameStepper::kStep);  // the start steps
        navigator->SetGameStarted(true);
    }
};

TEST(ScriptSwipeTest, TurnsThePagesOfTheGamesNavigatorAndTheDumpShowsIt) {
    for (const auto& [width, height] : {std::pair{1080, 1920}, std::pair{800, 600}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        NavigatorScene s(width, height);
        const auto dump = TempPath("pages.json");
        // A drag across the middle of the screen is no swipe; the first swipe
        // only arms switching; the next turns the page, which then stays for
        // half a second.
        auto player = s.Play(
            "drag 900 900 100 900 0.25\n"
            "swipe forward\nswipe forward\nswipe forward\nwait 0.5\n"
            "swipe forward\nwait 0.5\nswipe backward\n"
            "dump " +
            dump.string());
        ASSERT_EQ(player->status(), Status::Done) << player->error();
        // Of five swipes three turn a page: the first arms, the second goes to page 2, the third
        // is ignored, the fourth goes to page 3 and the last goes back to page 2.
        EXPECT_EQ(s.slides->history(),
                  (std::vector<std::string>{"Page2ForwardAnimation", "Page3ForwardAnimation",
                                            "Page2BackwardAnimation"}));
        // Page counts from 0 while the clips count from 1, so page 2 is 1 here.
        EXPECT_EQ(s.navigator->Page(), 1);

        std::ifstream in(dump);
        // Parsed without exceptions: bad text gives a discarded value, which is asserted below
        // once the file has been removed.
        const nlohmann::json state = nlohmann::json::parse(in, nullptr, false);
        std::filesystem::remove(dump);
        ASSERT_FALSE(state.is_discarded());
        for (const nlohmann::json& o : state["objects"]) {
            if (o["path"] == "SwipeTableElements") {
                const nlohmann::json& nav = o["behaviours"][0];
                EXPECT_EQ(nav["class"], "SwipeTableElements");
                EXPECT_EQ(nav["Page"], 1);
                EXPECT_EQ(nav["GameStarted"], true);
                EXPECT_EQ(nav["_switchPage"], false) << "locked right after the page change";
            }
        }
        EXPECT_EQ(state["clips"].size(), 3u);
    }
}

TEST(ScriptTimeTest, WaitsAndFramesRunThatManyFramesAndTheBackKeyOne) {
    struct Case {
        const char* script;
        std::uint64_t frames;
        int backs;
    };
    // A wait is turned into frames at 60 a second: 0.5 s is 30, and 3 + 0.25 x 60 + 0 makes 18. A
    // wait or a count of 0 ends without running a frame, and each back key takes one.
    for (const Case c : {Case{"frames 5", 5, 0}, Case{"wait 0.5", 30, 0}, Case{"wait 0", 0, 0},
                         Case{"frames 3\nwait 0.25\nframes 0", 18, 0}, Case{"key back", 1, 1},
                         Case{"key back\nkey back", 2, 2}}) {
        // A fresh scene for each case, so its frame count and its back presses start at 0.
        ScriptScene s;
        auto player = s.Play(c.script);
        ASSERT_EQ(player->status(), Status::Done) << c.script << ": " << player->error();
        EXPECT_EQ(s.frame(), c.frames) << c.script;
        EXPECT_EQ(s.watch->backs, c.backs) << c.script;
    }
}

TEST(ScriptPictureTest, AScreenshotIsAnUprightPngOfTheCanvasAndADumpIsJson) {
    // A fifth of the canvas in both directions, so canvas pixels divided by 5 give picture pixels.
    ScriptScene s(216, 384);
    // A red square over the canvas's top-left quarter.
    engine::GameObject& red = s.scene->CreateObject("Red");
    // The centre, counted from the bottom: with a size of 540 x 960 the square covers x 0 to 540
    // and y 960 to 1920. In the picture that is the top-left 108 x 192.
    red.transform().SetLocalPosition({270, 1440, 0});
    red.AddComponent<engine::UIRect>().SetSize({540, 960});
    red.AddComponent<engine::Image>().SetColor({1, 0, 0, 1});
    const auto shot = TempPath("shot.png");
    const auto dump = TempPath("dump.json");
    auto player =
        s.Play("screenshot " + shot.string() + "\nframes 2\ndump " + dump.string() + "\n");
    ASSERT_EQ(player->status(), Status::Done) << player->error();

    std::string error;
    const auto png = engine::PngCodec::ReadFile(shot, error);
    // Removed before the assertion, so a picture that can't be decoded leaves no file behind.
    std::filesystem::remove(shot);
    ASSERT_TRUE(png) << error;
    ASSERT_EQ(png->pixels.width, 216);
    ASSERT_EQ(png->pixels.height, 384);
    // Rows count from the top here, so a picture written upside down would show the background at
    // this point.
    const std::uint8_t* topLeft = png->pixels.At(20, 20);
    EXPECT_EQ(topLeft[0], 255);
    EXPECT_EQ(topLeft[2], 0);
    // Well inside the opposite quarter, which the square doesn't touch.
    const std::uint8_t* bottomRight = png->pixels.At(200, 370);
    EXPECT_EQ(bottomRight[0], 0);
    EXPECT_EQ(bottomRight[2], 255) << "the camera's background";

    std::ifstream in(dump);
    const nlohmann::json state = nlohmann::json::parse(in, nullptr, false);
    std::filesystem::remove(dump);
    ASSERT_FALSE(state.is_discarded());
    EXPECT_EQ(state["frame"], 3) << "one frame drawn for the first picture, then two";
    EXPECT_EQ(state["objects"][0]["path"], "Main Camera");
}

TEST(ScriptPictureTest, AFileThatCannotBeWrittenFailsTheStep) {
    ScriptScene s;
    for (const char* step : {"screenshot", "dump"}) {
        const std::string line = std::string(step) + " /no-such-folder/out";
        auto player = s.Play(line);
        EXPECT_EQ(player->status(), Status::Failed) << step;
        // rfind from position 0 tests how the message begins. What follows is the reason for the
        // failed write, whose wording is left open.
        EXPECT_EQ(player->error().rfind("test.txt:1: cannot write /no-such-folder/out: ", 0), 0u)
            << player->error();
    }
}

// Quits in the frame in which the finger is lifted, which is the second and last frame of a tap.
class Quitter : public engine::Behaviour {
  public:
    void Update() override {
        if (engine().input().GetMouseButtonUp()) {
            engine().Quit();
        }
    }
};

TEST(ScriptEndTest, TheGameQuittingInTheLastStepEndsItWellAndEarlierFailsIt) {
    {
        ScriptScene s;
        s.scene->CreateObject("ExitPanel").AddComponent<Quitter>();
        // The quit falls in the tap's last frame, so the tap still completes; the wait of 0 needs
        // no further frame, and the script ends well.
        EXPECT_EQ(s.Play("frames 2\ntap 540 960\nwait 0")->status(), Status::Done);
    }
    {
        ScriptScene s;
        s.scene->CreateObject("ExitPanel").AddComponent<Quitter>();
        auto player = s.Play("tap 540 960\nwait 1");
        EXPECT_EQ(player->status(), Status::Failed);
        EXPECT_EQ(player->error(), "test.txt:2: the game quit before this step could end: wait 1");
        // Both frames belong to the tap; the wait ran none.
        EXPECT_EQ(s.frame(), 2u);
    }
}

TEST(ScriptEndTest, InputThatNothingTakesFailsInsteadOfWaitingForever) {
    engine::Engine engine;  // no scene: no frame takes input
    engine::headless::HeadlessInput input(engine);
    ScriptPlayer player(engine, input, content::ParseScript("tap 10 10", "test.txt").script,
                        ".test-tmp.");
    // The player advances the game through this callback and waits for its input to be taken. It
    // gives up after 600 frames, 10 seconds of game time at this step, and returns false.
    EXPECT_FALSE(player.Play([&engine] { engine.RunFrame(1.0 / 60); }));
    EXPECT_EQ(player.error(),
              "test.txt:1: the game took no input for 600 frames (is a scene "
              "running?): tap 10 10");
}

}  // namespace
