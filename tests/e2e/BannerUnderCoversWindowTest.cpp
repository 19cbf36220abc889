// The banner in the real program's window (Xvfb), where the grown-ups gate
// and its note show: no banner over the intro video, and under each cover
// (the rate panel, the gate, its note, the exit panel, a rewarded video) the
// banner is off the screen and a tap where it stands reaches the cover, or
// nothing, never the ad. With no cover up, the same tap is the banner's: it
// asks for a grown-up before its page opens.
#include <sstream>
#include <string>

#include "E2eSupport.h"
#include "platform/device/GrownUpsGate.h"
#include "support/RunShell.h"

namespace e2e {
namespace {

using testsupport::RunShell;

constexpr int kGateSeed = 7;
// The demo banner's blue, as it draws.
const Rgb kBannerBlue{41, 115, 217};

// The banner's strip: the top 150 of the canvas's 1920 rows.
int BannerPixels(const Picture& picture) {
    int n = 0;
    const int rows = picture.height() * 150 / 1920;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            n += Distance(picture.At(x, y), kBannerBlue) < 40;
        }
    }
    return n;
}

// The choice (Choice1 to Choice6) that answers the question right.
std::string RightChoice(const engine::GateQuestion& q) {
    for (int i = 0; i < engine::GateQuestion::kChoices; ++i) {
        if (q.choices[static_cast<std::size_t>(i)] == q.answer()) {
            return "GrownUpsGate/Choice" + std::to_string(i + 1);
        }
    }
    return "";
}

bool GateUp(const Json& state) {
    return state.contains("grownUpsGate");
}

TEST(BannerUnderCoversWindowTest, NoBannerOverTheIntroNorUnderACoverAndItsPlaceTakesNoTap) {
    if (RunShell("command -v xvfb-run").status != 0) {
        GTEST_SKIP() << "xvfb-run is not installed";
    }
    TempFolder dir;
    dir.Write("window.toml", "[grown_ups_gate]\nseed = " + std::to_string(kGateSeed) +
                                 "\n[demo_ads]\nload_delay = 0.0\nrewarded_seconds = 1.0\n");
    // The gate's two questions for the rate panel's store address.
    engine::GrownUpsGate expected(true, kGateSeed);
    expected.Ask({});
    const std::string first = RightChoice(expected.question());
    expected.Answer(expected.question().answer());
    const std::string second = RightChoice(expected.question());
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());

    // Where the banner stands, in script points (from the canvas's top-left).
    const std::string banner = "tap 540 75\nwait 0.4\n";
    std::ostringstream s;
    s << "wait 6\ntap PrivacyAcceptButton\nwait 0.5\n"
      << "tap StartButton\nwait 1.5\nscreenshot intro.png\ndump intro.json\n"
      << "tap SkipButton\nwait 2\nscreenshot salon.png\n"
      // The rate panel from the menu bar.
      << "tap MenuBar/RateButton\nwait 0.6\nscreenshot rate.png\n"
      << banner
      << "dump rate.json\n"
      // The gate, from the panel's "Rate".
      << "tap ConfirmRateGame\nwait 0.6\nscreenshot gate.png\ndump gate-asked.json\n"
      << banner
      << "dump gate.json\n"
      // Passed: no store here, so the note shows the address.
      << "tap " << first << "\nwait 0.4\ntap " << second << "\nwait 3\nscreenshot note.png\n"
      << banner << "dump note.json\n"
      << "tap GrownUpsNote/CloseButton\nwait 0.4\ntap CancelRateGame\nwait 0.6\n"
      << "dump after-gate.json\n"
      // The exit panel from the back key.
      << "key back\nwait 0.6\nscreenshot exit.png\n"
      << banner << "dump exit.json\n"
      << "tap NoButton\nwait 0.6\n"
      // A rewarded video, from a locked glitter colour.
      << "swipe forward\nwait 0.8\nswipe forward\nwait 0.8\nswipe forward\nwait 0.8\n"
      << "tap GlitterButton\nwait 1\ntap EyelinersGlitterController/Eyeliner5Button\nwait 0.4\n"
      << "tap RewardCardPlayButton\nwait 0.4\n"
      << "screenshot video.png\n"
      << banner << "dump video.json\n"
      << "wait 1\ntap DemoAd/CloseButton\nwait 0.6\n"
      << "dump uncovered.json\nscreenshot uncovered.png\n"
      // No cover: the banner takes the tap.
      << banner << "dump tapped.json\n";
    dir.Write("covers.script", s.str());
    Child game({"xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", SALON_BINARY, "--size", "540x960",
                "--config", "window.toml", "--data-dir", "data", "--pictures-dir", "pictures",
                "--log", "game.log", "--script", "covers.script"},
               dir.path(), "covers",
               {{"SDL_AUDIODRIVER", "dummy"}, {"ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1"}});
    ASSERT_TRUE(game.started());
    const Finished end = game.Wait(kSanitized ? 300 : 120);
    ASSERT_EQ(end.status, 0) << Describe(end) << ReadText(dir / "game.log");
    const std::string log = ReadText(dir / "game.log");

    // The intro video plays with no banner over it; the salon has one.
    const Json intro = ReadJson(dir / "intro.json");
    EXPECT_TRUE(Active(intro, "VideoPlayer"));
    EXPECT_EQ(BannerPixels(ReadPicture(dir / "intro.png")), 0);
    const Picture salon = ReadPicture(dir / "salon.png");
    EXPECT_GT(BannerPixels(salon), salon.width() * 60) << "no banner in the salon";

    // Under each cover: no banner pixel, the cover still up, no gate asked
    // for the ad's page.
    struct Cover {
        const char* name;
        const char* object;  // what shows the cover
    };
    const Cover covers[] = {{"rate", "RateGamePanel"},
                            {"gate", "GrownUpsGate"},
                            {"note", "GrownUpsNote"},
                            {"exit", "ExitPanel"},
                            {"video", "DemoAd"}};
    for (const Cover& c : covers) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BannerPixels(ReadPicture(dir / (std::string(c.name) + ".png"))), 0);
        const Json state = ReadJson(dir / (std::string(c.name) + ".json"));
        ASSERT_FALSE(state.is_discarded());
        const Json* cover = nullptr;  // at the scene's root
        for (const Json& o : state["objects"]) {
            if (o["path"] == c.object) {
                cover = &o;
            }
        }
        ASSERT_NE(cover, nullptr) << c.object;
        EXPECT_TRUE((*cover)["active"].get<bool>()) << "the tap closed nothing";
        EXPECT_EQ(GateUp(state), c.object == std::string("GrownUpsGate"))
            << "a gate for the ad's page";
    }
    // The gate kept its question: the tap fell on its backdrop.
    const Json asked = ReadJson(dir / "gate-asked.json");
    ASSERT_TRUE(GateUp(asked));
    EXPECT_EQ(ReadJson(dir / "gate.json")["grownUpsGate"], asked["grownUpsGate"]);
    EXPECT_FALSE(GateUp(ReadJson(dir / "after-gate.json"))) << "no tap on the ad was waiting";
    EXPECT_FALSE(GateUp(ReadJson(dir / "uncovered.json")));
    EXPECT_FALSE(Contains(log, "HandleAdOpened event received"));

    // Uncovered, the banner is back, and a tap on it asks for a grown-up.
    const Picture uncovered = ReadPicture(dir / "uncovered.png");
    EXPECT_GT(BannerPixels(uncovered), uncovered.width() * 60) << "the banner came back";
    EXPECT_TRUE(GateUp(ReadJson(dir / "tapped.json"))) << "the banner took the tap";
}

}  // namespace
}  // namespace e2e
