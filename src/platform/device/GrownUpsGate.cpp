#include "platform/device/GrownUpsGate.h"

#include <algorithm>
#include <utility>

#include "platform/core/Translations.h"

namespace engine {

namespace {

// TRANSLATORS: the numbers in the grown-ups gate's question, as a grown-up
// reads them in "What is {left} times {right}?".
constexpr std::array<const char*, 10> kNumberWords{
    Translatable("zero"),  Translatable("one"),  Translatable("two"), Translatable("three"),
    Translatable("four"),  Translatable("five"), Translatable("six"), Translatable("seven"),
    Translatable("eight"), Translatable("nine")};

// Wrong answers a hurried guess would pick: a neighbouring row or column of
// the table, the sum, one or ten off. At least five of them differ from each
// other and from the answer (ab + a, ab - a, ab + 10, ab + 1, ab - 1 always do).
std::array<int, 9> NearMisses(int a, int b) {
    return {a * (b + 1), (a + 1) * b, a * (b - 1), (a - 1) * b, a + b,
            a * b + 10,  a * b - 10,  a * b + 1,   a * b - 1};
}

}  // namespace

std::string GateQuestion::digits() const {
    return std::to_string(left) + " x " + std::to_string(right) + " = ?";
}

std::string GateQuestion::words() const {
    return words(Translations());
}

std::string GateQuestion::words(const Translations& language) const {
    // TRANSLATORS: the grown-ups gate's question in words; {left} and
    // {right} are numbers from three to nine, written out.
    return Translations::Fill(language.Translate("What is {left} times {right}?"),
                              {{"left", language.Translate(kNumberWords.at(left))},
                               {"right", language.Translate(kNumberWords.at(right))}});
}

GrownUpsGate::GrownUpsGate(bool enabled, std::uint64_t seed) : enabled_(enabled), random_(seed) {}

void GrownUpsGate::Ask(std::function<void()> onPass) {
    if (!enabled_) {
        if (onPass) {
            onPass();
        }
        return;
    }
    onPass_ = std::move(onPass);
    shown_ = true;
    wrongAnswers_ = 0;
    rightAnswers_ = 0;
    NewQuestion();
}

void GrownUpsGate::NewQuestion() {
    // Factors 3 to 9: no times-one or times-two a child may know by heart.
    std::uniform_int_distribution<int> factor(3, 9);
    GateQuestion q;
    do {
        q.left = factor(random_);
        q.right = factor(random_);
    } while (q.left == question_.left && q.right == question_.right);
    std::array<int, 9> misses = NearMisses(q.left, q.right);
    std::shuffle(misses.begin(), misses.end(), random_);
    std::size_t filled = 0;
    q.choices[filled++] = q.answer();
    for (const int miss : misses) {
        const auto end = q.choices.begin() + static_cast<std::ptrdiff_t>(filled);
        if (filled < q.choices.size() && miss > 0 &&
            std::find(q.choices.begin(), end, miss) == end) {
            q.choices[filled++] = miss;
        }
    }
    std::shuffle(q.choices.begin(), q.choices.end(), random_);
    question_ = q;
    ++questionNumber_;
}

bool GrownUpsGate::Answer(int value) {
    if (!shown_) {
        return false;
    }
    if (value != question_.answer()) {
        rightAnswers_ = 0;
        if (++wrongAnswers_ > kWrongAnswersAllowed) {
            Close();
        } else {
            NewQuestion();
        }
        return false;
    }
    if (++rightAnswers_ < kRightAnswersNeeded) {
        NewQuestion();
        return false;
    }
    std::function<void()> pass = std::move(onPass_);
    Close();
    // Last: the callback may ask the gate again.
    if (pass) {
        pass();
    }
    return true;
}

void GrownUpsGate::Cancel() {
    if (shown_) {
        Close();
    }
}

void GrownUpsGate::SetEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled_) {
        Close();
    }
}

void GrownUpsGate::Close() {
    shown_ = false;
    onPass_ = nullptr;
}

}  // namespace engine
