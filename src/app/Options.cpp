#include "app/Options.h"

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/Printable.h"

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
        "  --size WxH           window size, or the headless screen size, each\n"
        "                       side at most 8192 (default: window 540x960,\n"
        "                       headless 1080x1920)\n"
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
        "  --version            print the version\n"
        "  --help               show this text\n"
        "\n"
        "In the window: F11 switches full screen, Escape is the back key.\n"
        "\n"
        "Without a display, run it headless (--headless) or under xvfb-run.");
}

constexpr int kMaxSide = 8192;

// Why a value is not a whole number of 0 or more (empty when it is one).
std::string CountProblem(std::string_view s, int& n) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), n);
    const std::string quoted = "\"" + engine::Printable(s) + "\"";
    if (r.ptr != s.data() + s.size() ||
        (r.ec != std::errc{} && r.ec != std::errc::result_out_of_range)) {
        return quoted + " is not a whole number";
    }
    if (r.ec == std::errc::result_out_of_range) {
        return quoted + " is too large";
    }
    if (n < 0) {
        return quoted + " is below 0";
    }
    return {};
}

// Why a value is not WIDTHxHEIGHT with sides of 1 to 8192 (empty when it is).
std::string SizeProblem(std::string_view s, int& w, int& h) {
    const std::string quoted = "\"" + engine::Printable(s) + "\"";
    const auto x = s.find('x');
    if (x == std::string_view::npos) {
        return quoted + " is not WIDTHxHEIGHT (for example 540x960)";
    }
    const auto a = std::from_chars(s.data(), s.data() + x, w);
    const auto b = std::from_chars(s.data() + x + 1, s.data() + s.size(), h);
    if (a.ptr != s.data() + x || b.ptr != s.data() + s.size() ||
        (a.ec != std::errc{} && a.ec != std::errc::result_out_of_range) ||
        (b.ec != std::errc{} && b.ec != std::errc::result_out_of_range)) {
        return quoted + " is not WIDTHxHEIGHT (for example 540x960)";
    }
    if (a.ec != std::errc{} || b.ec != std::errc{} || w < 1 || h < 1 || w > kMaxSide ||
        h > kMaxSide) {
        return quoted + ": each side must be 1 to " + std::to_string(kMaxSide) + " pixels";
    }
    return {};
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
        } else if (arg == "--frames" || arg == "--size") {
            const std::string problem = !hasValue ? std::string("needs a value")
                                        : arg == "--frames"
                                            ? CountProblem(argv[++i], o.frames)
                                            : SizeProblem(argv[++i], o.width, o.height);
            if (!problem.empty()) {
                std::fprintf(stderr, "makeup-salon: %s: %s (see --help)\n",
                             std::string(arg).c_str(), problem.c_str());
                exitCode = 2;
                return o;
            }
        } else if (arg == "--screenshot" && text(o.screenshot)) {
        } else if (arg == "--script" && text(o.script)) {
        } else if (arg == "--config" && text(config)) {
            o.configFile = config;
        } else if (arg == "--data-dir" && text(o.dataDir)) {
        } else if (arg == "--pictures-dir" && text(o.picturesDir)) {
        } else if (arg == "--log" && text(o.logFile)) {
        } else {
            std::fprintf(stderr, "makeup-salon: bad or unknown option %s (see --help)\n",
                         engine::Printable(argv[i]).c_str());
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
