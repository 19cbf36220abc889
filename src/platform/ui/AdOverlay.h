#pragma once

#include "platform/core/Component.h"

namespace engine {

// Marks a UI object that the ad network draws over the game (a banner, a
// full-screen ad), with everything under it. On a phone these are the ad
// SDK's own views, laid over the app's: a photo of the game never holds them.
class AdOverlay : public Component {};

}  // namespace engine
