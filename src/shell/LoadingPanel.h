#pragma once

#include "platform/core/Behaviour.h"
#include "platform/ui/UI.h"

namespace game {

// The loading bar of the game scene. While its object is active the bar
// fills at a fixed rate; once it is full the loading panel hides itself, the
// music comes on and, unless the player has accepted the privacy policy in
// an earlier run, the start screen shows the privacy panel.
class LoadingPanel : public engine::Behaviour {
  public:
    // Its scene fields, what each must hold, and what a dump shows.
    const engine::FieldTable* fields() const override;
    void Update() override;

    float TimerLoading() const { return _timerLoading; }

    // Scene values. The slider's range is the scene's; the time to fill is
    // that range divided by the speed (0: the bar never fills).
    engine::Slider* _loadingScreen = nullptr;
    float _speedBoostLoading = 0;

  private:
    // The bar's running value; back to 0 once full, so the bar starts over
    // if the panel is shown again.
    float _timerLoading = 0;
};

}  // namespace game
