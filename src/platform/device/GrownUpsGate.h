#pragma once

#include <functional>

namespace engine {

// The grown-ups gate: before the game lets an address leave it (a web page, a
// store page), a grown-up must press and hold for a few seconds of game time.
// Letting go early, or the cancel button, closes the gate and drops the
// request. Only the logic lives here; whatever draws the gate reads shown()
// and progress() and forwards the press, the release and the cancel button,
// and calls Advance() once per frame with the frame's game-time delta.
// Switched off (config), a request passes at once. Main thread only.
class GrownUpsGate {
  public:
    static constexpr double kDefaultHoldSeconds = 3.0;

    explicit GrownUpsGate(bool enabled = true, double holdSeconds = kDefaultHoldSeconds);

    // Asks for a grown-up; `onPass` runs once the hold is complete (at once
    // when the gate is off). A request made while the gate is shown replaces
    // the one waiting, and the hold starts over.
    void Ask(std::function<void()> onPass);

    // The hold area went down / came up, the cancel button was pressed.
    void Press();
    void Release();
    void Cancel();
    // Game time passes while the hold area is held; the request passes when
    // the held time reaches the hold duration.
    void Advance(double deltaSeconds);

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    double holdSeconds() const { return holdSeconds_; }
    bool shown() const { return shown_; }
    bool holding() const { return holding_; }
    // 0 when not held, rising to 1 as the hold completes.
    float progress() const;

  private:
    void Close();

    bool enabled_;
    double holdSeconds_;
    bool shown_ = false;
    bool holding_ = false;
    double held_ = 0.0;
    std::function<void()> onPass_;
};

}  // namespace engine
