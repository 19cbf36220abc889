/*
 * Decides whether an address may leave the game and hands those that pass to the backend's Launch.
 * OpenURL checks the address and leaves it with the grown-ups gate, which calls back once it is
 * answered; OpenURLPastGate checks and launches at once. An address the backend reports as not
 * opened waits in notOpened_ until TakeNotOpened collects it.
 */
#include "platform/device/Application.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Printable.h"

namespace engine {

Application::Application(Engine& engine, const DeviceSettings& config)
    : engine_(engine),
      log_(engine.log()),
      packageIdentifier_(config.packageIdentifier),
      android_(config.device == DeviceKind::Android),
      gate_(config.grownUpsGate, config.grownUpsGateSeed != 0
                                     ? static_cast<std::uint64_t>(config.grownUpsGateSeed)
                                     : GrownUpsGate::kFixedSeed),
      licences_(config.licences) {}

void Application::Quit() {
    engine_.Quit();
}

std::string Application::Printable(std::string_view address) {
    return engine::Printable(address);
}

// The tests run in order and the first failure gives the reason; `why` is left untouched when the
// address passes.
bool Application::IsOpenableAddress(std::string_view address, std::string* why) {
    const auto refuse = [&](const char* reason) {
        if (why != nullptr) {
            *why = reason;
        }
        return false;
    };
    for (const char c : address) {
        // Where char is signed, the bytes of non-ASCII text are negative and would pass for
        // control characters without the cast.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            return refuse("it contains control characters");
        }
    }
    // U+202A to U+202E and U+2066 to U+2069 would turn the address around
    // where it is shown (the grown-ups' note, the browser's bar).
    for (std::size_t at = address.find('\xe2');
         at != std::string_view::npos && at + 2 < address.size();
         at = address.find('\xe2', at + 1)) {
        // In UTF-8 the two ranges are the bytes e2 80 aa to e2 80 ae and e2 81 a6 to e2 81 a9.
        const auto second = static_cast<unsigned char>(address[at + 1]);
        const auto third = static_cast<unsigned char>(address[at + 2]);
        if ((second == 0x80 && third >= 0xaa && third <= 0xae) ||
            (second == 0x81 && third >= 0xa6 && third <= 0xa9)) {
            return refuse("it contains characters that turn text around");
        }
    }
    const std::size_t colon = address.find(':');
    if (colon == std::string_view::npos || colon == 0) {
        return refuse("it has no scheme");
    }
    std::string scheme;
    for (const char c : address.substr(0, colon)) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
        // Digits, plus, minus and dot count only after a first letter, so "1http:" is refused.
        if (!letter && (scheme.empty() || !other)) {
            return refuse("it has no scheme");
        }
        scheme.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
    }
    if (scheme != "http" && scheme != "https" && scheme != "market") {
        return refuse("only http, https and market addresses are opened");
    }
    const std::string_view rest = address.substr(colon + 1);
    if (!rest.starts_with("//") || rest.size() == 2 || rest[2] == '/') {
        return refuse("it names no host");
    }
    return true;
}

void Application::OpenURL(std::string_view address, std::function<void()> onPass) {
    std::string why;
    if (!IsOpenableAddress(address, &why)) {
        log_.Warn("Address not opened, " + why + ": \"" + Printable(address) + "\"");
        return;
    }
    // The gate may wait for many frames, so the address is copied out of the view. With the gate
    // off, the callback runs before Ask returns.
    gate_.Ask([this, target = std::string(address), onPass = std::move(onPass)] {
        if (onPass) {
            onPass();
        }
        Launch(target);
    });
}

void Application::OpenURLPastGate(std::string_view address) {
    std::string why;
    if (!IsOpenableAddress(address, &why)) {
        log_.Warn("Address not opened, " + why + ": \"" + Printable(address) + "\"");
        return;
    }
    Launch(std::string(address));
}

void Application::OpenLicences() {
    if (licences_.empty()) {
        log_.Write("No licences to open here");
        return;
    }
    // IsOpenableAddress is not asked here: the licences may be a plain file path, which it would
    // refuse for having no scheme.
    Launch(licences_);
}

std::optional<std::string> Application::TakeNotOpened() {
    std::optional<std::string> address = std::move(notOpened_);
    // A moved-from optional still holds a value, so without the reset the next call would return
    // an address again.
    notOpened_.reset();
    return address;
}

}  // namespace engine
