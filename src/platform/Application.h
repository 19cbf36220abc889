#pragma once

#include <string>
#include <string_view>

#include "platform/GrownUpsGate.h"

namespace engine {

class Engine;
class Log;
struct GameConfig;

// The application as the game sees it: quitting, its package identifier,
// which device it runs as, and opening a web or store address. The checks
// and the grown-ups gate are shared here; a backend only says how an address
// that passed them is handed to the device (Launch).
class Application {
  public:
    Application(Engine& engine, const GameConfig& config);
    virtual ~Application() = default;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Ends the run loop after the current frame.
    void Quit();
    const std::string& PackageIdentifier() const { return packageIdentifier_; }
    bool IsAndroid() const { return android_; }

    // Opens a web page or a store page. Only http, https and market addresses
    // without control characters are opened; any other is logged and
    // ignored. Each one waits for the grown-ups gate first; what the device
    // makes of it afterwards is the device's.
    void OpenURL(std::string_view address);

    GrownUpsGate& grownUpsGate() { return gate_; }
    const GrownUpsGate& grownUpsGate() const { return gate_; }

    // Whether OpenURL would open this address; `why` says why not.
    static bool IsOpenableAddress(std::string_view address, std::string* why = nullptr);
    // The address made safe to quote in a log line (engine::Printable).
    static std::string Printable(std::string_view address);

  protected:
    // Hands an address that passed the checks and the gate to the device.
    virtual void Launch(const std::string& address) = 0;
    Log& log() const { return log_; }

  private:
    Engine& engine_;
    Log& log_;
    std::string packageIdentifier_;
    bool android_;
    GrownUpsGate gate_;
};

}  // namespace engine
