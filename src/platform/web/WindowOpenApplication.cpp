#include "platform/web/WindowOpenApplication.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <string_view>

#include "platform/core/Log.h"

// Opens `address` in a new tab; false when the browser refused (a pop-up
// blocker). The tab is opened empty, cut off from this page (no opener) and
// only then sent to the address, so the page it shows can never reach back
// into the game's page, and a refusal can still be seen (a tab opened with
// "noopener" is never handed back, refused or not).
// clang-format off
EM_JS(int, salon_open_tab, (const char* address), {
    var tab = window.open("", "_blank");
    if (!tab) {
        return 0;
    }
    tab.opener = null;
    tab.location.href = UTF8ToString(address);
    return 1;
});

// The address of `name` beside the page; its length in bytes, written in
// full only when shorter than outBytes.
EM_JS(int, salon_page_file_address, (const char* name, char* out, int outBytes), {
    const address = new URL(UTF8ToString(name), document.baseURI).href;
    stringToUTF8(address, out, outBytes);
    return lengthBytesUTF8(address);
});
// clang-format on

namespace engine::web {

namespace {

bool IsWebAddress(std::string_view address) {
    const auto startsWith = [address](std::string_view prefix) {
        return address.size() >= prefix.size() &&
               std::equal(prefix.begin(), prefix.end(), address.begin(), [](char a, char b) {
                   return a == (b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b);
               });
    };
    return startsWith("http://") || startsWith("https://");
}

}  // namespace

std::string PageFileAddress(const std::string& name) {
    std::string address(256, '\0');
    int length =
        salon_page_file_address(name.c_str(), address.data(), static_cast<int>(address.size()));
    if (length >= static_cast<int>(address.size())) {
        address.assign(static_cast<std::size_t>(length) + 1, '\0');
        length =
            salon_page_file_address(name.c_str(), address.data(), static_cast<int>(address.size()));
    }
    address.resize(static_cast<std::size_t>(length));
    return address;
}

WindowOpenApplication::WindowOpenApplication(Engine& engine, const DeviceSettings& config)
    : Application(engine, config) {}

void WindowOpenApplication::Launch(const std::string& address) {
    // The checks let only http, https and market addresses come this far.
    if (!IsWebAddress(address)) {
        log().Write("The browser cannot open store addresses: \"" + Printable(address) + "\"");
        ReportNotOpened(address);
        return;
    }
    if (salon_open_tab(address.c_str()) == 0) {
        log().Write("The browser did not open \"" + Printable(address) +
                    "\" (a pop-up blocker may have stopped it)");
        ReportNotOpened(address);
    }
}

}  // namespace engine::web
