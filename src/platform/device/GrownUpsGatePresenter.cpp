#include "platform/device/GrownUpsGatePresenter.h"

#include <string_view>

#include "platform/core/Engine.h"
#include "platform/core/Translations.h"
#include "platform/device/Application.h"
#include "platform/device/GrownUpsGate.h"
#include "platform/ui/UI.h"
#include "platform/world/PointerCover.h"

namespace engine {

namespace {

constexpr Color kBackdrop{0.18f, 0.08f, 0.25f, 1};
constexpr Color kButton{0.55f, 0.3f, 0.85f, 1};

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

GrownUpsGate* GrownUpsGatePresenter::Gate() const {
    Application* app = engine_.services().Get<Application>();
    return app != nullptr ? &app->grownUpsGate() : nullptr;
}

void GrownUpsGatePresenter::Animate(Scene& scene, float) {
    Application* app = engine_.services().Get<Application>();
    if (app == nullptr) {
        return;
    }
    GrownUpsGate& gate = app->grownUpsGate();
    if (gate.shown() && panel_ == nullptr) {
        Show(scene);
    } else if (!gate.shown() && panel_ != nullptr) {
        Hide(scene);
    }
    if (panel_ != nullptr && shownQuestion_ != gate.questionNumber()) {
        ShowQuestion(gate.question());
        shownQuestion_ = gate.questionNumber();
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
        const Vec2 at{i % 2 == 0 ? -240.0f : 240.0f, 240.0f - 270.0f * float(i / 2)};
        const std::string name = "Choice" + std::to_string(i + 1);
        GameObject& choice = Element(scene, name.c_str(), &panel, at, {440, 240});
        choice.AddComponent<Image>().SetColor({1, 1, 1, 1});
        choice.AddComponent<Button>().AddListener([this, i] {
            if (GrownUpsGate* gate = Gate(); gate != nullptr && gate->shown()) {
                gate->Answer(gate->question().choices.at(static_cast<std::size_t>(i)));
            }
        });
        choices_.at(static_cast<std::size_t>(i)) =
            &Label(Element(scene, "Label", &choice, {0, 0}, {420, 220}), "", 110, kBackdrop, true);
    }

    GameObject& cancel = Element(scene, "CancelButton", &panel, {0, -560}, {600, 180});
    cancel.AddComponent<Image>().SetColor(kButton);
    auto& cancelButton = cancel.AddComponent<Button>();
    cancelButton.AddListener([this] {
        if (GrownUpsGate* gate = Gate()) {
            gate->Cancel();
        }
    });
    cover.SetBackButton(&cancelButton);  // Back goes back to the game
    Label(Element(scene, "Label", &cancel, {0, 0}, {580, 160}), tr.Translate("Back to the game"),
          56, {1, 1, 1, 1}, true);

    panel_ = &panel;
    shownQuestion_ = -1;
}

void GrownUpsGatePresenter::ShowQuestion(const GateQuestion& question) {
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
    std::size_t lineStart = text.size();
    for (const char c : printable) {
        text.push_back(c);
        const std::size_t length = text.size() - lineStart;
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
    closeButton.AddListener([this] {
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

void GrownUpsGatePresenter::Forget() {
    panel_ = nullptr;
    question_ = words_ = nullptr;
    choices_.fill(nullptr);
}

void GrownUpsGatePresenter::SceneUnloading(Scene&) {
    // The panel goes with its scene; the next scene shows it again if the
    // gate is still waiting.
    Forget();
    note_ = nullptr;
}

}  // namespace engine
