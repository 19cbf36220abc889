// The real program in a window under Xvfb, played with the mouse through
// xdotool: the privacy panel accepted, play, the intro skipped, the skin-tone
// list opened, tone 3 picked and brushed onto the face, the grown-ups gate
// (from the rate panel) refusing a wrong answer and passing the right one,
// then the exit panel and "Leave". Every click goes to a window point computed from the canvas
// point and the window's letterbox. Each step waits for what the game shows
// or writes (its log, its stored settings, its picture), never a fixed time.
//
// The places come from a headless run of the same steps at the same size,
// whose pictures are also what the window must show: the software renderer
// headless and the GPU renderer in the window draw the same canvas.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "E2eSupport.h"
#include "platform/device/GrownUpsGate.h"
#include "support/RunShell.h"

namespace e2e {
namespace {

using testsupport::RunShell;

constexpr int kWidth = 600, kHeight = 800;  // the canvas fits as 450 x 800, bars beside it

// The skin tones of the list: the girl's own, 2 and 3.
const Rgb kTones[3] = {RgbOf(0xffdcc5), RgbOf(0xe8b088), RgbOf(0xb87a55)};
// The grown-ups gate's seed in the window's config, so the test knows its
// questions; its backdrop and its white choices.
constexpr int kGateSeed = 7;
const Rgb kGateBackdrop{46, 20, 64};
const Rgb kWhite{255, 255, 255};
const Rgb kCard = RgbOf(0xfff4fa);
// The exit panel's "Leave" button.
const Rgb kLeave = RgbOf(0x794fbe);  // the leave button's fill, half way up its gradient

// Waits for one step of the game in the window: generous, for a loaded
// machine and the sanitizers.
double StepSeconds() {
    return kSanitized ? 150 : 45;
}

std::string Quoted(const std::string& s) {
    return "'" + s + "'";
}

// How closely the window shows a reference picture of the canvas: the share
// of points on a grid over the canvas whose colours agree. Moving things
// (the blinking eyes, spinning stars, sparkles) and the two renderers'
// edges keep it below 1 for the same scene.
double Agreement(const Picture& window, const Picture& canvas, const Letterbox& box) {
    int agree = 0, points = 0;
    for (int y = 4; y < canvas.height(); y += 12) {
        for (int x = 4; x < canvas.width(); x += 12) {
            const Rgb a = canvas.At(x, y);
            const Rgb b = window.At(static_cast<int>(box.x) + x, static_cast<int>(box.y) + y);
            agree += Distance(a, b) < 40 ? 1 : 0;
            ++points;
        }
    }
    return points == 0 ? 0 : static_cast<double>(agree) / points;
}

// The pictures and places of a headless run at the window's size.
struct Reference {
    Picture privacy, salon, picked, exit;
    Json layout;  // once the skin-tone list is open
};

Reference HeadlessReference(const TempFolder& dir) {
    const fs::path folder = dir / "reference";
    fs::create_directories(folder);
    std::ostringstream s;
    s << "wait 6\n"
      << "screenshot privacy.png\n"
      << "tap PrivacyAcceptButton\n"
      << "wait 0.5\n"
      << "tap StartButton\n"
      << "wait 0.5\n"
      << "tap SkipButton\n"
      << "wait 2\n"
      << "screenshot salon.png\n"
      << "tap SkintoneButton\n"
      << "wait 1\n"
      << "tap Skintone3Button\n"
      << "wait 1\n"
      << "screenshot picked.png\n"
      << "dump layout.json\n"
      << "key back\n"
      << "wait 1\n"
      << "screenshot exit.png\n";
    std::ofstream(folder / "reference.script") << s.str();
    const Finished run =
        RunGame(folder, "reference",
                {"--headless", "--size", std::to_string(kWidth) + "x" + std::to_string(kHeight),
                 "--data-dir", "data", "--script", "reference.script"});
    EXPECT_EQ(run.status, 0) << Describe(run);
    Reference r;
    r.privacy = ReadPicture(folder / "privacy.png");
    r.salon = ReadPicture(folder / "salon.png");
    r.picked = ReadPicture(folder / "picked.png");
    r.exit = ReadPicture(folder / "exit.png");
    r.layout = ReadJson(folder / "layout.json");
    return r;
}

// The X display the game's window is on, and the window.
class Display {
  public:
    Display(std::string display, std::string authority, const fs::path& dir)
        : env_("DISPLAY=" + Quoted(display) + " XAUTHORITY=" + Quoted(authority) + " "),
          display_(std::move(display)),
          authority_(std::move(authority)),
          grab_(dir / "grab.png") {}

    // What another X client needs in its environment to reach this display.
    std::vector<std::pair<std::string, std::string>> ClientEnvironment() const {
        return {{"DISPLAY", display_}, {"XAUTHORITY", authority_}};
    }

    testsupport::Outcome Run(const std::string& command) const { return RunShell(env_ + command); }
    // The game's window, once it is mapped.
    bool FindWindow() {
        const auto found = Run("xdotool search --onlyvisible --name '^Makeup Salon$'");
        std::istringstream ids(found.output);
        if (found.status != 0 || !(ids >> window_)) {
            return false;
        }
        const auto geometry = Run("xdotool getwindowgeometry --shell " + window_);
        std::istringstream lines(geometry.output);
        for (std::string line; std::getline(lines, line);) {
            if (line.starts_with("X=")) {
                x_ = std::stoi(line.substr(2));
            } else if (line.starts_with("Y=")) {
                y_ = std::stoi(line.substr(2));
            }
        }
        return geometry.status == 0;
    }
    // The window's picture, as X shows it now.
    Picture Grab() const {
        const auto shot =
            Run("ffmpeg -loglevel error -nostdin -f x11grab -draw_mouse 0 "
                "-video_size " +
                std::to_string(kWidth) + "x" + std::to_string(kHeight) + " -i " + display_ + "+" +
                std::to_string(x_) + "," + std::to_string(y_) + " -frames:v 1 -y " +
                Quoted(grab_.string()));
        std::string error;
        return shot.status == 0 ? LoadPicture(grab_, error) : Picture{};
    }
    void Click(Point window) const {
        Run("xdotool mousemove --window " + window_ + " " + Whole(window) + " click 1");
    }
    // Press, move there in small steps a frame or two apart, release.
    void Drag(Point from, Point to) const {
        std::ostringstream chain;
        chain << "xdotool mousemove --window " << window_ << " " << Whole(from) << " mousedown 1";
        for (int i = 1; i <= 12; ++i) {
            const float t = i / 12.0f;
            chain << " sleep 0.04 mousemove --window " << window_ << " "
                  << Whole({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        }
        chain << " sleep 0.1 mouseup 1";
        Run(chain.str());
    }
    void Key(const std::string& key) const { Run("xdotool key --window " + window_ + " " + key); }
    // One property of the window, as xprop prints it (its first line).
    std::string Property(const std::string& name) const {
        return Run("xprop -id " + window_ + " " + name + " | head -n 1").output;
    }

  private:
    static std::string Whole(Point p) {
        return std::to_string(std::lround(p.x)) + " " + std::to_string(std::lround(p.y));
    }

    std::string env_;
    std::string display_;
    std::string authority_;
    fs::path grab_;
    std::string window_;
    int x_ = 0, y_ = 0;
};

// The game in a window on an X server of its own (xvfb-run), which first
// writes the server's display and authority into x.env in `dir`.
// LeakSanitizer reports leaks inside the X libraries: off for this child.
std::unique_ptr<Child> GameUnderXvfb(const fs::path& dir, const std::string& name,
                                     const std::vector<std::string>& options) {
    std::vector<std::string> argv{
        "xvfb-run",
        "-a",
        "-s",
        "-screen 0 1280x1024x24",
        "sh",
        "-c",
        "printf '%s\\n%s\\n' \"$DISPLAY\" \"$XAUTHORITY\" > x.tmp && mv x.tmp x.env && "
        "exec \"$0\" \"$@\"",
        SALON_BINARY};
    argv.insert(argv.end(), options.begin(), options.end());
    return std::make_unique<Child>(
        argv, dir, name,
        std::vector<std::pair<std::string, std::string>>{
            {"SDL_AUDIODRIVER", "dummy"}, {"ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1"}});
}

// The X server a game from GameUnderXvfb runs on, once it has said which;
// nothing if the game ended first.
std::optional<Display> DisplayOf(Child& game, const fs::path& dir) {
    if (!WaitUntil([&] { return fs::exists(dir / "x.env") || !game.Running(); }, StepSeconds()) ||
        !fs::exists(dir / "x.env")) {
        return std::nullopt;
    }
    std::istringstream env(ReadText(dir / "x.env"));
    std::string displayName, authority;
    std::getline(env, displayName);
    std::getline(env, authority);
    return Display(displayName, authority, dir);
}

TEST(WindowTest, MouseClicksLeadIntoTheSalonAndBrushASkinToneOn) {
    if (RunShell("command -v xvfb-run && command -v xdotool").status != 0) {
        GTEST_SKIP() << "xvfb-run or xdotool is not installed";
    }
    if (RunShell("command -v ffmpeg").status != 0) {
        GTEST_SKIP() << "ffmpeg, which reads the window's picture, is not installed";
    }
    TempFolder dir;
    const Letterbox box = Letterbox::Fit(kWidth, kHeight);

    const Reference ref = HeadlessReference(dir);
    ASSERT_FALSE(ref.layout.is_discarded());
    ASSERT_EQ(ref.salon.width(), 450);
    // The stroke: from the brush's handle onto the girl's face and across it.
    const Point brush = Position(ref.layout, "MovingBrush");
    const Point face = Position(ref.layout, "SkintoneCollider");
    const Point handle = CanvasOfWorld({brush.x, brush.y - 1.4f});
    const Point faceRight = CanvasOfWorld({face.x + 0.8f, face.y});
    const auto window = [&](const char* object) {
        return box.Window(CanvasOfUi(Position(ref.layout, object)));
    };

    const fs::path run = dir / "window";
    fs::create_directories(run);
    std::ofstream(run / "gate.toml") << "[grown_ups_gate]\nseed = " << kGateSeed << "\n";
    const auto started = GameUnderXvfb(
        run, "window",
        {"--size", std::to_string(kWidth) + "x" + std::to_string(kHeight), "--data-dir", "data",
         "--pictures-dir", "pictures", "--log", "game.log", "--config", "gate.toml"});
    Child& game = *started;
    ASSERT_TRUE(game.started());
    const auto log = [&] { return ReadText(run / "game.log"); };

    std::optional<Display> server = DisplayOf(game, run);
    ASSERT_TRUE(server) << game.Output();
    Display& x = *server;
    ASSERT_TRUE(
        WaitUntil([&] { return Contains(log(), "Window 600 x 800, renderer"); }, StepSeconds()))
        << game.Output() << log();
    ASSERT_TRUE(WaitUntil([&] { return x.FindWindow(); }, StepSeconds(), 0.2));
    // The game's icon on the window, and the class its desktop entry names
    // (StartupWMClass), so the desktop shows the window under the game.
    EXPECT_TRUE(Contains(x.Property("_NET_WM_ICON"), "Icon (128 x 128)"))
        << x.Property("_NET_WM_ICON");
    EXPECT_TRUE(Contains(x.Property("WM_CLASS"), "\"makeup-salon\"")) << x.Property("WM_CLASS");

    // Each step acts, then polls for its effect; it acts again when the
    // effect has not come after a while (the game was still busy and the
    // click fell on nothing), until StepSeconds() pass. Acting twice is
    // harmless at every step below.
    const double retry = kSanitized ? 8 : 3;
    const auto until = [&](const std::function<void()>& act, const std::function<bool()>& done) {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(StepSeconds());
        while (std::chrono::steady_clock::now() < deadline && game.Running()) {
            act();
            if (WaitUntil(done, retry, 0.1)) {
                return true;
            }
        }
        return false;
    };
    Picture shown;
    const auto showing = [&](const Picture& reference) {
        shown = x.Grab();
        return !shown.empty() && Agreement(shown, reference, box) >= 0.9;
    };
    const auto agreement = [&](const Picture& reference) {
        return shown.empty() ? 0.0 : Agreement(shown, reference, box);
    };
    const auto logged = [&](const char* line) {
        return [&, line] { return Contains(log(), line); };
    };

    // The first start: the privacy panel, accepted with a click.
    ASSERT_TRUE(
        WaitUntil([&] { return showing(ref.privacy) || !game.Running(); }, StepSeconds(), 0.2) &&
        game.Running())
        << "agreement " << agreement(ref.privacy) << "\n"
        << log();
    ASSERT_TRUE(
        until([&] { x.Click(window("PrivacyAcceptButton")); },
              [&] { return Contains(ReadText(run / "data" / "settings.toml"), "Privacy = 1"); }))
        << "the consent was not stored\n"
        << log();

    // Play: a new rewarded video is loaded (the second of the run), the
    // intro video plays and is skipped; the banner comes with the salon.
    const auto rewardedLoads = [&] {
        const std::string text = log();
        int n = 0;
        for (auto at = text.find("HandleRewardedAdLoaded event received"); at != std::string::npos;
             at = text.find("HandleRewardedAdLoaded event received", at + 1)) {
            ++n;
        }
        return n;
    };
    ASSERT_TRUE(
        until([&] { x.Click(window("StartButton")); }, [&] { return rewardedLoads() >= 2; }))
        << log();
    EXPECT_FALSE(Contains(log(), "HandleAdLoaded event received")) << "a banner over the intro";
    ASSERT_TRUE(until([&] { x.Click(window("SkipButton")); }, [&] { return showing(ref.salon); }))
        << "agreement " << agreement(ref.salon);
    EXPECT_TRUE(Contains(log(), "HandleAdLoaded event received")) << log();

    // The skin-tone list slides in; tone 3 is picked.
    const Point tone3 = window("Skintone3Button");
    ASSERT_TRUE(until([&] { x.Click(window("SkintoneButton")); },
                      [&] {
                          shown = x.Grab();
                          return !shown.empty() && Distance(shown.At(tone3), kTones[2]) < 40;
                      }))
        << "the skin-tone list did not come: " << shown.At(tone3);
    ASSERT_TRUE(until([&] { x.Click(tone3); }, logged("skintone 3 picked"))) << log();

    // The salon as the player sees it now: the canvas between black bars,
    // the three tones down the list.
    ASSERT_TRUE(WaitUntil([&] { return showing(ref.picked); }, StepSeconds(), 0.2))
        << "agreement " << agreement(ref.picked);
    for (const Point bar :
         {Point{box.x / 2, 400}, Point{kWidth - box.x / 2, 50}, Point{kWidth - box.x / 2, 780}}) {
        EXPECT_LT(Distance(shown.At(bar), {0, 0, 0}), 4) << "bar at " << bar.x << ", " << bar.y;
    }
    const char* toneButtons[3] = {"Skintone1Button", "Skintone2Button", "Skintone3Button"};
    for (int t = 0; t < 3; ++t) {
        EXPECT_LT(Distance(shown.At(window(toneButtons[t])), kTones[t]), 40)
            << toneButtons[t] << " shows " << shown.At(window(toneButtons[t]));
    }
    const Picture unpainted = shown;

    // Brushed on: the face takes tone 3 along the stroke.
    const Point onFace = box.Window(CanvasOfWorld({face.x + 0.5f, face.y}));
    EXPECT_GT(unpainted.MeanDistance(onFace, 3, kTones[2]), 80) << "her own skin to begin with";
    ASSERT_TRUE(until([&] { x.Drag(box.Window(handle), box.Window(faceRight)); },
                      [&] {
                          shown = x.Grab();
                          return !shown.empty() && shown.MeanDistance(onFace, 3, kTones[2]) < 45;
                      }))
        << "the face at " << onFace.x << ", " << onFace.y << " went from " << unpainted.At(onFace)
        << " to " << shown.At(onFace);

    // The grown-ups gate, from the menu bar's rate button and the rate
    // panel's "Rate": a wrong choice asks a new question, two right ones in
    // a row let the store address out. The seed in the config gives the questions.
    engine::GrownUpsGate expected(true, kGateSeed);
    expected.Ask({});
    const engine::GateQuestion first = expected.question();
    const auto indexOf = [](const engine::GateQuestion& q, bool right) {
        for (int i = 0; i < engine::GateQuestion::kChoices; ++i) {
            if ((q.choices[static_cast<std::size_t>(i)] == q.answer()) == right) {
                return i;
            }
        }
        return 0;
    };
    const int wrong = indexOf(first, false);
    expected.Answer(first.choices[static_cast<std::size_t>(wrong)]);
    // Then two right answers in a row.
    const int right = indexOf(expected.question(), true);
    expected.Answer(expected.question().answer());
    const int secondRight = indexOf(expected.question(), true);
    // Where the gate lays its choices out (two a row from the canvas's middle).
    const auto choice = [&](int i, float dx = 0) {
        return box.Window(
            CanvasOfUi({(i % 2 == 0 ? 300.0f : 780.0f) + dx, 1200.0f - 270.0f * float(i / 2)}));
    };
    const auto colourAt = [&](Point canvasUi, Rgb colour) {
        return [&, canvasUi, colour] {
            shown = x.Grab();
            return !shown.empty() &&
                   Distance(shown.At(box.Window(CanvasOfUi(canvasUi))), colour) < 40;
        };
    };
    const auto gateShowing = [&] {
        shown = x.Grab();
        return !shown.empty() &&
               Distance(shown.At(box.Window(CanvasOfUi({540, 60}))), kGateBackdrop) < 30 &&
               Distance(shown.At(choice(0, -180)), kWhite) < 30;
    };
    ASSERT_TRUE(until([&] { x.Click(window("MenuBar/RateButton")); }, colourAt({150, 1300}, kCard)))
        << "the rate panel did not come";
    ASSERT_TRUE(until([&] { x.Click(window("ConfirmRateGame")); }, gateShowing))
        << "the gate did not come";
    const Point question = box.Window(CanvasOfUi({540, 1600}));
    // Clicks a choice and waits until the question's text is another one.
    const auto answerAndWaitForANewQuestion = [&](int i) {
        const Picture asked = shown;
        x.Click(choice(i));
        return WaitUntil(
            [&] {
                shown = x.Grab();
                return !shown.empty() && shown.MeanDistance(question, 40, kWhite) !=
                                             asked.MeanDistance(question, 40, kWhite);
            },
            StepSeconds(), 0.2);
    };
    ASSERT_TRUE(answerAndWaitForANewQuestion(wrong)) << "no new question after the wrong answer";
    EXPECT_TRUE(gateShowing()) << "a wrong answer keeps the gate";
    EXPECT_FALSE(Contains(log(), "open \"market://")) << "nothing left the game";
    ASSERT_TRUE(answerAndWaitForANewQuestion(right))
        << "no second question after the first right answer";
    EXPECT_TRUE(gateShowing()) << "one right answer of two keeps the gate";
    EXPECT_FALSE(Contains(log(), "open \"market://")) << "nothing left the game yet";
    x.Click(choice(secondRight));
    ASSERT_TRUE(WaitUntil([&] { return !gateShowing(); }, StepSeconds(), 0.2))
        << "the second right answer did not pass";
    // No store on this desktop: the opener says so, and the gate's note shows
    // the address for a grown-up, until its button closes it.
    EXPECT_TRUE(WaitUntil([&] { return Contains(log(), "open \"market://details?id="); },
                          StepSeconds(), 0.2))
        << log();
    ASSERT_TRUE(WaitUntil(colourAt({540, 60}, kGateBackdrop), StepSeconds(), 0.2))
        << "the note did not come";
    ASSERT_TRUE(until(
        [&] {
            x.Click(box.Window(CanvasOfUi({540, 400})));
        },
        [&] {
            return !colourAt({540, 60}, kGateBackdrop)();
        }))
        << "the note did not go";

    // The rate panel stays, as after any store page. Escape, the back key,
    // closes it as "Later" would, and only it: no exit panel comes under it.
    x.Key("Escape");
    ASSERT_TRUE(WaitUntil(
        [&] {
            return !colourAt({150, 1300}, kCard)();
        },
        StepSeconds(), 0.2))
        << "Escape did not close the rate panel";
    EXPECT_FALSE(WaitUntil([&] { return showing(ref.exit); }, 1.0, 0.2))
        << "the exit panel came up under the rate panel";
    // Escape is the back key: the exit panel, whose "Leave" ends the game.
    ASSERT_TRUE(until([&] { x.Key("Escape"); }, [&] { return showing(ref.exit); }))
        << "agreement " << agreement(ref.exit);
    // The button's fill, clear of its picture and its word (at its right end).
    const Point yes = window("YesButton");
    const Point leave{yes.x + 136 * box.scale, yes.y};
    EXPECT_LT(Distance(shown.At(leave), kLeave), 40) << shown.At(leave);
    until([&] { x.Click(leave); }, [&] { return !game.Running(); });
    const Finished end = game.Wait(StepSeconds());
    EXPECT_EQ(end.status, 0) << Describe(end) << log();
}

// The log's "Frames presented in the last second: N of M" lines, in order,
// each with the index of the game's log line it follows.
struct FrameRate {
    int shown = 0, run = 0;
    std::size_t after = 0;
};

std::vector<FrameRate> FrameRates(const std::vector<std::string>& lines) {
    std::vector<FrameRate> out;
    constexpr std::string_view kLine = "Frames presented in the last second: ";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        FrameRate r;
        r.after = i;
        if (lines[i].starts_with(kLine) &&
            std::sscanf(lines[i].c_str() + kLine.size(), "%d of %d", &r.shown, &r.run) == 2) {
            out.push_back(r);
        }
    }
    return out;
}

std::size_t LineOf(const std::vector<std::string>& lines, std::string_view text) {
    const auto it = std::find_if(lines.begin(), lines.end(),
                                 [&](const std::string& l) { return l.starts_with(text); });
    return static_cast<std::size_t>(it - lines.begin());
}

// A still picture is not shown again, a moving one is shown every frame. The
// salon's stars spin, so every frame there is shown; a rewarded video whose
// countdown has ended holds the game still (its time is paused under it), so
// nothing is shown while it waits to be closed, though the game goes on
// running its frames and takes the close at once.
TEST(WindowTest, AStillPictureIsNotShownAgainAndAMovingOneIsShownEveryFrame) {
    if (RunShell("command -v xvfb-run").status != 0) {
        GTEST_SKIP() << "xvfb-run is not installed";
    }
    TempFolder dir;
    dir.Write("ads.toml", "[demo_ads]\nload_delay = 0.0\nrewarded_seconds = 1.0\n");
    std::ostringstream script;
    script << kEnterSalon << "wait 3\n"
           << "swipe forward\nwait 0.8\nswipe forward\nwait 0.8\nswipe forward\nwait 0.8\n"
           << "tap GlitterButton\nwait 1\n"
           << "tap EyelinersGlitterController/Eyeliner5Button\nwait 0.5\n"
           << "tap RewardCardPlayButton\nwait 4\n"
           << "tap CloseButton\nwait 3\n";
    dir.Write("still.script", script.str());
    Child game({"xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", SALON_BINARY, "--config",
                "ads.toml", "--data-dir", "data", "--pictures-dir", "pictures", "--log", "game.log",
                "--frame-rate-log", "--script", "still.script"},
               dir.path(), "still",
               {{"SDL_AUDIODRIVER", "dummy"}, {"ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1"}});
    ASSERT_TRUE(game.started());
    const Finished end = game.Wait(StepSeconds() * 2);
    ASSERT_EQ(end.status, 0) << Describe(end);

    std::vector<std::string> lines;
    std::istringstream log(ReadText(dir / "game.log"));
    for (std::string line; std::getline(log, line);) {
        lines.push_back(line);
    }
    const std::size_t locked = LineOf(lines, "Video here Glitter");
    const std::size_t rewarded = LineOf(lines, "HandleRewardedAdRewarded event received");
    const std::size_t closed = LineOf(lines, "HandleRewardedAdClosed event received");
    ASSERT_LT(locked, rewarded);
    ASSERT_LT(rewarded, closed);
    ASSERT_LT(closed, lines.size());
    const std::vector<FrameRate> rates = FrameRates(lines);

    // In the salon (the second after play on, until the locked colour is
    // tapped): every frame run was shown, at the frame cap when the machine
    // keeps up.
    int salonSeconds = 0, best = 0;
    for (std::size_t i = 1; i < rates.size() && rates[i].after < locked; ++i) {
        if (rates[i - 1].after > LineOf(lines, "HandleAdLoaded event received")) {
            EXPECT_GE(rates[i].shown, rates[i].run - 1) << "salon second " << i;
            best = std::max(best, rates[i].shown);
            ++salonSeconds;
        }
    }
    EXPECT_GE(salonSeconds, 2);
    // How many frames a second the machine kept up with is printed, not
    // judged: a loaded machine runs fewer, and each is still shown.
    std::printf("The salon's best second showed %d frames\n", best);
    // The finished video, waiting: a whole second with no frame shown while
    // the game ran on.
    bool still = false;
    for (const FrameRate& r : rates) {
        still = still || (r.after > rewarded && r.after < closed && r.shown == 0 && r.run > 0);
    }
    EXPECT_TRUE(still) << "a still picture was shown again";
    // Closed: the salon moves and is shown again.
    const auto after = std::find_if(rates.begin(), rates.end(),
                                    [&](const FrameRate& r) { return r.after > closed + 1; });
    ASSERT_NE(after, rates.end());
    EXPECT_GT(after->shown, 0);
}

// The game at rest and the window hidden present nothing. With a rest time
// of 2 s: on the start screen, in the salon and on the finish page a whole
// second passes with no frame presented while the game runs on; a tap
// after the rest is shown in the very frame that takes it; and a window
// unmapped for a while presents nothing with the game's time held.
TEST(WindowTest, AtRestAndHiddenTheWindowPresentsNothing) {
    if (RunShell("command -v xvfb-run && command -v xdotool").status != 0) {
        GTEST_SKIP() << "xvfb-run or xdotool is not installed";
    }
    TempFolder dir;
    // Each screen is left a marker (a screenshot's log line) after it has
    // rested a while; the salon's second one is the test's sign to hide the
    // window during the long wait after it.
    const int hiddenWait = kSanitized ? 60 : 9;
    std::ostringstream script;
    script << "wait 6\ntap PrivacyAcceptButton\nwait 5\nscreenshot start.png\n"
           << "tap StartButton\nwait 0.5\ntap SkipButton\nwait 5\nscreenshot salon.png\n"
           << "tap 540 1000\nwait 0.5\nscreenshot awake.png\nwait " << hiddenWait << "\n"
           << "tap FotoButton\nwait 6\nscreenshot finish.png\n";
    dir.Write("rest.script", script.str());
    const auto started =
        GameUnderXvfb(dir.path(), "rest",
                      {"--data-dir", "data", "--pictures-dir", "pictures", "--log", "game.log",
                       "--frame-rate-log", "--rest-after", "2", "--script", "rest.script"});
    Child& game = *started;
    ASSERT_TRUE(game.started());
    const auto log = [&] { return ReadText(dir / "game.log"); };
    std::optional<Display> server = DisplayOf(game, dir.path());
    ASSERT_TRUE(server) << game.Output();
    Display& x = *server;
    ASSERT_TRUE(WaitUntil([&] { return Contains(log(), "screenshot written to awake.png"); },
                          StepSeconds() * 2, 0.05))
        << game.Output();
    ASSERT_TRUE(x.FindWindow());
    const std::string window = x.Run("xdotool search --onlyvisible --name '^Makeup Salon$'").output;
    x.Run("xdotool windowunmap " + window);
    ASSERT_TRUE(WaitUntil([&] { return Contains(log(), "Window hidden"); }, StepSeconds()))
        << log();
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    x.Run("xdotool windowmap " + window);
    ASSERT_TRUE(WaitUntil([&] { return Contains(log(), "Window shown"); }, StepSeconds())) << log();
    const Finished end = game.Wait(StepSeconds() * 2);
    ASSERT_EQ(end.status, 0) << Describe(end) << log();

    std::vector<std::string> lines;
    std::istringstream text(log());
    for (std::string line; std::getline(text, line);) {
        lines.push_back(line);
    }
    const std::vector<FrameRate> rates = FrameRates(lines);
    // A whole second with the frames running and none presented, between
    // two lines of the log (the seconds counted wholly inside them).
    const auto stillSecond = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = 1; i < rates.size(); ++i) {
            if (rates[i - 1].after > from && rates[i].after < to && rates[i].shown == 0 &&
                rates[i].run > 0) {
                return true;
            }
        }
        return false;
    };
    // The last line before `line` that starts with `text`.
    const auto lastBefore = [&](std::size_t line, std::string_view start) {
        std::size_t found = 0;
        for (std::size_t i = 0; i < line && i < lines.size(); ++i) {
            found = lines[i].starts_with(start) ? i : found;
        }
        return found;
    };
    const auto marker = [&](const char* file) {
        return LineOf(lines, std::string("Script: screenshot written to ") + file);
    };
    for (const char* screen : {"start.png", "salon.png", "finish.png"}) {
        const std::size_t at = marker(screen);
        ASSERT_LT(at, lines.size()) << screen;
        const std::size_t rested = lastBefore(at, "Resting: no input for 2 s");
        EXPECT_GT(rested, lastBefore(at, "Awake after the rest")) << screen;
        EXPECT_TRUE(stillSecond(rested, at)) << screen << ": every second presented a frame";
    }
    const std::size_t hidden = LineOf(lines, "Window hidden");
    const std::size_t shown = LineOf(lines, "Window shown");
    ASSERT_LT(hidden, shown);
    EXPECT_TRUE(stillSecond(hidden, shown)) << "a hidden window presented frames";
    // The game's time held while hidden: the two lines tell the same time.
    const auto secondsAfter = [](const std::string& line, std::string_view word) {
        const std::size_t at = line.find(word);
        return at == line.npos ? -1.0 : std::atof(line.c_str() + at + word.size());
    };
    EXPECT_GT(secondsAfter(lines[hidden], " holds at "), 0) << lines[hidden];
    EXPECT_EQ(secondsAfter(lines[hidden], " holds at "), secondsAfter(lines[shown], " from "))
        << lines[hidden] << " / " << lines[shown];
    // Every waking is shown in the frame that woke it.
    int woken = 0;
    for (const std::string& line : lines) {
        int taken = 0, presented = 0;
        if (std::sscanf(line.c_str(), "Awake after the rest in frame %d, shown in frame %d", &taken,
                        &presented) == 2) {
            EXPECT_EQ(presented, taken) << line;
            ++woken;
        }
    }
    EXPECT_GE(woken, 3) << "the start, the salon and the finish page's taps";
}

// A window covered whole by another one that has the focus is as away as a
// hidden one: on the moving start screen (no rest yet) it presents nothing
// and the game's time holds until the cover goes. Covered while it keeps
// the focus, it is still seen.
TEST(WindowTest, CoveredAndUnfocusedTheWindowPresentsNothing) {
    if (RunShell("command -v xvfb-run && command -v xdotool && command -v xmessage").status != 0) {
        GTEST_SKIP() << "xvfb-run, xdotool or xmessage is not installed";
    }
    TempFolder dir;
    dir.Write("cover.script", kSanitized ? "wait 6\ntap PrivacyAcceptButton\nwait 2\n"
                                           "screenshot start.png\nwait 60\n"
                                         : "wait 6\ntap PrivacyAcceptButton\nwait 2\n"
                                           "screenshot start.png\nwait 8\n");
    const auto started =
        GameUnderXvfb(dir.path(), "cover",
                      {"--data-dir", "data", "--pictures-dir", "pictures", "--log", "game.log",
                       "--frame-rate-log", "--script", "cover.script"});
    Child& game = *started;
    ASSERT_TRUE(game.started());
    const auto log = [&] { return ReadText(dir / "game.log"); };
    std::optional<Display> server = DisplayOf(game, dir.path());
    ASSERT_TRUE(server) << game.Output();
    Display& x = *server;
    ASSERT_TRUE(WaitUntil([&] { return Contains(log(), "screenshot written to start.png"); },
                          StepSeconds() * 2, 0.05))
        << game.Output();
    ASSERT_TRUE(x.FindWindow());
    const std::string window = x.Run("xdotool search --onlyvisible --name '^Makeup Salon$'").output;
    // A plain X window over the whole screen; the game keeps the focus first.
    Child cover({"xmessage", "-name", "cover", "-geometry", "1280x1024+0+0", "cover"}, dir.path(),
                "xmessage", x.ClientEnvironment());
    ASSERT_TRUE(cover.started());
    std::string coverWindow;
    ASSERT_TRUE(WaitUntil(
        [&] {
            coverWindow = x.Run("xdotool search --onlyvisible --classname '^cover$'").output;
            return !coverWindow.empty();
        },
        StepSeconds(), 0.1));
    x.Run("xdotool windowfocus --sync " + window);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_FALSE(Contains(log(), "Window covered")) << "covered but focused is still seen";
    x.Run("xdotool windowfocus --sync " + coverWindow);
    ASSERT_TRUE(
        WaitUntil([&] { return Contains(log(), "Window covered and unfocused"); }, StepSeconds()))
        << log();
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    x.Run("xdotool windowunmap --sync " + coverWindow);
    ASSERT_TRUE(WaitUntil([&] { return Contains(log(), "Window shown"); }, StepSeconds())) << log();
    const Finished end = game.Wait(StepSeconds() * 2);
    ASSERT_EQ(end.status, 0) << Describe(end) << log();

    std::vector<std::string> lines;
    std::istringstream text(log());
    for (std::string line; std::getline(text, line);) {
        lines.push_back(line);
    }
    const std::size_t covered = LineOf(lines, "Window covered and unfocused");
    const std::size_t shown = LineOf(lines, "Window shown");
    ASSERT_LT(covered, shown);
    const std::vector<FrameRate> rates = FrameRates(lines);
    // Seconds wholly inside the cover present nothing; after it, frames again.
    int stillSeconds = 0, movingAfter = 0;
    for (std::size_t i = 1; i < rates.size(); ++i) {
        if (rates[i - 1].after > covered && rates[i].after < shown) {
            EXPECT_EQ(rates[i].shown, 0) << "a covered second presented frames";
            stillSeconds += rates[i].run > 0 ? 1 : 0;
        } else if (rates[i - 1].after > shown && rates[i].shown > 0) {
            ++movingAfter;
        }
    }
    EXPECT_GE(stillSeconds, 1);
    EXPECT_GE(movingAfter, 1) << "the start screen moves again once uncovered";
    const auto secondsAfter = [](const std::string& line, std::string_view word) {
        const std::size_t at = line.find(word);
        return at == line.npos ? -1.0 : std::atof(line.c_str() + at + word.size());
    };
    EXPECT_GT(secondsAfter(lines[covered], " holds at "), 0) << lines[covered];
    EXPECT_EQ(secondsAfter(lines[covered], " holds at "), secondsAfter(lines[shown], " from "))
        << lines[covered] << " / " << lines[shown];
}

}  // namespace
}  // namespace e2e
