/*
 * Turns the command line into an Options value, or into an exit status when the program should not
 * go on. ParseOptions goes through the words once, splitting off a value written after '='; the
 * three checking functions convert a value and return the complaint as text, empty when it is
 * good. The caller must look at exitCode before using the result: it becomes 0 after the help or
 * the version, 2 after a mistake, and is otherwise left as it was.
 */
#include "app/Options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "app/OptionTable.h"
#include "platform/core/Printable.h"

namespace app {

namespace {

// The project's version, from the build.
constexpr const char* kVersion = SALON_VERSION;

// The options' column is this wide; their texts' further lines start under
// their first.
constexpr std::size_t kHelpColumn = 23;

void PrintHelp() {
    std::string text = "Usage: makeup-salon [options]\n";
    const auto row = [&text](std::string_view option, std::string_view help) {
        std::string left = "  " + std::string(option);
        // Pads to column 23 but never cuts: size + 1 keeps at least one blank after a long option.
        // "  --rest-after SECONDS" has 22 characters, so it just fits.
        left.resize(std::max(kHelpColumn, left.size() + 1), ' ');
        text += left;
        for (char c : help) {
            text += c;
            if (c == '\n') {
                text.append(kHelpColumn, ' ');
            }
        }
        text += '\n';
    };
    row("(no option)", "open the game's window (needs a display)");
    for (const OptionInfo& option : kOptionTable) {
        row(option.value.empty() ? std::string(option.name)
                                 : std::string(option.name) + " " + std::string(option.value),
            option.help);
    }
    text +=
        "\n"
        "An option's value may also follow it after '=' (--size=540x960).\n"
        "\n"
        "In the window: F11 switches full screen, Escape is the back key.\n"
        "\n"
        "Without a display, run it headless (--headless) or under xvfb-run.";
    // puts adds the last newline itself, so the text ends without one.
    std::puts(text.c_str());
}

constexpr int kMaxSide = 8192;

// Why a value is not a whole number of 0 or more (empty when it is one).
std::string CountProblem(std::string_view s, int& n) {
    // from_chars takes no leading blank or '+', and stops at the first character that does not
    // fit, so "12x" leaves ptr short of the end.
    const auto r = std::from_chars(s.data(), s.data() + s.size(), n);
    const std::string quoted = "\"" + engine::Printable(s) + "\"";
    // A number too large for an int still has all its digits consumed, so it passes this test and
    // gets the more exact message below. An empty value reaches the end too, and only ec refuses
    // it.
    if (r.ptr != s.data() + s.size() ||
        (r.ec != std::errc{} && r.ec != std::errc::result_out_of_range)) {
        return quoted + " is not a whole number";
    }
    if (r.ec == std::errc::result_out_of_range) {
        return quoted + " is too large";
    }
    // By now n already holds the negative number; ParseOptions then ends with status 2.
    if (n < 0) {
        return quoted + " is below 0";
    }
    return {};
}

// Why a value is not a number of seconds from 0 to a day (empty when it is).
std::string SecondsProblem(std::string_view s, std::optional<double>& seconds) {
    const std::string quoted = "\"" + engine::Printable(s) + "\"";
    // strtod needs a terminating zero, which a string_view does not promise.
    const std::string text(s);
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // strtod also reads "inf" and "nan" to the end, and turns "1e999" into infinity; isfinite
    // refuses all three.
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(v)) {
        return quoted + " is not a number of seconds";
    }
    if (v < 0 || v > 86400) {
        return quoted + " is not from 0 to 86400 seconds";
    }
    seconds = v;
    return {};
}

// Why a value is not WIDTHxHEIGHT with sides of 1 to 8192 (empty when it is).
std::string SizeProblem(std::string_view s, int& w, int& h) {
    const std::string quoted = "\"" + engine::Printable(s) + "\"";
    // The first 'x' divides the value: "540x960" splits at 3 into 540 and 960. In "540x960x2" the
    // second number stops at the next 'x', short of the end, and is refused.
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
    // The error codes matter here as well as the range: on overflow from_chars leaves w or h
    // unchanged, and that old value could lie within the limits.
    if (a.ec != std::errc{} || b.ec != std::errc{} || w < 1 || h < 1 || w > kMaxSide ||
        h > kMaxSide) {
        return quoted + ": each side must be 1 to " + std::to_string(kMaxSide) + " pixels";
    }
    return {};
}

}  // namespace

// Stops at the first mistake. An option given twice keeps its last value.
Options ParseOptions(int argc, char** argv, std::optional<int>& exitCode) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view given = argv[i];
        // "--size=540x960" is "--size" with its value in the same word.
        const std::size_t equals = given.starts_with("--") ? given.find('=') : given.npos;
        // Without '=' equals is npos and the whole word is the name. Only the first '=' divides,
        // so "--log=a=b" names the file "a=b".
        const std::string_view arg = given.substr(0, equals);
        std::optional<std::string_view> inlineValue;
        if (equals != given.npos) {
            inlineValue = given.substr(equals + 1);
        }
        // The option's value: after '=', or the next word (then taken).
        const auto value = [&](std::string_view& into) {
            if (inlineValue) {
                into = *inlineValue;
                return true;
            }
            if (i + 1 >= argc) {
                return false;
            }
            // Moves the loop's own index, so the word is not read again as an option. It is taken
            // whatever it looks like: "--frames -5" reaches CountProblem and gets its message.
            into = argv[++i];
            return true;
        };
        const auto text = [&](std::string& into) {
            std::string_view v;
            // An empty value, as in "--log=", is refused like a missing one.
            if (!value(v) || v.empty()) {
                return false;
            }
            into = v;
            return true;
        };
        std::string_view v;
        std::string config;
        // Matching here with nothing to do skips the branches below and leads to the error at the
        // loop's end, so "--help=x" does not print the help.
        if (inlineValue && (arg == "--help" || arg == "--version" || arg == "--headless")) {
            // These take no value.
        } else if (arg == "--help" || arg == "-h") {
            PrintHelp();
            exitCode = 0;
            return o;
        } else if (arg == "--version") {
            std::printf("makeup-salon %s\n", kVersion);
            exitCode = 0;
            return o;
        } else if (arg == "--headless") {
            o.headless = true;
            continue;
        } else if (arg == "--verbose" && !inlineValue) {
            o.verbose = true;
            continue;
        } else if (arg == "--frames" || arg == "--size" || arg == "--rest-after") {
            // value(v) has to come first, since it fills the v that the checks read.
            const std::string problem = !value(v)           ? std::string("needs a value")
                                        : arg == "--frames" ? CountProblem(v, o.frames)
                                        : arg == "--size"   ? SizeProblem(v, o.width, o.height)
                                                            : SecondsProblem(v, o.restAfter);
            if (problem.empty()) {
                continue;
            }
            // arg is copied because %s needs a terminated string: for "--size=0x0" its data would
            // run on through the value.
            std::fprintf(stderr, "makeup-salon: %s: %s (see --help)\n", std::string(arg).c_str(),
                         problem.c_str());
            exitCode = 2;
            // The && calls text() only for the name that matches, so no other option's test can
            // take the next word. A missing value falls through to the error below.
            return o;
        } else if ((arg == "--screenshot" && text(o.screenshot)) ||
                   (arg == "--script" && text(o.script)) ||
                   (arg == "--data-dir" && text(o.dataDir)) ||
                   (arg == "--pictures-dir" && text(o.picturesDir)) ||
                   (arg == "--log" && text(o.logFile)) || (arg == "--lang" && text(o.language))) {
            continue;
        } else if (arg == "--config" && text(config)) {
            o.configFile = config;
            continue;
        } else if (arg == "--frame-rate-log" && !inlineValue) {
            o.logFrameRate = true;
            continue;
        }
        std::fprintf(stderr, "makeup-salon: bad or unknown option %s (see --help)\n",
                     engine::Printable(given).c_str());
        exitCode = 2;
        return o;
    }
    // A count of 0 or more means --frames was given, so the default in Options has to be negative.
    // Tested after the loop, so the order of the two options does not matter.
    if (!o.script.empty() && o.frames >= 0) {
        std::fputs(
            "makeup-salon: --frames and --script do not go together: the script says how "
            "long the run lasts\n",
            stderr);
        exitCode = 2;
        return o;
    }
    // A config file asked for by name must be there: running on the
    // defaults instead would hide the mistake. A FIFO or a device in its
    // place is the config reader's to refuse (one line, then the defaults).
    if (o.configFile) {
        // With an error_code, status does not throw for a path it cannot examine; such a path
        // counts as not existing and is reported as "no such file".
        std::error_code ec;
        const auto status = std::filesystem::status(*o.configFile, ec);
        if (!std::filesystem::exists(status) || std::filesystem::is_directory(status)) {
            std::fprintf(stderr, "makeup-salon: --config: %s is not a file (%s)\n",
                         engine::Printable(*o.configFile).c_str(),
                         std::filesystem::exists(status) ? "a folder" : "no such file");
            exitCode = 2;
        }
    }
    return o;
}

}  // namespace app
