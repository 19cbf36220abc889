#pragma once

#include "platform/core/Component.h"

namespace engine {

// Marks an object that a photo of the game leaves out, with everything under
// it: the game's own controls (buttons, the drag tools at rest, the table),
// which a child wants on the screen and not in the picture she keeps.
class LeftOutOfPhoto : public Component {};

}  // namespace engine
