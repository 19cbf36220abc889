#pragma once

#include "painting/BrushTool.h"

namespace game {

// The lipstick: the brush's drag behaviour without the eye animations.
class MovingLipstick : public BrushTool {};

}  // namespace game
