#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/device/GrownUpsGate.h"
#include "platform/headless/RecordingApplication.h"
#include "salon/GameConfig.h"

namespace {

using engine::GrownUpsGate;

constexpr double kFrame = 1.0 / 60.0;

class GateTest : public ::testing::Test {
  protected:
    void Ask() {
        gate_.Ask([this] { ++passed_; });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            gate_.Advance(kFrame);
        }
    }

    GrownUpsGate gate_;
    int passed_ = 0;
};

TEST_F(GateTest, HoldingThreeSecondsOfGameTimePasses) {
    EXPECT_FALSE(gate_.shown());
    Ask();
    EXPECT_TRUE(gate_.shown());
    EXPECT_FLOAT_EQ(gate_.progress(), 0.0f);
    Frames(60);  // not held yet: time alone does nothing
    EXPECT_FLOAT_EQ(gate_.progress(), 0.0f);

    gate_.Press();
    Frames(90);
    EXPECT_NEAR(gate_.progress(), 0.5f, 1e-4);
    gate_.Advance(0.0);  // paused game time holds the progress
    EXPECT_NEAR(gate_.progress(), 0.5f, 1e-4);
    Frames(89);
    EXPECT_EQ(passed_, 0);
    EXPECT_TRUE(gate_.shown());
    EXPECT_GT(gate_.progress(), 0.99f);
    Frames(1);  // frame 180: three seconds
    EXPECT_EQ(passed_, 1);
    EXPECT_FALSE(gate_.shown());
    EXPECT_FLOAT_EQ(gate_.progress(), 0.0f);

    // The finger still down, then up: nothing more happens.
    Frames(200);
    gate_.Release();
    EXPECT_EQ(passed_, 1);
}

TEST_F(GateTest, ReleasingEarlyOrTheCancelButtonDropsTheRequest) {
    Ask();
    gate_.Press();
    Frames(179);
    gate_.Release();
    EXPECT_FALSE(gate_.shown());
    gate_.Press();
    Frames(300);
    EXPECT_EQ(passed_, 0);

    Ask();
    gate_.Press();
    Frames(100);
    gate_.Cancel();
    EXPECT_FALSE(gate_.shown());
    Frames(300);
    EXPECT_EQ(passed_, 0);

    Ask();
    gate_.Cancel();  // before any press
    EXPECT_FALSE(gate_.shown());
    EXPECT_EQ(passed_, 0);
}

TEST_F(GateTest, ANewRequestReplacesTheWaitingOneAndStartsTheHoldOver) {
    int first = 0;
    gate_.Ask([&] { ++first; });
    gate_.Press();
    Frames(150);
    Ask();
    EXPECT_FLOAT_EQ(gate_.progress(), 0.0f);
    gate_.Press();
    Frames(180);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(passed_, 1);
}

TEST_F(GateTest, SwitchedOffARequestPassesAtOnce) {
    GrownUpsGate off(false);
    int passed = 0;
    off.Ask([&] { ++passed; });
    EXPECT_EQ(passed, 1);
    EXPECT_FALSE(off.shown());
}

TEST_F(GateTest, TheHoldTimeComesFromTheConfig) {
    GrownUpsGate gate(true, 1.5);
    gate.Ask([this] { ++passed_; });
    gate.Press();
    for (int i = 0; i < 89; ++i) {
        gate.Advance(kFrame);
    }
    EXPECT_EQ(passed_, 0);
    gate.Advance(kFrame);
    EXPECT_EQ(passed_, 1);
}

// Through the application: nothing leaves the game before the hold is done.
TEST_F(GateTest, TheApplicationOpensAnAddressOnlyAfterTheGatePasses) {
    engine::Engine engine;
    engine::headless::RecordingApplication app(engine);
    app.SetGatePassesAtOnce(false);
    GrownUpsGate& gate = app.grownUpsGate();

    app.OpenURL("https://example.com/privacypolicy.html");
    EXPECT_TRUE(gate.shown());
    EXPECT_TRUE(app.openedAddresses().empty());
    gate.Press();
    for (int i = 0; i < 179; ++i) {
        gate.Advance(kFrame);
    }
    EXPECT_TRUE(app.openedAddresses().empty());
    gate.Advance(kFrame);
    EXPECT_EQ(app.openedAddresses(),
              std::vector<std::string>{"https://example.com/privacypolicy.html"});

    app.OpenURL("market://details?id=com.example.makeupsalon");
    gate.Press();
    gate.Advance(1.0);
    gate.Release();
    EXPECT_EQ(app.openedAddresses().size(), 1u);

    // A refused address never shows the gate.
    app.OpenURL("file:///etc/passwd");
    EXPECT_FALSE(gate.shown());

    // By default the headless gate lets everything through at once; with the
    // gate off in the config it stays off whatever the test asks.
    engine::headless::RecordingApplication quick(engine);
    quick.OpenURL("https://example.com/");
    EXPECT_EQ(quick.openedAddresses().size(), 1u);
    engine::GameConfig noGate;
    noGate.grownUpsGate = false;
    engine::headless::RecordingApplication off(engine, noGate);
    off.SetGatePassesAtOnce(false);
    off.OpenURL("https://example.com/");
    EXPECT_EQ(off.openedAddresses().size(), 1u);
}

}  // namespace
