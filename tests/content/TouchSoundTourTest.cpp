// Every touch answers: a tour over the buttons of every screen of the real
// game, each tapped where a child would tap it, and each must sound. Only
// the buttons listed below, each with its reason, may stay silent.
#include <functional>
#include <map>
#include <set>
#include <string>

#include "GameSceneTest.h"
#include "ads/AdsManager.h"
#include "platform/ads/DemoAdNetwork.h"
#include "platform/device/GrownUpsGatePresenter.h"
#include "platform/ui/UI.h"
#include "platform/ui/UIElements.h"
#include "support/GateAnswers.h"

namespace content_test {
namespace {

// The silent ones, and why.
const std::map<std::string, std::string, std::less<>> kSilent = {
    {"SoundButton", "muting: the tap silences the game, its own answer with it (unmuting sounds)"},
};

// The real game with what draws over it on a device: the demo network's
// full-screen ads and the grown-ups gate.
engine::DemoAdSettings QuickAds() {
    engine::DemoAdSettings s;
    s.loadDelay = 0;
    s.closableAfter = 0;
    s.rewardedSeconds = 1;
    return s;
}

struct TourRun : GameSceneRun {
    engine::DemoAdNetwork demo{engine, QuickAds()};
    engine::GrownUpsGatePresenter gate{engine};

    TourRun() {
        engine.AddSystem(demo);
        demo.SetDeliveryAtRaise(true);  // as headless runs have it: no race with the frames
        engine.services().Provide<engine::AdNetwork>(&demo);
        application.SetGatePassesAtOnce(false);  // as on a device
    }
    ~TourRun() {
        engine.UnloadScene();
        engine.RemoveSystem(demo);
        engine.services().Provide<engine::AdNetwork>(&network);
    }
};

struct Screen {
    const char* name;
    std::function<void(TourRun&)> reach;
};

void OpenSalon(TourRun& r) {
    r.EnterSalon();
}

const Screen kScreens[] = {
    {"privacy",
     [](TourRun& r) {
         r.stepper.RunUntil([&r] { return !r.Find("LoadingPanel").activeSelf(); }, 200);
     }},
    {"start",
     [](TourRun& r) {
         r.stepper.RunUntil([&r] { return !r.Find("LoadingPanel").activeSelf(); }, 200);
         r.Tap("PrivacyAcceptButton");
         r.stepper.Step(30);
     }},
    {"more games",
     [](TourRun& r) {
         r.stepper.RunUntil([&r] { return !r.Find("LoadingPanel").activeSelf(); }, 200);
         r.Tap("PrivacyAcceptButton");
         r.Tap("MoreGamesOpenButton");
         r.stepper.Step(30);
     }},
    {"grown-ups info",
     [](TourRun& r) {
         r.stepper.RunUntil([&r] { return !r.Find("LoadingPanel").activeSelf(); }, 200);
         r.Tap("PrivacyAcceptButton");
         r.Tap("GrownUpsInfoButton");
         testsupport::AnswerTheGate(r.application.grownUpsGate());
         r.stepper.Step(30);
     }},
    {"salon page 1", OpenSalon},
    {"salon page 2",
     [](TourRun& r) {
         OpenSalon(r);
         r.Tap("BlushButton");
         r.stepper.Step(30);
     }},
    {"salon page 5",
     [](TourRun& r) {
         OpenSalon(r);
         r.Tap("LipstickButton");
         r.stepper.Step(30);
     }},
    {"salon page 7",
     [](TourRun& r) {
         OpenSalon(r);
         r.Tap("CrownsButton");
         r.stepper.Step(30);
     }},
    {"salon page 8",
     [](TourRun& r) {
         OpenSalon(r);
         r.Tap("StonesButton");
         r.stepper.Step(30);
     }},
    {"rate panel",
     [](TourRun& r) {
         OpenSalon(r);
         r.Tap("MenuBar/RateButton");
         r.stepper.Step(30);
     }},
    {"exit panel",
     [](TourRun& r) {
         OpenSalon(r);
         r.input.BackKey();
         r.stepper.Step(30);
     }},
    {"reward card",
     [](TourRun& r) {
         OpenSalon(r);
         r.Tap("CrownsButton");
         r.Tap("Crowns6Button");
         r.stepper.Step(30);
     }},
    {"rewarded video",
     [](TourRun& r) {
         OpenSalon(r);
         r.Tap("CrownsButton");
         r.Tap("Crowns6Button");
         r.Tap("RewardCardPlayButton");
         r.stepper.Step(90);
     }},
    {"finish page",
     [](TourRun& r) {
         OpenSalon(r);
         for (int i = 0; i < 9; ++i) {
             r.Swipe(true);
         }
         r.stepper.Step(90);
     }},
    {"grown-ups gate",
     [](TourRun& r) {
         OpenSalon(r);
         r.application.OpenURL("https://example.com/");
         r.stepper.Step(30);
     }},
};

// The buttons a child can tap now: shown, enabled and on the canvas, and
// the topmost thing under their centre.
std::vector<std::string> TappableButtons(TourRun& run) {
    std::vector<std::string> names;
    const std::vector<engine::UIElement> ui = engine::CollectUIElements(run.scene());
    for (const engine::UIElement& e : ui) {
        engine::Button* b = e.button;
        if (b == nullptr || !b->isActiveAndEnabled() || !b->interactable()) {
            continue;
        }
        const auto at = engine::InputSystem::ScreenPointOf(b->gameObject());
        if (!at || !run.engine.screen().OnCanvas(*at)) {
            continue;
        }
        const engine::UIElement* top = engine::UIHitTest(ui, run.engine.screen(), *at);
        if (top == nullptr || engine::ButtonOf(top->object()) != b) {
            continue;
        }
        names.push_back(b->gameObject().Path());
    }
    return names;
}

TEST(TouchSoundTourTest, EveryButtonOfEveryScreenSounds) {
    std::set<std::string> silent;
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        auto run = std::make_unique<TourRun>();
        screen.reach(*run);
        const std::vector<std::string> buttons = TappableButtons(*run);
        ASSERT_FALSE(buttons.empty());
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            engine::GameObject* object = run->scene().FindObject(buttons[i]);
            ASSERT_NE(object, nullptr) << buttons[i];
            const std::string name = object->name();  // the tap may destroy it
            run->stepper.Step(70);                    // past any lock of the last tap
            run->mixer.TakePlayedClips();
            ASSERT_TRUE(run->input.Tap(*object)) << buttons[i];
            run->stepper.Step(55);  // the replay waits for a brush to go down
            std::vector<std::string> heard = run->mixer.TakePlayedClips();
            std::erase(heard, "music");  // the music starting is no answer
            if (std::getenv("TOUR_VERBOSE") != nullptr) {
                std::cerr << screen.name << ": " << buttons[i] << ":";
                for (const auto& h : heard)
                    std::cerr << " " << h;
                std::cerr << "\n";
            }
            if (heard.empty() && !kSilent.contains(name)) {
                silent.insert(std::string(screen.name) + ": " + buttons[i]);
            }
            // A tap that changed the screen, the sound or ended the game
            // starts it again.
            if (name == "SoundButton" || name == "YesButton" || name == "ExitGameButton" ||
                TappableButtons(*run) != buttons) {
                run = std::make_unique<TourRun>();
                screen.reach(*run);
            }
        }
    }
    std::string list;
    for (const std::string& s : silent) {
        list += s + "\n";
    }
    EXPECT_TRUE(silent.empty()) << "silent touches:\n" << list;
}

}  // namespace
}  // namespace content_test
