#include "app/Options.h"

#include <charconv>
#include <cstdio>
#include <string_view>

namespace app {

namespace {

constexpr const char* kVersion = "0.1";

void PrintHelp() {
    std::puts(
        "Usage: makeup-salon [options]\n"
        "  (no option)          open the game's window (needs a display)\n"
        "  --headless           run without a window (fixed 1/60 s frames)\n"
        "  --frames N           stop after N frames (headless: default 600;\n"
        "                       window: default until it is closed)\n"
        "  --size WxH           window size, or the headless screen size\n"
        "                       (default: window 540x960, headless 1080x1920)\n"
        "  --screenshot FILE    write the last frame as a PNG (window: the whole\n"
        "                       window after --frames frames, 30 if not given)\n"
        "  --script FILE        play the steps in FILE (tap, drag, swipe, key back,\n"
        "                       wait, frames, screenshot, dump: see the README),\n"
        "                       then end; exit status 1 with the reason when a\n"
        "                       step fails. Not with --frames\n"
        "  --config FILE        read the settings from FILE (default:\n"
        "                       $XDG_CONFIG_HOME/makeup-salon/config.toml)\n"
        "  --data-dir DIR       keep the stored settings in DIR (default:\n"
        "                       $XDG_DATA_HOME/makeup-salon)\n"
        "  --pictures-dir DIR   store the photos in DIR (default: \"Makeup Salon\"\n"
        "                       in the XDG pictures folder)\n"
        "  --log FILE           also write the game's log lines to FILE\n"
        "  --frame-rate-log     window: log once a second how many frames were\n"
        "                       shown (a still picture is not drawn again)\n"
        "  --version            print the version\n"
        "  --help               show this text\n"
        "\n"
        "In the window: F11 switches full screen, Escape is the back key.\n"
        "\n"
        "Without a display, run it headless (--headless) or under xvfb-run.");
}

bool ParseSize(std::string_view s, int& w, int& h) {
    const auto x = s.find('x');
    if (x == std::string_view::npos) {
        return false;
    }
    const auto a = std::from_chars(s.data(), s.data() + x, w);
    const auto b = std::from_chars(s.data() + x + 1, s.data() + s.size(), h);
    return a.ec == std::errc{} && a.ptr == s.data() + x && b.ec == std::errc{} &&
           b.ptr == s.data() + s.size() && w > 0 && h > 0 && w <= 16384 && h <= 16384;
}

bool ParseCount(std::string_view s, int& n) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), n);
    return r.ec == std::errc{} && r.ptr == s.data() + s.size() && n >= 0;
}

}  // namespace

Options ParseOptions(int argc, char** argv, std::optional<int>& exitCode) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        const auto text = [&](std::string& into) {
            if (!hasValue || std::string_view(argv[i + 1]).empty()) {
                return false;
            }
            into = argv[++i];
            return true;
        };
        std::string config;
        if (arg == "--help" || arg == "-h") {
            PrintHelp();
            exitCode = 0;
            return o;
        } else if (arg == "--version") {
            std::printf("makeup-salon %s\n", kVersion);
            exitCode = 0;
            return o;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--frames" && hasValue && ParseCount(argv[i + 1], o.frames)) {
            ++i;
        } else if (arg == "--size" && hasValue && ParseSize(argv[i + 1], o.width, o.height)) {
            ++i;
        } else if (arg == "--screenshot" && text(o.screenshot)) {
        } else if (arg == "--script" && text(o.script)) {
        } else if (arg == "--config" && text(config)) {
            o.configFile = config;
        } else if (arg == "--data-dir" && text(o.dataDir)) {
        } else if (arg == "--pictures-dir" && text(o.picturesDir)) {
        } else if (arg == "--log" && text(o.logFile)) {
        } else if (arg == "--frame-rate-log") {
            o.logFrameRate = true;
        } else {
            std::fprintf(stderr, "makeup-salon: bad or unknown option %s (see --help)\n", argv[i]);
            exitCode = 2;
            return o;
        }
    }
    if (!o.script.empty() && o.frames >= 0) {
        std::fputs(
            "makeup-salon: --frames and --script do not go together: the script says how "
            "long the run lasts\n",
            stderr);
        exitCode = 2;
    }
    return o;
}

}  // namespace app
