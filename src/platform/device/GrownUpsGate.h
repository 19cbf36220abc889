#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <string>

namespace engine {

class Translations;

// A question only a reader who can multiply answers: "7 x 8", written in
// digits and in words, and six choices of which one is right.
struct GateQuestion {
    static constexpr int kChoices = 6;

    int left = 0;
    int right = 0;
    std::array<int, kChoices> choices{};

    int answer() const { return left * right; }
    // "7 x 8 = ?" and "What is seven times eight?" (in English, or in the
    // language given).
    std::string digits() const;
    std::string words() const;
    std::string words(const Translations& language) const;
};

// The grown-ups gate: before the game lets an address leave it (a web page, a
// store page, an ad's page), a grown-up must answer two small
// multiplications in a row, each by picking the right one of six written
// numbers. A right pick asks the second question; a wrong pick asks a new one
// and the row starts over; the third wrong pick, or the cancel button, closes
// the gate and drops the request. A child tapping at random gets through one
// time in thirty-six per pair of taps (about 8 % of requests before the gate
// closes) and goes back to the game after three misses. Only the logic lives
// here; whatever draws the gate reads shown() and question() and forwards the
// picks and the cancel button. Switched off (config), a request passes at
// once. Main thread only.
//
// The questions come from a generator seeded once: the window seeds it from
// the clock, so a child cannot learn the answers by heart; headless runs
// seed it with a fixed number, so scripted runs repeat exactly.
class GrownUpsGate {
  public:
    static constexpr std::uint64_t kFixedSeed = 20240611;

    explicit GrownUpsGate(bool enabled = true, std::uint64_t seed = kFixedSeed);

    // Asks for a grown-up; `onPass` runs once the right answer is picked (at
    // once when the gate is off). A request made while the gate is shown
    // replaces the one waiting, with a new question.
    void Ask(std::function<void()> onPass);

    static constexpr int kWrongAnswersAllowed = 2;
    static constexpr int kRightAnswersNeeded = 2;

    // A choice was picked: true (and the request passes) when it answers the
    // last of kRightAnswersNeeded questions in a row; any other pick asks a
    // new question, and a wrong one starts the row over, or closes the gate
    // after kWrongAnswersAllowed wrong ones before it. Nothing when not shown.
    bool Answer(int value);
    // The cancel button: the gate closes and the request goes.
    void Cancel();

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    void Reseed(std::uint64_t seed) { random_.seed(seed); }
    bool shown() const { return shown_; }
    // The question on show (meaningless while not shown).
    const GateQuestion& question() const { return question_; }
    // Changes with every new question, so a view sees when to redraw.
    int questionNumber() const { return questionNumber_; }
    // The questions answered right in the row so far (of kRightAnswersNeeded).
    int rightInARow() const { return rightAnswers_; }

  private:
    void NewQuestion();
    void Close();

    bool enabled_;
    std::mt19937_64 random_;
    bool shown_ = false;
    GateQuestion question_;
    int questionNumber_ = 0;
    int wrongAnswers_ = 0;
    int rightAnswers_ = 0;
    std::function<void()> onPass_;
};

}  // namespace engine
