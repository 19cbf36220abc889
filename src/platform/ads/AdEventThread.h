#pragma once

#include "platform/core/TaskThread.h"

namespace engine {

// The ad network's own thread, on which it raises every ad event (as the
// mobile SDKs do: their callbacks arrive outside the game's frame loop). In
// the browser (TaskThread::kOwnThread false) an event is delivered at once,
// on the main loop, when it is raised.
using AdEventThread = TaskThread;

}  // namespace engine
