// The grown-ups gate on screen: two right choices pass, a wrong one asks again,
// cancel stays.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/device/GrownUpsGatePresenter.h"
#include "platform/device/PosixSpawnApplication.h"
#include "platform/headless/FrameStepper.h"
#include "platform/headless/HeadlessInput.h"
#include "platform/headless/RecordingApplication.h"
#include "platform/ui/UI.h"
#include "platform/ui/UiSounds.h"

using namespace engine;

namespace {

struct GateFixture : ::testing::Test {
    Engine engine;
    DeviceSettings config{.packageIdentifier = "com.example.makeupsalon"};
    headless::RecordingApplication app{engine, config};
    headless::HeadlessInput input{engine};
    GrownUpsGatePresenter presenter{engine};
    headless::FrameStepper stepper{engine};
    Button* gameButton = nullptr;

    void SetUp() override {
        app.SetGatePassesAtOnce(false);
        engine.services().Provide<Application>(&app);
        engine.RegisterScene(1, "Game", [&](Scene& s) {
            GameObject& b = s.CreateObject("RateButton");
            b.transform().SetLocalPosition({540, 960, 0});
            b.AddComponent<UIRect>().SetSize({1080, 1920});
            b.AddComponent<Image>();
            gameButton = &b.AddComponent<Button>();
        });
        engine.LoadScene(1);
        stepper.Step(1);
        app.OpenURL("market://details?id=com.example.makeupsalon");
        stepper.Step(1);
    }
    // The choice button showing `value`, or the first other one.
    GameObject& ChoiceShowing(bool right) {
        const GateQuestion& q = app.grownUpsGate().question();
        for (int i = 1; i <= GateQuestion::kChoices; ++i) {
            GameObject* choice = presenter.panel()->Find("Choice" + std::to_string(i));
            const std::string label = choice->Find("Label")->GetComponent<Text>()->text();
            if ((label == std::to_string(q.answer())) == right) {
                return *choice;
            }
        }
        ADD_FAILURE() << "no such choice";
        return *presenter.panel();
    }
    std::string Shown(const char* part) {
        return presenter.panel()->Find(part)->GetComponent<Text>()->text();
    }
};

// What the game's sounds were asked for.
struct HeardCues : UiSounds {
    std::vector<Cue> cues;
    void Play(Cue cue) override { cues.push_back(cue); }
};

// Every touch on the gate answers: its opening, a right pick and a wrong
// one (which also shakes the question), the cancel; the dots show how far
// along the row the grown-up is.
TEST_F(GateFixture, PicksAnswerWithSoundsDotsAndAShake) {
    HeardCues heard;
    engine.services().Provide<UiSounds>(&heard);
    app.grownUpsGate().Cancel();
    stepper.Step(2);
    app.OpenURL("https://example.com/");
    stepper.Step(2);
    ASSERT_NE(presenter.panel(), nullptr);
    using Cue = UiSounds::Cue;
    EXPECT_EQ(heard.cues, std::vector<Cue>{Cue::Tap});
    auto dotDone = [&](const char* dot) {
        return presenter.panel()->Find(dot)->GetComponent<Image>()->color().a == 1.0f;
    };
    EXPECT_FALSE(dotDone("Dot1"));
    EXPECT_FALSE(dotDone("Dot2"));
    EXPECT_NE(presenter.panel()->Find("CancelButton/Icon"), nullptr) << "the way out has its icon";

    ASSERT_TRUE(input.Tap(ChoiceShowing(true)));
    stepper.Step(3);
    EXPECT_EQ(heard.cues.back(), Cue::Right);
    EXPECT_TRUE(dotDone("Dot1"));
    EXPECT_FALSE(dotDone("Dot2"));

    Transform& question = presenter.panel()->Find("Question")->transform();
    const float rest = question.localPosition().x;
    ASSERT_TRUE(input.Tap(ChoiceShowing(false)));
    stepper.Step(6);
    EXPECT_EQ(heard.cues.back(), Cue::Wrong);
    EXPECT_NE(question.localPosition().x, rest) << "the question shakes";
    EXPECT_FALSE(dotDone("Dot1")) << "the row starts over";
    stepper.Step(static_cast<int>(GrownUpsGatePresenter::kShakeSeconds * 60));
    EXPECT_EQ(question.localPosition().x, rest);

    ASSERT_TRUE(input.Tap(*presenter.panel()->Find("CancelButton")));
    stepper.Step(3);
    EXPECT_EQ(heard.cues.back(), Cue::Close);
    engine.services().Provide<UiSounds>(nullptr);
}

TEST_F(GateFixture, AWrongChoiceAsksAgainTheRightOneLetsTheAddressOut) {
    ASSERT_NE(presenter.panel(), nullptr);
    // Opaque: nothing of the game shows through the question.
    EXPECT_FLOAT_EQ(presenter.panel()->GetComponent<Image>()->color().a, 1.0f);
    const std::string question = Shown("Question");
    EXPECT_EQ(question, app.grownUpsGate().question().digits());
    EXPECT_EQ(Shown("Words"), app.grownUpsGate().question().words());
    // Large enough for any finger (9 % of the canvas width, as every control).
    for (int i = 1; i <= GateQuestion::kChoices; ++i) {
        const Rect r = presenter.panel()
                           ->Find("Choice" + std::to_string(i))
                           ->GetComponent<UIRect>()
                           ->CanvasRect();
        EXPECT_GE(std::min(r.width, r.height), 0.09f * 1080) << "Choice" << i;
    }

    ASSERT_TRUE(input.Tap(ChoiceShowing(false)));
    stepper.Step(3);
    EXPECT_TRUE(app.openedAddresses().empty());
    ASSERT_NE(presenter.panel(), nullptr) << "a wrong answer keeps the gate";
    EXPECT_NE(Shown("Question"), question) << "with a new question";
    EXPECT_EQ(Shown("Question"), app.grownUpsGate().question().digits());

    // Two right answers in a row: the first brings the second question.
    ASSERT_TRUE(input.Tap(ChoiceShowing(true)));
    stepper.Step(3);
    EXPECT_TRUE(app.openedAddresses().empty()) << "one right answer of two";
    ASSERT_NE(presenter.panel(), nullptr);
    ASSERT_TRUE(input.Tap(ChoiceShowing(true)));
    stepper.Step(3);
    ASSERT_EQ(app.openedAddresses().size(), 1u);
    EXPECT_EQ(app.openedAddresses()[0], "market://details?id=com.example.makeupsalon");
    EXPECT_EQ(presenter.panel(), nullptr);
    EXPECT_EQ(engine.scene()->FindObject("GrownUpsGate"), nullptr);
    EXPECT_EQ(gameButton->clickCount(), 0) << "the game under the gate took no touch";
}

TEST_F(GateFixture, TheCancelButtonOrTapsBesideTheChoicesKeepTheChildInTheGame) {
    input.Tap({540, 1500});  // the question's text: not a choice
    input.Tap({20, 20});
    stepper.Step(6);
    ASSERT_NE(presenter.panel(), nullptr);
    EXPECT_TRUE(app.openedAddresses().empty());
    ASSERT_TRUE(input.Tap(*presenter.panel()->Find("CancelButton")));
    stepper.Step(3);
    EXPECT_EQ(presenter.panel(), nullptr);
    stepper.Step(300);
    EXPECT_TRUE(app.openedAddresses().empty());
    EXPECT_EQ(gameButton->clickCount(), 0);
}

// The gate passed, but the desktop cannot open the address: the opener is
// missing, or it runs and fails (as xdg-open does for a market:// address
// with no handler). The grown-up gets a note with the address written out,
// over the game, until it is closed.
struct FailingOpener {
    const char* name;
    const char* opener;
};

class GateNoteTest : public ::testing::TestWithParam<FailingOpener> {};

TEST_P(GateNoteTest, AnAddressThatCannotBeOpenedIsWrittenOutForTheGrownUp) {
    Engine engine;
    DeviceSettings config{.packageIdentifier = "com.example.makeupsalon"};
    PosixSpawnApplication app{engine, config, GetParam().opener};
    headless::HeadlessInput input{engine};
    GrownUpsGatePresenter presenter{engine};
    headless::FrameStepper stepper{engine};
    Button* gameButton = nullptr;
    engine.services().Provide<Application>(&app);
    engine.RegisterScene(1, "Game", [&](Scene& s) {
        GameObject& b = s.CreateObject("RateButton");
        b.transform().SetLocalPosition({540, 960, 0});
        b.AddComponent<UIRect>().SetSize({1080, 1920});
        b.AddComponent<Image>();
        gameButton = &b.AddComponent<Button>();
    });
    engine.LoadScene(1);
    stepper.Step(1);
    app.grownUpsGate().SetEnabled(false);  // a grown-up has passed it
    const std::string address = "market://details?id=com.example.makeupsalon";
    app.OpenURL(address);
    // The failing opener reports back on its own time.
    for (int i = 0; i < 500 && presenter.note() == nullptr; ++i) {
        stepper.Step(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_NE(presenter.note(), nullptr);
    std::string text = presenter.note()->Find("Text")->GetComponent<Text>()->text();
    std::erase(text, '\n');
    EXPECT_NE(text.find(address), std::string::npos) << text;
    EXPECT_NE(text.find("app store"), std::string::npos) << text;

    // The note covers the game until its button closes it.
    input.Tap({540, 960});
    stepper.Step(3);
    EXPECT_EQ(gameButton->clickCount(), 0);
    ASSERT_TRUE(input.Tap(*presenter.note()->Find("CloseButton")));
    stepper.Step(3);
    EXPECT_EQ(presenter.note(), nullptr);
    EXPECT_EQ(engine.scene()->FindObject("GrownUpsNote"), nullptr);
    input.Tap({540, 960});
    stepper.Step(3);
    EXPECT_EQ(gameButton->clickCount(), 1) << "the game goes on";
    engine.UnloadScene();
}

INSTANTIATE_TEST_SUITE_P(Openers, GateNoteTest,
                         ::testing::Values(FailingOpener{"Fails", "false"},
                                           FailingOpener{"Missing", "no-such-opener-here"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
