#pragma once

#include <array>
#include <string>

#include "platform/core/FrameSystem.h"

namespace engine {

class Engine;
class GameObject;
class GrownUpsGate;
class Image;
class Text;
class Translations;
struct GateQuestion;

// Shows the grown-ups gate whenever the application's gate asks: a panel
// over everything (opaque), "Ask a grown-up", the gate's question in digits
// and in words, six large choices ("Choice1" to "Choice6", each its number
// written out), a dot for each question of the row (filled once answered
// right) and a cancel button with a way-out arrow. While it is shown the
// game underneath takes no touches. A pick goes to the gate and is answered
// with the game's sound for right or wrong (UiSounds); a wrong one shakes
// the question and shows the gate's new one.
//
// When the gate was passed but the device could not open the address (no
// opener, no handler for a store address, the opener failed), it shows a
// note over everything instead: the address written out for the grown-up to
// open by hand, and a button that closes the note.
class GrownUpsGatePresenter : public FrameSystem {
  public:
    static constexpr int kSortingOrder = 3000;  // over the game and its ads
    static constexpr float kShakeSeconds = 0.4f;

    explicit GrownUpsGatePresenter(Engine& engine);
    ~GrownUpsGatePresenter() override;
    GrownUpsGatePresenter(const GrownUpsGatePresenter&) = delete;
    GrownUpsGatePresenter& operator=(const GrownUpsGatePresenter&) = delete;

    void Animate(Scene& scene, float deltaTime) override;
    void SceneUnloading(Scene& scene) override;

    // The panel, while shown (for tests and scripts).
    GameObject* panel() const { return panel_; }
    // The note about an address that could not be opened, while shown.
    GameObject* note() const { return note_; }

    // The note's text for an address: what it is, and the address itself,
    // broken into lines that fit the note, in the language given.
    static std::string NoteText(const std::string& address, const Translations& language);

  private:
    GrownUpsGate* Gate() const;
    void Show(Scene& scene);
    void ShowQuestion(const GateQuestion& question);
    void Forget();
    void Hide(Scene& scene);
    void ShowNote(Scene& scene, const std::string& address);
    void Pick(int choice);
    void ShakeStep(float deltaTime);

    Engine& engine_;
    GameObject* panel_ = nullptr;
    Text* question_ = nullptr;
    Text* words_ = nullptr;
    std::array<Text*, 6> choices_{};
    std::array<Image*, 2> dots_{};  // the row's progress
    int shownQuestion_ = -1;
    float shakeLeft_ = 0;
    GameObject* note_ = nullptr;
};

}  // namespace engine
