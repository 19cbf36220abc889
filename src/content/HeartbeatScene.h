#pragma once

namespace engine {
class Scene;
}

namespace content {

// Until the salon scenes are assembled, the program runs a small heartbeat
// scene so that the frame loop, routines, drawing, clips, particles, texts
// and clicks can be seen working.
void BuildHeartbeatScene(engine::Scene& scene);

}  // namespace content
