#include "platform/device/GrownUpsGatePresenter.h"

#include <cmath>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/device/Application.h"
#include "platform/device/GrownUpsGate.h"
#include "platform/ui/UI.h"
#include "platform/world/PointerCover.h"

namespace engine {

namespace {

GameObject& Element(Scene& scene, const char* name, GameObject* parent, Vec2 at, Vec2 size) {
    GameObject& o = scene.CreateObject(name, parent);
    o.transform().SetLocalPosition({at.x, at.y, 0});
    o.AddComponent<UIRect>().SetSize(size);
    return o;
}

Text& Label(GameObject& o, const char* text, int size, Color colour, bool bold) {
    Text& t = o.AddComponent<Text>();
    t.SetText(text);
    t.SetFontSize(size);
    t.SetColor(colour);
    t.SetBold(bold);
    return t;
}

// A filled disc, so the hold button reads as a button without any art.
std::shared_ptr<Sprite> Disc(int size) {
    auto tex = Texture::Create(size, size);
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            tex->SetPixel(x, y, {1, 1, 1, std::clamp(r - d, 0.0f, 1.0f)});
        }
    }
    tex->Apply();
    return Sprite::Whole(std::move(tex));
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

// Reads this frame's pointer (the input step has applied it by now).
void GrownUpsGatePresenter::ForwardPointer(GrownUpsGate& gate) {
    if (holdButton_ == nullptr) {
        return;
    }
    const engine::Input& input = engine_.input();
    const Vec2 canvas = engine_.screen().ScreenToCanvas(input.mousePosition());
    const Rect r = holdButton_->GetComponent<UIRect>()->CanvasRect();
    const bool inside = canvas.x >= r.x && canvas.x <= r.x + r.width && canvas.y >= r.y &&
                        canvas.y <= r.y + r.height;
    if (input.GetMouseButtonDown() && inside) {
        gate.Press();
    } else if (gate.holding() && (input.GetMouseButtonUp() || !inside)) {
        gate.Release();  // letting go, or sliding off, closes the gate
    }
}

void GrownUpsGatePresenter::Animate(Scene& scene, float deltaTime) {
    Application* app = engine_.services().Get<Application>();
    if (app == nullptr) {
        return;
    }
    GrownUpsGate* gate = &app->grownUpsGate();
    if (gate->shown()) {
        ForwardPointer(*gate);
        gate->Advance(deltaTime);
    }
    if (gate->shown() && panel_ == nullptr) {
        Show(scene);
    } else if (!gate->shown() && panel_ != nullptr) {
        Hide(scene);
    }
    if (ring_ != nullptr) {
        ring_->GetComponent<Image>()->SetFillAmount(gate->progress());
    }
    // After the gate's step: an address it just let through that could not
    // even be started shows its note in this frame.
    app->CheckOpeners();
    if (std::optional<std::string> address = app->TakeNotOpened()) {
        ShowNote(scene, *address);
    }
}

void GrownUpsGatePresenter::Show(Scene& scene) {
    const Vec2 centre{Screen::kCanvasWidth * 0.5f, Screen::kCanvasHeight * 0.5f};
    GameObject& panel = Element(scene, "GrownUpsGate", nullptr, centre,
                                {float(Screen::kCanvasWidth), float(Screen::kCanvasHeight)});
    panel.GetComponent<UIRect>()->SetSortingOrder(kSortingOrder);
    panel.AddComponent<Image>().SetColor({0.18f, 0.08f, 0.25f, 0.92f});  // takes every touch
    panel.AddComponent<PointerCover>();

    Label(Element(scene, "Title", &panel, {0, 520}, {960, 160}), "Ask a grown-up", 96, {1, 1, 1, 1},
          true);
    Label(Element(scene, "Hint", &panel, {0, 330}, {960, 200}),
          "Press and hold the button to leave the game", 52, {1, 0.9f, 1, 1}, false);

    GameObject& hold = Element(scene, "HoldButton", &panel, {0, -80}, {420, 420});
    hold.AddComponent<Image>().SetSprite(Disc(256));
    hold.GetComponent<Image>()->SetColor({1, 1, 1, 0.25f});
    GameObject& ring = Element(scene, "Progress", &hold, {0, 0}, {420, 420});
    ring.AddComponent<Image>().SetSprite(Disc(256));
    ring.GetComponent<Image>()->SetColor({1.0f, 0.45f, 0.7f, 1});
    ring.GetComponent<Image>()->SetFillAmount(0);
    ring.GetComponent<Image>()->SetRaycastTarget(false);
    GameObject& holdLabel = Element(scene, "Label", &hold, {0, 0}, {400, 120});
    Label(holdLabel, "Hold", 80, {1, 1, 1, 1}, true);

    GameObject& cancel = Element(scene, "CancelButton", &panel, {0, -560}, {480, 150});
    cancel.AddComponent<Image>().SetColor({0.55f, 0.3f, 0.85f, 1});
    cancel.AddComponent<Button>().AddListener([this] {
        if (GrownUpsGate* gate = Gate()) {
            gate->Cancel();
        }
    });
    Label(Element(scene, "Label", &cancel, {0, 0}, {460, 140}), "Back to the game", 52,
          {1, 1, 1, 1}, true);

    panel_ = &panel;
    holdButton_ = &hold;
    ring_ = &ring;
}

void GrownUpsGatePresenter::Hide(Scene& scene) {
    scene.Destroy(*panel_);
    panel_ = holdButton_ = ring_ = nullptr;
}

std::string GrownUpsGatePresenter::NoteText(const std::string& address) {
    const std::string printable = Application::Printable(address);
    std::string text = printable.starts_with("market:")
                           ? "The game's page in the app store could not be opened here. "
                             "Please open it yourself:\n"
                           : "This web page could not be opened here. Please open it yourself:\n";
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
    note.AddComponent<Image>().SetColor({0.18f, 0.08f, 0.25f, 1});
    note.AddComponent<PointerCover>();
    Label(Element(scene, "Title", &note, {0, 560}, {960, 160}), "For a grown-up", 88, {1, 1, 1, 1},
          true);
    Label(Element(scene, "Text", &note, {0, 120}, {980, 640}), NoteText(address).c_str(), 50,
          {1, 0.9f, 1, 1}, false);
    GameObject& close = Element(scene, "CloseButton", &note, {0, -560}, {480, 150});
    close.AddComponent<Image>().SetColor({0.55f, 0.3f, 0.85f, 1});
    close.AddComponent<Button>().AddListener([this] {
        if (note_ != nullptr) {
            note_->scene().Destroy(*note_);
            note_ = nullptr;
        }
    });
    Label(Element(scene, "Label", &close, {0, 0}, {460, 140}), "Back to the game", 52, {1, 1, 1, 1},
          true);
    note_ = &note;
}

void GrownUpsGatePresenter::SceneUnloading(Scene&) {
    // The panel goes with its scene; the next scene shows it again if the
    // gate is still waiting.
    panel_ = holdButton_ = ring_ = note_ = nullptr;
}

}  // namespace engine
