// makeup-salon: the program. Chooses the backend and runs the frame loop.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/headless/FrameStepper.h"

namespace {

void PrintHelp() {
    std::puts(
        "Usage: makeup-salon [options]\n"
        "  --headless      run without a window (fixed 1/60 s frames)\n"
        "  --frames N      stop after N frames (headless: default 600)\n"
        "  --help          show this text");
}

// Until the salon scenes are assembled, the program runs a small heartbeat
// scene so that the frame loop, routines and the log can be seen working.
class Heartbeat : public engine::Behaviour {
  public:
    void Start() override { StartRoutine(Beat()); }

  private:
    engine::Routine Beat() {
        for (int i = 1;; ++i) {
            co_await engine::WaitForSeconds{1.0};
            engine().log().Write("Heartbeat " + std::to_string(i));
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    bool headless = false;
    int frames = 600;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            PrintHelp();
            return 0;
        } else if (arg == "--headless") {
            headless = true;
        } else if (arg == "--frames" && i + 1 < argc) {
            frames = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "makeup-salon: unknown option %s (see --help)\n", argv[i]);
            return 2;
        }
    }

    engine::Engine engine;
    engine.log().SetEcho(stderr);
    engine.RegisterScene(0, "Heartbeat", [](engine::Scene& scene) {
        scene.CreateObject("Heartbeat").AddComponent<Heartbeat>();
    });
    engine.LoadScene(0);
    if (!headless) {
        engine.log().Write("The window backend is not built yet; running headless.");
    }
    engine::headless::FrameStepper stepper(engine);
    stepper.Step(frames);
    return 0;
}
