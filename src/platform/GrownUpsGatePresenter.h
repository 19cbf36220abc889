#pragma once

#include "platform/FrameSystem.h"

namespace engine {

class Engine;
class GameObject;
class GrownUpsGate;

// Shows the grown-ups gate whenever the application's gate asks: a panel
// over everything, "Ask a grown-up", a big button to press and hold with a
// ring that fills as it is held, and a cancel button. While it is shown the
// game underneath takes no touches. It forwards the press and release of the
// hold button to the gate and advances it by the frame's game time.
class GrownUpsGatePresenter : public FrameSystem {
  public:
    static constexpr int kSortingOrder = 3000;  // over the game and its ads

    explicit GrownUpsGatePresenter(Engine& engine);
    ~GrownUpsGatePresenter() override;
    GrownUpsGatePresenter(const GrownUpsGatePresenter&) = delete;
    GrownUpsGatePresenter& operator=(const GrownUpsGatePresenter&) = delete;

    void Animate(Scene& scene, float deltaTime) override;
    void SceneUnloading(Scene& scene) override;

    // The panel, while shown (for tests and scripts).
    GameObject* panel() const { return panel_; }

  private:
    GrownUpsGate* Gate() const;
    void ForwardPointer(GrownUpsGate& gate);
    void Show(Scene& scene);
    void Hide(Scene& scene);

    Engine& engine_;
    GameObject* panel_ = nullptr;
    GameObject* holdButton_ = nullptr;
    GameObject* ring_ = nullptr;
};

}  // namespace engine
