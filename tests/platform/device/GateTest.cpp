/*
 * Drives the multiplication gate that stands between the game and the outside, first alone and
 * then through the recording application. Ask stores a request and shows a question; Answer
 * returns true only for the right answer that completes a row of two, which also runs the request;
 * Cancel drops it. The fixture counts the requests that ran, so a test can tell a gate that passed
 * from one that merely closed. Answers are worked out from the current question, so most tests do
 * not depend on which numbers are drawn.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/core/Engine.h"
#include "platform/device/GrownUpsGate.h"
#include "platform/headless/RecordingApplication.h"
#include "support/GateAnswers.h"

namespace {

using engine::GateQuestion;
using engine::GrownUpsGate;

// Takes the first choice that is not the product. The result of find_if is dereferenced unchecked,
// so the question must offer at least one wrong choice.
int AWrongChoice(const GateQuestion& q) {
    return *std::find_if(q.choices.begin(), q.choices.end(),
                         [&](int c) { return c != q.answer(); });
}

class GateTest : public ::testing::Test {
  protected:
    void Ask() {
        gate_.Ask([this] { ++passed_; });
    }

    GrownUpsGate gate_;
    int passed_ = 0;
};

TEST_F(GateTest, TheRightAnswerPassesAWrongOneAsksAgain) {
    EXPECT_FALSE(gate_.shown());
    EXPECT_FALSE(gate_.Answer(12)) << "nothing to answer while not shown";
    Ask();
    ASSERT_TRUE(gate_.shown());
    // A copy, because the next wrong answer replaces the gate's question and the old factors are
    // compared afterwards.
    const GateQuestion first = gate_.question();
    const int firstNumber = gate_.questionNumber();

    EXPECT_FALSE(gate_.Answer(AWrongChoice(first)));
    EXPECT_EQ(passed_, 0);
    EXPECT_TRUE(gate_.shown()) << "a wrong answer keeps the gate, with a new question";
    EXPECT_NE(gate_.questionNumber(), firstNumber);
    // Only the pair has to change: 3 x 5 may follow 3 x 4.
    EXPECT_FALSE(gate_.question().left == first.left && gate_.question().right == first.right);

    // The third wrong answer in a row closes the gate: the request goes.
    EXPECT_FALSE(gate_.Answer(AWrongChoice(gate_.question())));
    EXPECT_TRUE(gate_.shown());
    EXPECT_FALSE(gate_.Answer(AWrongChoice(gate_.question())));
    EXPECT_FALSE(gate_.shown());
    EXPECT_EQ(passed_, 0);

    // Asked again, the count starts over; two misses, then two right answers
    // in a row: the first asks the second question, the second passes.
    Ask();
    gate_.Answer(AWrongChoice(gate_.question()));
    gate_.Answer(AWrongChoice(gate_.question()));
    ASSERT_TRUE(gate_.shown());
    const int beforeRight = gate_.questionNumber();
    EXPECT_FALSE(gate_.Answer(gate_.question().answer())) << "one right answer is not enough";
    EXPECT_TRUE(gate_.shown());
    EXPECT_NE(gate_.questionNumber(), beforeRight) << "a second question";
    EXPECT_EQ(passed_, 0);
    EXPECT_TRUE(gate_.Answer(gate_.question().answer()));
    EXPECT_FALSE(gate_.shown());
    EXPECT_EQ(passed_, 1);
    // The last question can still be read after the gate has closed, but answering it no longer
    // counts.
    EXPECT_FALSE(gate_.Answer(gate_.question().answer())) << "passes once";
    EXPECT_EQ(passed_, 1);
}

// A right answer followed by a wrong one starts the row over: a random
// tapper must hit two right ones back to back.
TEST_F(GateTest, AWrongAnswerAfterARightOneStartsTheRowOver) {
    Ask();
    EXPECT_FALSE(gate_.Answer(gate_.question().answer()));
    EXPECT_FALSE(gate_.Answer(AWrongChoice(gate_.question())));
    EXPECT_FALSE(gate_.Answer(gate_.question().answer())) << "the row started over";
    EXPECT_TRUE(gate_.shown());
    EXPECT_EQ(passed_, 0);
    EXPECT_TRUE(gate_.Answer(gate_.question().answer()));
    EXPECT_EQ(passed_, 1);
}

TEST_F(GateTest, EveryQuestionIsASmallMultiplicationWithSixDistinctChoicesOneRight) {
    // Collects the positions, 0 to 5, at which the right choice stood; six entries at the end mean
    // that it has been in each of them.
    std::set<int> answers;
    for (int i = 0; i < 300; ++i) {
        Ask();
        const GateQuestion& q = gate_.question();
        EXPECT_GE(q.left, 3);
        EXPECT_LE(q.left, 9);
        EXPECT_GE(q.right, 3);
        EXPECT_LE(q.right, 9);
        const std::set<int> choices(q.choices.begin(), q.choices.end());
        EXPECT_EQ(choices.size(), 6u) << q.digits();
        EXPECT_EQ(std::count(q.choices.begin(), q.choices.end(), q.answer()), 1) << q.digits();
        EXPECT_TRUE(std::all_of(q.choices.begin(), q.choices.end(), [](int c) { return c > 0; }));
        // Where the right one stands varies.
        answers.insert(static_cast<int>(std::find(q.choices.begin(), q.choices.end(), q.answer()) -
                                        q.choices.begin()));
        // Ends the round without an answer, so the next Ask starts from a closed gate.
        gate_.Cancel();
    }
    EXPECT_EQ(answers.size(), 6u);

    // Fixed factors with no real choices are enough here, since both texts are made from 7 and 8.
    const GateQuestion q{7, 8, {}};
    EXPECT_EQ(q.digits(), "7 x 8 = ?");
    EXPECT_EQ(q.words(), "What is seven times eight?");
}

TEST_F(GateTest, TheSameSeedAsksTheSameQuestionsAnotherSeedOthers) {
    // Builds a new gate on each call, so each list starts at the beginning of its seed's sequence.
    const auto questions = [](std::uint64_t seed) {
        GrownUpsGate gate(true, seed);
        std::vector<std::pair<int, int>> asked;
        for (int i = 0; i < 8; ++i) {
            // An Ask on a gate still waiting replaces the request and draws a new question. The
            // empty callback is never run, as nothing is answered.
            gate.Ask({});
            asked.emplace_back(gate.question().left, gate.question().right);
        }
        return asked;
    };
    EXPECT_EQ(questions(GrownUpsGate::kFixedSeed), questions(GrownUpsGate::kFixedSeed));
    // Eight pairs are compared because one could match by chance: factors from 3 to 9 give only 49
    // ordered pairs.
    EXPECT_NE(questions(GrownUpsGate::kFixedSeed), questions(12345));
    // Reseeding an existing gate must lead to the same first question as building one with that
    // seed.
    GrownUpsGate reseeded;
    reseeded.Reseed(12345);
    reseeded.Ask({});
    EXPECT_EQ(std::make_pair(reseeded.question().left, reseeded.question().right),
              questions(12345).front());
}

TEST_F(GateTest, TheCancelButtonOrANewRequestDropsTheWaitingOne) {
    Ask();
    gate_.Cancel();
    EXPECT_FALSE(gate_.shown());
    EXPECT_FALSE(gate_.Answer(gate_.question().answer()));
    EXPECT_EQ(passed_, 0);

    int first = 0;
    gate_.Ask([&] { ++first; });
    // Replaces the waiting request. The answers that follow pass the gate once, for the second
    // request, and the first callback is dropped without running.
    Ask();
    testsupport::AnswerTheGate(gate_);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(passed_, 1);
}

TEST_F(GateTest, SwitchedOffARequestPassesAtOnce) {
    GrownUpsGate off(false);
    int passed = 0;
    off.Ask([&] { ++passed; });
    // The callback has already run when Ask returns, so no Answer is needed.
    EXPECT_EQ(passed, 1);
    EXPECT_FALSE(off.shown());
}

// Through the application: nothing leaves the game before the right answer.
TEST_F(GateTest, TheApplicationOpensAnAddressOnlyAfterTheGatePasses) {
    engine::Engine engine;
    engine::headless::RecordingApplication app(engine);
    // The recording application otherwise passes its gate at once, and no question would be there
    // to answer.
    app.SetGatePassesAtOnce(false);
    GrownUpsGate& gate = app.grownUpsGate();

    app.OpenURL("https://example.com/privacypolicy.html");
    EXPECT_TRUE(gate.shown());
    EXPECT_TRUE(app.openedAddresses().empty());
    // This miss comes before any right answer, so two right ones are still needed afterwards.
    gate.Answer(AWrongChoice(gate.question()));
    EXPECT_TRUE(app.openedAddresses().empty());
    gate.Answer(gate.question().answer());
    EXPECT_TRUE(app.openedAddresses().empty()) << "one right answer of two";
    gate.Answer(gate.question().answer());
    EXPECT_EQ(app.openedAddresses(),
              std::vector<std::string>{"https://example.com/privacypolicy.html"});

    app.OpenURL("market://details?id=com.example.makeupsalon");
    gate.Cancel();
    // Still the one address from before: the cancelled request added nothing.
    EXPECT_EQ(app.openedAddresses().size(), 1u);

    // A refused address never shows the gate.
    app.OpenURL("file:///etc/passwd");
    EXPECT_FALSE(gate.shown());

    // By default the headless gate lets everything through at once; with the
    // gate off in the config it stays off whatever the test asks.
    engine::headless::RecordingApplication quick(engine);
    quick.OpenURL("https://example.com/");
    EXPECT_EQ(quick.openedAddresses().size(), 1u);
    engine::DeviceSettings noGate;
    noGate.grownUpsGate = false;
    engine::headless::RecordingApplication off(engine, noGate);
    off.SetGatePassesAtOnce(false);
    off.OpenURL("https://example.com/");
    // Opened without an answer although the line above asked for a waiting gate: the setting wins.
    EXPECT_EQ(off.openedAddresses().size(), 1u);
}

}  // namespace
