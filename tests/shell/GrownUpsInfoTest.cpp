// The grown-ups' info behind the gate: the panel with the version, the
// privacy page and the licences, with the addresses heard through the
// recording application.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/headless/FrameStepper.h"
#include "platform/headless/RecordingApplication.h"
#include "platform/ui/UI.h"
#include "salon/GameConfig.h"
#include "shell/GrownUpsInfo.h"
#include "support/GateAnswers.h"

namespace {

using engine::GameObject;
using Strings = std::vector<std::string>;

constexpr const char* kLicences = "/usr/share/doc/makeup-salon/copyright";
constexpr const char* kPrivacyPage = "https://salon.test/privacypolicy.html";

// The start screen's info button and the panel it opens, on an application
// whose gate asks as on a device.
struct InfoScreen {
    explicit InfoScreen(std::string licences = kLicences, std::string privacy = kPrivacyPage)
        : config(MakeConfig(licences, privacy)) {
        app.SetGatePassesAtOnce(false);
        engine.services().Provide<game::GameConfig>(&config);
        engine.services().Provide<engine::Application>(&app);
        engine.RegisterScene(1, "Game", [this](engine::Scene& s) {
            info = &s.CreateObject("GrownUpsInfo").AddComponent<game::GrownUpsInfo>();
            const auto button = [&s](const char* name, GameObject* parent) {
                return &s.CreateObject(name, parent).AddComponent<engine::Button>();
            };
            using G = game::GrownUpsInfo;
            engine::Wire(*info, &G::_grownUpsInfoButton, button("GrownUpsInfoButton", nullptr));
            panel = &s.CreateObject("GrownUpsInfoPanel");
            engine::Wire(*info, &G::_grownUpsInfoPanel, panel);
            engine::Wire(*info, &G::_privacyPolicyButton, button("PrivacyPolicyButton", panel));
            engine::Wire(*info, &G::_licencesButton, button("LicencesButton", panel));
            engine::Wire(*info, &G::_grownUpsInfoCloseButton,
                         button("GrownUpsInfoCloseButton", panel));
            panel->SetActive(false);
        });
        engine.LoadScene(1);
        stepper.Step(1);
    }

    static game::GameConfig MakeConfig(const std::string& licences, const std::string& privacy) {
        game::GameConfig c;
        c.grownUpsGate = true;
        c.licences = licences;
        c.privacyPageUrl = privacy;
        return c;
    }

    engine::Engine engine;
    game::GameConfig config;
    engine::headless::RecordingApplication app{engine, config};
    engine::headless::FrameStepper stepper{engine};
    game::GrownUpsInfo* info = nullptr;
    GameObject* panel = nullptr;
};

// A child tapping the button meets the gate; only a right answer opens the
// panel, a wrong row or the cancel button leaves it closed.
TEST(GrownUpsInfoTest, ThePanelOpensOnlyThroughTheGate) {
    InfoScreen screen;
    engine::GrownUpsGate& gate = screen.app.grownUpsGate();
    screen.info->_grownUpsInfoButton->Click();
    EXPECT_FALSE(screen.panel->activeSelf());
    ASSERT_TRUE(gate.shown());
    for (int pick = 0; pick <= engine::GrownUpsGate::kWrongAnswersAllowed; ++pick) {
        gate.Answer(gate.question().answer() + 1);
    }
    EXPECT_FALSE(gate.shown()) << "three wrong answers close the gate";
    EXPECT_FALSE(screen.panel->activeSelf());

    screen.info->_grownUpsInfoButton->Click();
    gate.Cancel();
    EXPECT_FALSE(screen.panel->activeSelf());

    screen.info->_grownUpsInfoButton->Click();
    testsupport::AnswerTheGate(gate);
    EXPECT_TRUE(screen.panel->activeSelf());
    EXPECT_TRUE(screen.app.openedAddresses().empty()) << "opening the panel opens nothing";
}

// Behind the gate already, each link opens at once (no second question) and
// the panel closes behind it; the close button only closes.
TEST(GrownUpsInfoTest, EachLinkOpensItsPageOnceAndThePanelCloses) {
    const struct {
        const char* button;
        Strings opened;
    } kCases[] = {
        {"PrivacyPolicyButton", {kPrivacyPage}},
        {"LicencesButton", {kLicences}},
        {"GrownUpsInfoCloseButton", {}},
    };
    for (const auto& c : kCases) {
        InfoScreen screen;
        screen.info->_grownUpsInfoButton->Click();
        testsupport::AnswerTheGate(screen.app.grownUpsGate());
        ASSERT_TRUE(screen.panel->activeSelf());
        screen.engine.scene()->FindObject(c.button)->GetComponent<engine::Button>()->Click();
        EXPECT_FALSE(screen.app.grownUpsGate().shown()) << c.button;
        EXPECT_EQ(screen.app.openedAddresses(), c.opened) << c.button;
        EXPECT_FALSE(screen.panel->activeSelf()) << c.button;
    }
}

// Where the device has no licences to open, or no privacy page is set, that
// entry is not offered: a button that opens nothing is not shown.
TEST(GrownUpsInfoTest, AnEntryWithNothingToOpenIsNotOffered) {
    const struct {
        const char* licences;
        const char* privacy;
        bool licencesShown, privacyShown;
    } kCases[] = {
        {kLicences, kPrivacyPage, true, true},
        {"", kPrivacyPage, false, true},
        {kLicences, "", true, false},
    };
    for (const auto& c : kCases) {
        InfoScreen screen(c.licences, c.privacy);
        EXPECT_EQ(screen.info->_licencesButton->gameObject().activeSelf(), c.licencesShown)
            << c.licences << " " << c.privacy;
        EXPECT_EQ(screen.info->_privacyPolicyButton->gameObject().activeSelf(), c.privacyShown)
            << c.licences << " " << c.privacy;
    }
}

// The gate outlives the scene that asked: answered after the scene went, it
// opens nothing (and touches nothing of the old scene).
TEST(GrownUpsInfoTest, AGateAnsweredAfterTheSceneWentOpensNothing) {
    InfoScreen screen;
    screen.info->_grownUpsInfoButton->Click();
    screen.engine.UnloadScene();
    ASSERT_TRUE(screen.app.grownUpsGate().shown());
    testsupport::AnswerTheGate(screen.app.grownUpsGate());
    EXPECT_FALSE(screen.app.grownUpsGate().shown());
    EXPECT_TRUE(screen.app.openedAddresses().empty());
}

}  // namespace
