#pragma once

#include <string>

#include "platform/device/Application.h"

namespace engine::web {

// The browser's application: a web address that passed the checks and the
// grown-ups gate opens in a new tab, which gets no handle back to the game's
// page. A browser has no store to hand a market address to, so such an
// address is not opened: the gate's note shows it for the grown-up, as it
// does for a page the browser refused to open (a blocked pop-up).
class WindowOpenApplication final : public Application {
  public:
    WindowOpenApplication(Engine& engine, const DeviceSettings& config);

    bool CanOpenStore() const override { return false; }

  protected:
    void Launch(const std::string& address) override;
};

// The full address of a file beside the game's page ("licenses.txt"), as
// the browser resolves it against the page's own address.
std::string PageFileAddress(const std::string& name);

}  // namespace engine::web
