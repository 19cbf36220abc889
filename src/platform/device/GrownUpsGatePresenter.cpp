/*
 * Draws the grown-ups gate over the running scene and passes the taps back to it. The gate's state
 * leads: Animate compares it with panel_ and the last question number drawn, then builds, refills
 * or removes the panel. The panel's buttons only tell the gate what was picked or cancelled. A
 * second full-screen panel, the note, shows an address the device could not open and lives apart
 * from the gate. The kept pointers have to be cleared when their objects go, since null means not
 * on screen.
 */
#include "platform/device/GrownUpsGatePresenter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/core/Translations.h"
#include "platform/device/Application.h"
#include "platform/device/GrownUpsGate.h"
#include "platform/media/SvgRaster.h"
#include "platform/ui/UI.h"
#include "platform/ui/UiSounds.h"
#include "platform/world/PointerCover.h"
#include "platform/world/Sprite.h"

namespace engine {

namespace {

// Also the colour of the numbers on the white choice buttons, so it has to stay dark.
constexpr Color kBackdrop{0.18f, 0.08f, 0.25f, 1};
constexpr Color kButton{0.55f, 0.3f, 0.85f, 1};
constexpr Color kDotDone{1, 0.85f, 0.3f, 1};
constexpr Color kDotToDo{1, 1, 1, 0.3f};

// The way out, drawn on the cancel button: an arrow leaving through a door.
constexpr std::string_view kExitIcon =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
    R"(<path d="M40 14 L16 14 L16 86 L40 86" fill="none" stroke="#ffffff" stroke-width="9" )"
    R"(stroke-linecap="round" stroke-linejoin="round"/>)"
    R"(<path d="M36 50 L86 50 M68 30 L88 50 L68 70" fill="none" stroke="#ffffff" )"
    R"(stroke-width="10" stroke-linecap="round" stroke-linejoin="round"/></svg>)";
// A progress dot.
constexpr std::string_view kDot =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="60" height="60" viewBox="0 0 60 60">)"
    R"(<circle cx="30" cy="30" r="24" fill="#ffffff" stroke="#ffffff" stroke-width="4"/></svg>)";

// A child is placed relative to its parent, so on a panel put at the canvas centre {0, 0} is the
// middle of the screen.
GameObject& Element(Scene& scene, const char* name, GameObject* parent, Vec2 at, Vec2 size) {
    GameObject& o = scene.CreateObject(name, parent);
    o.transform().SetLocalPosition({at.x, at.y, 0});
    o.AddComponent<UIRect>().SetSize(size);
    return o;
}

Text& Label(GameObject& o, std::string text, int size, Color colour, bool bold) {
    Text& t = o.AddComponent<Text>();
    t.SetText(std::move(text));
    t.SetFontSize(size);
    t.SetColor(colour);
    t.SetBold(bold);
    return t;
}

}  // namespace

GrownUpsGatePresenter::GrownUpsGatePresenter(Engine& engine) : engine_(engine) {
    engine_.AddSystem(*this);
}

GrownUpsGatePresenter::~GrownUpsGatePresenter() {
    engine_.RemoveSystem(*this);
}

// Looked up at each use rather than kept; null when the services hold no Application.
GrownUpsGate* GrownUpsGatePresenter::Gate() const {
    Application* app = engine_.services().Get<Application>();
    return app != nullptr ? &app->grownUpsGate() : nullptr;
}

void GrownUpsGatePresenter::Animate(Scene& scene, float deltaTime) {
    Application* app = engine_.services().Get<Application>();
    if (app == nullptr) {
        return;
    }
    GrownUpsGate& gate = app->grownUpsGate();
    // The order matters: a panel built here has empty labels, which the question step below fills
    // in the same frame, and one removed here leaves panel_ null, so the later steps skip it.
    if (gate.shown() && panel_ == nullptr) {
        Show(scene);
    } else if (!gate.shown() && panel_ != nullptr) {
        Hide(scene);
    }
    // A request made while the panel is up brings a new question number too, so the panel is
    // refilled, not rebuilt.
    if (panel_ != nullptr && shownQuestion_ != gate.questionNumber()) {
        ShowQuestion(gate.question());
        shownQuestion_ = gate.questionNumber();
    }
    if (panel_ != nullptr) {
        ShakeStep(deltaTime);
    }
    // After the gate's step: an address it just let through that could not
    // even be started shows its note in this frame.
    app->CheckOpeners();
    if (std::optional<std::string> address = app->TakeNotOpened()) {
        ShowNote(scene, *address);
    }
}

void GrownUpsGatePresenter::Show(Scene& scene) {
    const Translations& tr = Translations::Of(engine_.services());
    const Vec2 centre{Screen::kCanvasWidth * 0.5f, Screen::kCanvasHeight * 0.5f};
    GameObject& panel = Element(scene, "GrownUpsGate", nullptr, centre,
                                {float(Screen::kCanvasWidth), float(Screen::kCanvasHeight)});
    panel.GetComponent<UIRect>()->SetSortingOrder(kSortingOrder);
    // Opaque and taking every touch: nothing of the game shows through.
    panel.AddComponent<Image>().SetColor(kBackdrop);
    auto& cover = panel.AddComponent<PointerCover>();

    Label(Element(scene, "Title", &panel, {0, 800}, {960, 140}), tr.Translate("Ask a grown-up"), 88,
          {1, 1, 1, 1}, true);
    question_ = &Label(Element(scene, "Question", &panel, {0, 640}, {960, 180}), "", 130,
                       {1, 1, 1, 1}, true);
    words_ = &Label(Element(scene, "Words", &panel, {0, 480}, {980, 140}), "", 60, {1, 0.9f, 1, 1},
                    false);

    // Six large choices, two a row, each a written number.
    for (int i = 0; i < GateQuestion::kChoices; ++i) {
        // Even choices go left and odd ones right, and i / 2 is the row: 0 lands at (-240, 240), 3
        // at (240, -30) and 5 at (240, -300).
        const Vec2 at{i % 2 == 0 ? -240.0f : 240.0f, 240.0f - 270.0f * float(i / 2)};
        const std::string name = "Choice" + std::to_string(i + 1);
        GameObject& choice = Element(scene, name.c_str(), &panel, at, {440, 240});
        choice.AddComponent<Image>().SetColor({1, 1, 1, 1});
        choice.AddComponent<Button>().AddListener([this, i] { Pick(i); });
        choices_.at(static_cast<std::size_t>(i)) =
            &Label(Element(scene, "Label", &choice, {0, 0}, {420, 220}), "", 110, kBackdrop, true);
    }

    GameObject& cancel = Element(scene, "CancelButton", &panel, {0, -560}, {600, 180});
    cancel.AddComponent<Image>().SetColor(kButton);
    auto& cancelButton = cancel.AddComponent<Button>();
    // Only the gate is closed here; Animate removes the panel when it next finds the gate not
    // shown.
    cancelButton.AddListener([this] {
        PlayUiSound(engine_.services(), UiSounds::Cue::Close);
        if (GrownUpsGate* gate = Gate()) {
            gate->Cancel();
        }
    });
    cover.SetBackButton(&cancelButton);  // Back goes back to the game
    Element(scene, "Icon", &cancel, {-235, 0}, {110, 110})
        .AddComponent<Image>()
        .SetSprite(Sprite::Whole(SvgRaster::Rasterize(kExitIcon, 110, 110, engine_.log(), "exit")));
    Label(Element(scene, "Label", &cancel, {55, 0}, {470, 160}), tr.Translate("Back to the game"),
          56, {1, 1, 1, 1}, true);

    // The row's progress, one dot a question.
    const auto dot = Sprite::Whole(SvgRaster::Rasterize(kDot, 56, 56, engine_.log(), "dot"));
    for (std::size_t k = 0; k < dots_.size(); ++k) {
        // Taking off 0.5 centres a row of two: the dots land at x = -45 and x = 45.
        const float x = (static_cast<float>(k) - 0.5f) * 90.0f;
        dots_[k] =
            &Element(scene, ("Dot" + std::to_string(k + 1)).c_str(), &panel, {x, 400}, {56, 56})
                 .AddComponent<Image>();
        // The dots share one white sprite; ShowQuestion tells done from to-do by the image's
        // colour.
        dots_[k]->SetSprite(dot);
    }

    panel_ = &panel;
    // Question numbers start at 0 and go up, so -1 matches none and forces the first fill.
    shownQuestion_ = -1;
    PlayUiSound(engine_.services(), UiSounds::Cue::Tap);  // what was tapped asks a grown-up
}

void GrownUpsGatePresenter::Pick(int choice) {
    GrownUpsGate* gate = Gate();
    // The panel stands until the next Animate, so a tap can come after the gate has closed.
    if (gate == nullptr || !gate->shown()) {
        return;
    }
    // The value and the verdict are read before Answer, which replaces the question or closes the
    // gate, and which runs the waiting request itself on the last right pick.
    const int value = gate->question().choices.at(static_cast<std::size_t>(choice));
    const bool right = value == gate->question().answer();
    PlayUiSound(engine_.services(), right ? UiSounds::Cue::Right : UiSounds::Cue::Wrong);
    if (!right) {
        shakeLeft_ = kShakeSeconds;  // a "no" of the head
    }
    gate->Answer(value);
}

void GrownUpsGatePresenter::ShakeStep(float deltaTime) {
    if (shakeLeft_ <= 0 || question_ == nullptr) {
        return;
    }
    // Held at 0 so that a long frame still ends the shake with a swing of 0, which puts the
    // question back at the x = 0 that Show gave it.
    shakeLeft_ = std::max(0.0f, shakeLeft_ - deltaTime);
    const float t = kShakeSeconds - shakeLeft_;
    // Five full swings a second, up to 36 units wide to each side and fading with the time left:
    // halfway through at most 18. The first peak of the sine is at t = 0.05.
    const float swing =
        36.0f * std::sin(t * 10.0f * std::numbers::pi_v<float>) * (shakeLeft_ / kShakeSeconds);
    Vec3 at = question_->transform().localPosition();
    at.x = swing;
    question_->transform().SetLocalPosition(at);
}

void GrownUpsGatePresenter::ShowQuestion(const GateQuestion& question) {
    if (GrownUpsGate* gate = Gate()) {
        for (std::size_t k = 0; k < dots_.size(); ++k) {
            // After one right answer dot 0 is done and dot 1 still to do. A wrong pick sets the
            // count to 0, so the new question it brings dims them all.
            dots_[k]->SetColor(static_cast<int>(k) < gate->rightInARow() ? kDotDone : kDotToDo);
        }
    }
    question_->SetText(question.digits());
    words_->SetText(question.words(Translations::Of(engine_.services())));
    for (std::size_t i = 0; i < choices_.size(); ++i) {
        choices_[i]->SetText(std::to_string(question.choices.at(i)));
    }
}

void GrownUpsGatePresenter::Hide(Scene& scene) {
    scene.Destroy(*panel_);
    Forget();
}

std::string GrownUpsGatePresenter::NoteText(const std::string& address, const Translations& tr) {
    const std::string printable = Application::Printable(address);
    std::string text =
        printable.starts_with("market:")
            ? tr.Translate(
                  "The game's page in the app store could not be opened here. Please open it "
                  "yourself:")
            : tr.Translate("This web page could not be opened here. Please open it yourself:");
    text += '\n';
    // An address has no blanks to wrap at: once a line is long it is broken
    // after a slash, a question mark, an ampersand, an equals sign or a dot,
    // or hard at 34 characters.
    constexpr std::size_t kLine = 34;
    // Counting starts after the heading's line break, so the heading does not shorten the first
    // line of the address.
    std::size_t lineStart = text.size();
    for (const char c : printable) {
        text.push_back(c);
        const std::size_t length = text.size() - lineStart;
        // A separator ends the line from the 24th character on: one at 23 is passed over, one at
        // 24 breaks there, and with none from 24 to 33 the line ends at 34.
        if (length >= kLine ||
            (length >= kLine - 10 && std::string_view("/?&=.").find(c) != std::string_view::npos)) {
            text.push_back('\n');
            lineStart = text.size();
        }
    }
    return text;
}

void GrownUpsGatePresenter::ShowNote(Scene& scene, const std::string& address) {
    if (note_ != nullptr) {
        scene.Destroy(*note_);  // the newer address replaces it
    }
    const Vec2 centre{Screen::kCanvasWidth * 0.5f, Screen::kCanvasHeight * 0.5f};
    GameObject& note = Element(scene, "GrownUpsNote", nullptr, centre,
                               {float(Screen::kCanvasWidth), float(Screen::kCanvasHeight)});
    note.GetComponent<UIRect>()->SetSortingOrder(kSortingOrder);
    // Opaque: nothing of the game under it mixes with the address.
    note.AddComponent<Image>().SetColor(kBackdrop);
    auto& cover = note.AddComponent<PointerCover>();
    const Translations& tr = Translations::Of(engine_.services());
    Label(Element(scene, "Title", &note, {0, 560}, {960, 160}), tr.Translate("For a grown-up"), 88,
          {1, 1, 1, 1}, true);
    Label(Element(scene, "Text", &note, {0, 120}, {980, 640}), NoteText(address, tr), 50,
          {1, 0.9f, 1, 1}, false);
    GameObject& close = Element(scene, "CloseButton", &note, {0, -560}, {480, 150});
    close.AddComponent<Image>().SetColor(kButton);
    auto& closeButton = close.AddComponent<Button>();
    // No gate state stands behind the note, so its button removes it directly, and clearing note_
    // tells ShowNote that there is none to replace.
    closeButton.AddListener([this] {
        PlayUiSound(engine_.services(), UiSounds::Cue::Close);
        if (note_ != nullptr) {
            note_->scene().Destroy(*note_);
            note_ = nullptr;
        }
    });
    cover.SetBackButton(&closeButton);
    Label(Element(scene, "Label", &close, {0, 0}, {460, 140}), tr.Translate("Back to the game"), 52,
          {1, 1, 1, 1}, true);
    note_ = &note;
}

// Clears pointers and destroys nothing. note_ is left alone, because the gate's panel can go while
// a note is still on screen.
void GrownUpsGatePresenter::Forget() {
    panel_ = nullptr;
    question_ = words_ = nullptr;
    choices_.fill(nullptr);
    dots_.fill(nullptr);
    shakeLeft_ = 0;
}

void GrownUpsGatePresenter::SceneUnloading(Scene&) {
    // The panel goes with its scene; the next scene shows it again if the
    // gate is still waiting.
    Forget();
    // TakeNotOpened has already given the address away, so unlike the panel the note does not come
    // back in the next scene.
    note_ = nullptr;
}

}  // namespace engine
