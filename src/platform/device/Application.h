#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/device/GrownUpsGate.h"

namespace engine {

class Engine;
class Log;

// Which device the game behaves as. A phone build is always Android; the
// desktop build takes it from the game's configuration (Android by default,
// so the back key asks before quitting there too).
enum class DeviceKind { Android, Desktop };

// What the application is told at start: the game's package identifier
// (its store page), the device it behaves as and its grown-ups gate.
struct DeviceSettings {
    std::string packageIdentifier;
    DeviceKind device = DeviceKind::Android;
    bool grownUpsGate = true;
    // The questions' seed; 0: the gate's fixed one.
    int grownUpsGateSeed = 0;
    // The licences of the game and of everything built into it, as the
    // device opens them: the installed copyright file on the desktop, the
    // page's licences file in the browser; empty: none to offer. Set by the
    // program, never read from the config.
    std::string licences{};
};

// The application as the game sees it: quitting, its package identifier,
// which device it runs as, and opening a web or store address. The checks
// and the grown-ups gate are shared here; a backend only says how an address
// that passed them is handed to the device (Launch).
class Application {
  public:
    Application(Engine& engine, const DeviceSettings& config);
    virtual ~Application() = default;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Ends the run loop after the current frame.
    void Quit();
    const std::string& PackageIdentifier() const { return packageIdentifier_; }
    bool IsAndroid() const { return android_; }
    // Whether a store address can open here at all; where it cannot (a
    // browser has no store), the game does not offer to rate it.
    virtual bool CanOpenStore() const { return true; }

    // Opens a web page or a store page. Only http, https and market addresses
    // without control characters are opened; any other is logged and
    // ignored. Each one waits for the grown-ups gate first; `onPass` (if
    // any) runs once the gate has let it through, just before the address
    // goes to the device. An address the device then cannot open is kept
    // for the gate's note (TakeNotOpened), so the grown-up can open it by hand.
    void OpenURL(std::string_view address, std::function<void()> onPass = {});
    // The same for a screen only the grown-ups gate leads to (the grown-ups'
    // info): the same checks, and no second question.
    void OpenURLPastGate(std::string_view address);

    // Whether there are licences to show (DeviceSettings::licences), and
    // opening them. Like OpenURLPastGate, only for a screen behind the gate;
    // a file or page that cannot be opened goes to the gate's note.
    bool HasLicences() const { return !licences_.empty(); }
    void OpenLicences();

    // Called once a frame (by the gate's presenter): a backend whose opener
    // answers later looks for its answers here.
    virtual void CheckOpeners() {}
    // The last address that passed the gate but could not be opened, once;
    // empty when there is none (main thread).
    std::optional<std::string> TakeNotOpened();

    GrownUpsGate& grownUpsGate() { return gate_; }
    const GrownUpsGate& grownUpsGate() const { return gate_; }

    // Whether OpenURL would open this address; `why` says why not.
    static bool IsOpenableAddress(std::string_view address, std::string* why = nullptr);
    // The address made safe to quote in a log line (engine::Printable).
    static std::string Printable(std::string_view address);

  protected:
    // Hands an address that passed the checks and the gate to the device.
    virtual void Launch(const std::string& address) = 0;
    // The device could not open an address that passed the gate (no opener,
    // no handler for it, the opener failed): the failure is logged by the
    // backend; this keeps the address for the gate's note.
    void ReportNotOpened(const std::string& address) { notOpened_ = address; }
    Log& log() const { return log_; }

  private:
    Engine& engine_;
    Log& log_;
    std::string packageIdentifier_;
    bool android_;
    GrownUpsGate gate_;
    std::string licences_;
    std::optional<std::string> notOpened_;
};

}  // namespace engine
