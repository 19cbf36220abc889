#pragma once

#include <string>
#include <vector>

#include "platform/device/Application.h"

namespace engine::headless {

// The headless application: addresses that pass the checks and the gate are
// recorded instead of opened. The gate lets every request through at once
// unless a test asks for the gate as it behaves on a device.
class RecordingApplication final : public Application {
  public:
    explicit RecordingApplication(Engine& engine, const DeviceSettings& config = DeviceSettings());

    // In the order they were opened.
    const std::vector<std::string>& openedAddresses() const { return opened_; }
    void ClearOpened() { opened_.clear(); }

    // false: the gate is shown and must be answered (if the config has it on).
    void SetGatePassesAtOnce(bool atOnce);

    // false: behaves as a device with no store (a browser).
    void SetCanOpenStore(bool can) { canOpenStore_ = can; }
    bool CanOpenStore() const override { return canOpenStore_; }

  protected:
    void Launch(const std::string& address) override;

  private:
    bool configGate_;
    bool canOpenStore_ = true;
    std::vector<std::string> opened_;
};

}  // namespace engine::headless
