/*
 * Starts with the gate off and collects launched addresses in a list.
 */
#include "platform/headless/RecordingApplication.h"

namespace engine::headless {

RecordingApplication::RecordingApplication(Engine& engine, const DeviceSettings& config)
    : Application(engine, config), configGate_(config.grownUpsGate) {
    grownUpsGate().SetEnabled(false);
}

void RecordingApplication::SetGatePassesAtOnce(bool atOnce) {
    // With the config's gate off, even false here leaves it off.
    grownUpsGate().SetEnabled(!atOnce && configGate_);
}

void RecordingApplication::Launch(const std::string& address) {
    opened_.push_back(address);
}

}  // namespace engine::headless
