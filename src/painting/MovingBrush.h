#pragma once

#include "painting/BrushTool.h"

namespace engine {
class Animation;
}

namespace game {

// The makeup brush. Besides following the finger, it makes the girl shut her
// eyes while she is being made up ("ClosedEyesAnimation") and blink when the
// brush goes back to rest ("Blink"). The closed-eyes clip is started when it is
// not already playing, so the scene's clip should loop or hold its pose.
class MovingBrush : public BrushTool {
  public:
    // Its scene fields, what each must hold, and what a dump shows.
    const engine::FieldTable* fields() const override;
    engine::Animation* _eyes = nullptr;  // the girl's eyes; may be empty

  protected:
    void WhileDragged() override;
    void WhenReleased() override;
};

}  // namespace game
