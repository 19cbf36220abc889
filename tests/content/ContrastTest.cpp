// Every text on every button and panel reads at a contrast of at least
// 4.5 : 1 against what is drawn under it. Each screen of the game is drawn
// without its texts, then with one text at a time: the pixels that text
// changes are its letters, and what the first picture shows there is its
// background. The median contrast over its letters is the text's.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "GameSceneTest.h"
#include "platform/core/Color.h"
#include "platform/device/GrownUpsGatePresenter.h"
#include "platform/ui/UI.h"

namespace content_test {
namespace {

constexpr double kLeast = 4.5;
constexpr int kWidth = 540, kHeight = 960;

double Linear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(double r, double g, double b) {
    return 0.2126 * Linear(r) + 0.7152 * Linear(g) + 0.0722 * Linear(b);
}

double Contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

TEST(ContrastSelfTest, TheRatioIsTheOneOfTheWebsGuidelines) {
    EXPECT_NEAR(Contrast(Luminance(1, 1, 1), Luminance(0, 0, 0)), 21.0, 1e-9);
    EXPECT_NEAR(Contrast(Luminance(1, 1, 1), Luminance(0x76 / 255.0, 0x76 / 255.0, 0x76 / 255.0)),
                4.54, 0.01);
}

struct Screen {
    std::vector<engine::Color32> pixels;
    engine::Color32 At(int x, int y) const { return pixels[std::size_t(y) * kWidth + x]; }
};

class ContrastRun {
  public:
    ContrastRun() {
        run.renderer.Resize(kWidth, kHeight);
        run.application.SetGatePassesAtOnce(false);
    }

    // Measures every text showing now (within `root` if given: the texts of
    // the game dimmed under a panel are not read through it); those read too
    // faintly are listed.
    void MeasureShowing(const std::string& screen, const engine::GameObject* root = nullptr) {
        std::vector<engine::Text*> all, texts;
        for (engine::Text* t : run.scene().ComponentsOfType<engine::Text>()) {
            if (t->isActiveAndEnabled() && !t->text().empty() && t->color().a > 0) {
                all.push_back(t);
                if (root == nullptr || Within(t->gameObject(), *root)) {
                    texts.push_back(t);
                }
            }
        }
        for (engine::Text* t : all) {
            t->SetEnabled(false);
        }
        const Screen bare = Draw();
        for (engine::Text* t : texts) {
            t->SetEnabled(true);
            const Screen with = Draw();
            t->SetEnabled(false);
            std::vector<double> ratios;
            const engine::Color c = t->color();
            const double ink = Luminance(c.r, c.g, c.b);
            for (int y = 0; y < kHeight; ++y) {
                for (int x = 0; x < kWidth; ++x) {
                    const engine::Color32 a = bare.At(x, y), b = with.At(x, y);
                    if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 90) {
                        ratios.push_back(
                            Contrast(ink, Luminance(a.r / 255.0, a.g / 255.0, a.b / 255.0)));
                    }
                }
            }
            if (ratios.empty()) {
                continue;  // drawn nowhere here (off the canvas, under another panel)
            }
            measured.insert(t);
            std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
            const double ratio = ratios[ratios.size() / 2];
            if (ratio < kLeast) {
                faint.push_back(screen + ": \"" + t->text() + "\" (" + t->gameObject().Path() +
                                ") " + std::to_string(ratio).substr(0, 4) + " : 1");
            }
        }
        for (engine::Text* t : all) {
            t->SetEnabled(true);
        }
    }

    static bool Within(const engine::GameObject& o, const engine::GameObject& root) {
        for (const engine::GameObject* p = &o; p != nullptr; p = p->parent()) {
            if (p == &root) {
                return true;
            }
        }
        return false;
    }

    // Shows a panel by itself over the game, measures it and hides it again.
    void MeasurePanel(const char* name) {
        engine::GameObject& panel = run.Find(name);
        const bool was = panel.activeSelf();
        panel.SetActive(true);
        run.stepper.Step(2);
        MeasureShowing(name, &panel);
        panel.SetActive(was);
        run.stepper.Step(2);
    }

    Screen Draw() {
        run.renderer.Render(run.scene());
        Screen s;
        s.pixels.reserve(std::size_t(kWidth) * kHeight);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                s.pixels.push_back(run.renderer.PixelAt(x, y));
            }
        }
        return s;
    }

    GameSceneRun run;
    engine::GrownUpsGatePresenter gate{run.engine};
    std::set<const engine::Text*> measured;
    std::vector<std::string> faint;
};

TEST(ContrastTest, EveryTextOnEveryButtonAndPanelReadsAtFourAndAHalfToOne) {
    ContrastRun c;
    GameSceneRun& run = c.run;
    run.stepper.Step(2);
    c.MeasureShowing("loading");
    run.stepper.RunUntil([&] { return !run.Find("LoadingPanel").activeSelf(); }, 200);
    run.stepper.Step(30);
    c.MeasurePanel("PrivacyPolicyPanel");
    if (run.Find("PrivacyPolicyPanel").activeSelf()) {
        run.Tap("PrivacyAcceptButton");
    }
    c.MeasureShowing("start screen");
    for (const char* panel : {"StartPanel/ExitPanel", "MoreGamesPanel", "GrownUpsInfoPanel"}) {
        c.MeasurePanel(panel);
    }
    run.Tap("StartButton");
    run.Tap("SkipButton");
    run.stepper.Step(60);
    c.MeasureShowing("salon");
    c.MeasurePanel("RateGamePanel");
    run.input.BackKey();
    run.stepper.Step(30);
    c.MeasureShowing("exit panel", run.Find("NoButton").parent());
    run.Tap("NoButton");
    // Each table page in turn.
    for (int page = 1; page < 8; ++page) {
        run.Swipe(true);
        c.MeasureShowing("table page " + std::to_string(page + 1));
    }
    run.Tap("FotoButton");
    run.stepper.Step(60);
    c.MeasureShowing("finish page");

    run.application.OpenURL("https://example.com/");
    run.stepper.Step(3);
    c.MeasureShowing("grown-ups gate", c.gate.panel());

    EXPECT_TRUE(c.faint.empty()) << [&] {
        std::string all;
        for (const auto& s : c.faint) {
            all += "\n  " + s;
        }
        return "below 4.5 : 1:" + all;
    }();
    // Each of the game's own texts was measured on one screen or another.
    std::vector<std::string> unseen;
    for (const engine::Text* t : run.scene().ComponentsOfType<engine::Text>()) {
        if (!t->text().empty() && !c.measured.contains(t) &&
            t->gameObject().Path().find("GrownUps") == std::string::npos) {
            unseen.push_back(t->gameObject().Path() + " \"" + t->text() + "\"");
        }
    }
    EXPECT_TRUE(unseen.empty()) << [&] {
        std::string all;
        for (const auto& s : unseen) {
            all += "\n  " + s;
        }
        return "never measured:" + all;
    }();
}

// The mark of the chosen swatch or item stands out from the panel at 3 : 1
// at least: drawn with and without it, the pixels it changes are the mark,
// and what lies there without it is its background.
double MarkContrast(ContrastRun& c, const std::string& button) {
    engine::GameObject* shade = nullptr;
    for (engine::GameObject* child : c.run.Find(button).children()) {
        shade = child->name() == "Shade" ? child : shade;
    }
    EXPECT_NE(shade, nullptr) << button;
    if (shade == nullptr || !shade->activeSelf()) {
        ADD_FAILURE() << button << ": no mark shown after the tap";
        return 0;
    }
    shade->SetActive(false);
    const Screen bare = c.Draw();
    shade->SetActive(true);
    const Screen with = c.Draw();
    std::vector<double> ratios;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const engine::Color32 a = bare.At(x, y), b = with.At(x, y);
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 90) {
                ratios.push_back(Contrast(Luminance(a.r / 255.0, a.g / 255.0, a.b / 255.0),
                                          Luminance(b.r / 255.0, b.g / 255.0, b.b / 255.0)));
            }
        }
    }
    if (ratios.empty()) {
        ADD_FAILURE() << button << ": the mark changes nothing on the screen";
        return 0;
    }
    std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
    return ratios[ratios.size() / 2];
}

TEST(ContrastTest, TheChosenSwatchsMarkStandsOutFromThePanelAtThreeToOne) {
    ContrastRun c;
    GameSceneRun& run = c.run;
    run.EnterSalon();
    run.stepper.Step(60);
    // Table page by page: the category, then a colour or an item of it.
    const struct {
        int page;
        const char* category;
        const char* pick;
    } kPicks[] = {
        {0, "SkintoneButton", "Skintone2Button"},
        {1, "BlushButton", "Blush1Button"},
        {2, "EyelashesButton", "Eyelashes1Button"},
        {2, "FardButton", "Fards16Button"},  // on the second page, at the edge
        {3, "EyelinerButton", "EyelinerPage1/Eyeliner2Button"},
        {3, "GlitterButton", "EyelinersGlitterController/Eyeliner1Button"},
        {4, "LipstickButton", "Lipstick1Button"},
        {5, "HairButton", "Hair2Button"},
    };
    int page = 0;
    for (const auto& pick : kPicks) {
        SCOPED_TRACE(pick.pick);
        for (; page < pick.page; ++page) {
            run.Swipe(true);
        }
        run.Tap(pick.category);
        run.stepper.Step(30);
        if (std::string(pick.pick) == "Fards16Button") {
            run.Tap("FardsUpperPageButton");
            run.stepper.Step(30);
        }
        run.Tap(pick.pick);
        run.stepper.Step(30);
        EXPECT_GE(MarkContrast(c, pick.pick), 3.0);
    }
}

}  // namespace
}  // namespace content_test
