// The grown-ups gate on screen: hold to pass, let go or cancel to stay.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/GameConfig.h"
#include "platform/GrownUpsGatePresenter.h"
#include "platform/UI.h"
#include "platform/headless/FrameStepper.h"
#include "platform/headless/HeadlessInput.h"
#include "platform/headless/RecordingApplication.h"

using namespace engine;

namespace {

// The input, presenter, stepper and application each take the engine, so it is declared first:
// members are destroyed in reverse order and the engine goes last.
struct GateFixture : ::testing::Test {
    Engine engine;
    GameConfig config;
    headless::RecordingApplication app{engine, config};
    headless::HeadlessInput input{engine};
    GrownUpsGatePresenter presenter{engine};
    headless::FrameStepper stepper{engine};
    Button* gameButton = nullptr;

    void SetUp() override {
        // With passing at once left on, an address would open without the gate, and no panel would
        // appear to hold or cancel.
        app.SetGatePassesAtOnce(false);
        engine.services().Provide<Application>(&app);
        engine.RegisterScene(1, "Game", [&](Scene& s) {
            GameObject& b = s.CreateObject("RateButton");
            b.transform().SetLocalPosition({540, 960, 0});
            // Centred at (540, 960), the button fills the 1080 by 1920 canvas, so a touch that
            // slipped through the gate would raise its click count.
            b.AddComponent<UIRect>().SetSize({1080, 1920});
            b.AddComponent<Image>();
            gameButton = &b.AddComponent<Button>();
        });
        engine.LoadScene(1);
        stepper.Step(1);
        app.OpenURL("market://details?id=com.example.makeupsalon");
        // The panel is there to be found only after a frame has run since the request.
        stepper.Step(1);
    }
    Vec2 HoldPoint() {
        // Dereferences the panel without a check, so the gate must be on screen.
        return InputSystem::ScreenPointOf(*presenter.panel()->Find("HoldButton")).value();
    }
};

TEST_F(GateFixture, HoldingThreeSecondsLetsTheAddressOutAndTheGateGoes) {
    ASSERT_NE(presenter.panel(), nullptr);
    EXPECT_TRUE(app.openedAddresses().empty());
    input.PointerDown(HoldPoint());
    // At 60 frames a second this is 2 of the 3 seconds: the bar stands near 0.67 and nothing has
    // opened.
    stepper.Step(2 * 60);
    EXPECT_TRUE(app.openedAddresses().empty());
    EXPECT_GT(presenter.panel()->Find("HoldButton/Progress")->GetComponent<Image>()->fillAmount(),
              0.6f);
    // Brings the hold to 181 frames, one past the 180 that make three seconds.
    stepper.Step(61);
    ASSERT_EQ(app.openedAddresses().size(), 1u);
    EXPECT_EQ(app.openedAddresses()[0], "market://details?id=com.example.makeupsalon");
    stepper.Step(1);
    EXPECT_EQ(presenter.panel(), nullptr);
    EXPECT_EQ(engine.scene()->FindObject("GrownUpsGate"), nullptr);
    EXPECT_EQ(gameButton->clickCount(), 0) << "the game under the gate took no touch";
}

TEST_F(GateFixture, LettingGoEarlyOrCancellingKeepsTheChildInTheGame) {
    input.PointerDown(HoldPoint());
    stepper.Step(60);
    input.PointerUp(HoldPoint());
    // Five more seconds would complete a hold that went on counting after the release.
    stepper.Step(300);
    EXPECT_TRUE(app.openedAddresses().empty());
    EXPECT_EQ(presenter.panel(), nullptr);

    app.OpenURL("https://www.example.com/privacypolicy.html");
    stepper.Step(1);
    ASSERT_NE(presenter.panel(), nullptr);
    ASSERT_TRUE(input.Tap(*presenter.panel()->Find("CancelButton")));
    stepper.Step(3);
    EXPECT_EQ(presenter.panel(), nullptr);
    stepper.Step(300);
    EXPECT_TRUE(app.openedAddresses().empty());
    EXPECT_EQ(gameButton->clickCount(), 0);
}

}  // namespace
