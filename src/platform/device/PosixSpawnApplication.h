#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

#include "platform/device/Application.h"

namespace engine {

// The desktop's application: an address that passed the checks and the gate
// goes to the desktop's opener (xdg-open), started directly with the address
// as its one argument: no shell ever sees it. The opener runs on its own;
// the game does not wait for it; when it cannot start or reports a failure
// the game logs it and keeps the address for the gate's note.
class PosixSpawnApplication final : public Application {
  public:
    // `opener`: the program looked up on PATH.
    PosixSpawnApplication(Engine& engine, const DeviceSettings& config,
                          std::string opener = "xdg-open");
    ~PosixSpawnApplication() override;

    // Collects the openers that have ended (logging those that failed) and
    // returns how many are still running. Also done before each new open.
    std::size_t ReapOpeners();
    void CheckOpeners() override { ReapOpeners(); }

  protected:
    void Launch(const std::string& address) override;

  private:
    struct Running {
        pid_t pid;
        std::string address;
    };
    std::string opener_;
    std::vector<Running> running_;
};

}  // namespace engine
