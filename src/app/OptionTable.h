/*
 * Describes the command-line options as constant text, with no parsing of its own. PrintHelp walks
 * the table from first row to last and prints each name, placeholder and help text. What is
 * accepted is decided elsewhere: ParseOptions compares each word with its own literals, so an
 * option added, renamed or removed here needs the same change there, and the limits quoted in the
 * texts must agree with the code that applies them.
 */
#pragma once

#include <array>
#include <string_view>

namespace app {

// One command-line option as --help and the man page describe it: both are
// made from this table (the man page's OPTIONS section at build time), so
// neither can leave an option out.
struct OptionInfo {
    // Written with its dashes, since PrintHelp prints it as it stands. The short form -h, which
    // ParseOptions takes as --help, has no row.
    std::string_view name;    // "--size"
    // PrintHelp joins it to the name with one blank, giving "--size WxH"; when it is empty the
    // name stands alone.
    std::string_view value;   // the value's placeholder ("WxH"); empty for a switch
    // Nothing wraps these lines: each '\n' is a break the text chooses itself, and PrintHelp puts
    // 23 blanks after it. A line of more than 57 characters would therefore pass column 80, and a
    // '\n' at the very end would leave a line of blanks.
    std::string_view help;    // --help's lines, after the option's column
    // Its pieces are adjacent literals, which the compiler joins with nothing between them, so the
    // blank between two words must stand inside the quotes.
    std::string_view manual;  // the man page's paragraph (plain text)
};

// The array's type and length are deduced from the rows, so a new row needs no count changed, but
// each must be spelled as an OptionInfo. The row order is the order of --help. A number often
// stands in both texts of a row and in the code as well: the 8192 of --size appears in help, in
// manual and as kMaxSide in Options.cpp, and all three have to change together.
inline constexpr std::array kOptionTable{
    OptionInfo{"--headless", "", "run without a window (fixed 1/60 s frames)",
               "Run without a window, in fixed frames of 1/60 second."},
    OptionInfo{"--frames", "N",
               "stop after N frames (headless: default 600;\n"
               "window: default until it is closed)",
               "Stop after N frames (headless: 600 if not given; in the window: until it is "
               "closed)."},
    OptionInfo{"--size", "WxH",
               "window size, or the headless screen size, each\n"
               "side at most 8192 (default: window 540x960,\n"
               "headless 1080x1920)",
               "The window's size, or the headless screen's, each side at most 8192 (default: "
               "window 540x960, headless 1080x1920)."},
    OptionInfo{"--screenshot", "FILE",
               "write the last frame as a PNG (window: the whole\n"
               "window after --frames frames, 30 if not given)",
               "Write the last frame as a PNG file (in the window: the whole window after "
               "--frames frames, 30 if not given)."},
    OptionInfo{"--script", "FILE",
               "play the steps in FILE (tap, drag, swipe, key back,\n"
               "wait, frames, screenshot, dump: see the README),\n"
               "then end; exit status 1 with the reason when a\n"
               "step fails. Not with --frames",
               "Play the steps in FILE (tap, drag, swipe, key back, wait, frames, screenshot, "
               "dump), then end; the exit status is 1, with the reason, when a step fails. Not "
               "with --frames."},
    OptionInfo{"--config", "FILE",
               "read the settings from FILE (default:\n"
               "$XDG_CONFIG_HOME/makeup-salon/config.toml over\n"
               "the system-wide one in $XDG_CONFIG_DIRS)",
               "Read the settings from FILE, which must exist, instead of the user's and the "
               "system-wide config files (see FILES)."},
    OptionInfo{"--data-dir", "DIR",
               "keep the stored settings in DIR (default:\n"
               "$XDG_DATA_HOME/makeup-salon)",
               "Keep the stored settings (the privacy consent) in DIR."},
    OptionInfo{"--pictures-dir", "DIR",
               "store the photos in DIR (default: \"Makeup Salon\"\n"
               "in the XDG pictures folder)",
               "Store the photos in DIR."},
    OptionInfo{"--log", "FILE", "also write every log line to FILE",
               "Write every one of the game's log lines to FILE, as --verbose shows them on "
               "standard error. A FILE that cannot be written (a FIFO, a folder, a read-only "
               "disk) is told once, and the lines go to standard error only."},
    OptionInfo{"--verbose", "",
               "show every log line on standard error, not only\n"
               "the warnings and errors",
               "Show every log line on standard error; without it only the warnings and "
               "errors are shown there."},
    OptionInfo{"--lang", "CODE",
               "speak this language: en, de, fr, es, it, pt_BR,\n"
               "ro, pl, tr or ru (default: app.language in the\n"
               "config, then LANGUAGE, LC_ALL, LC_MESSAGES, LANG)",
               "Speak this language: en, de, fr, es, it, pt_BR, ro, pl, tr or ru. Without it "
               "the config's app.language setting decides, then the environment (see "
               "ENVIRONMENT). A language the game does not speak is English."},
    OptionInfo{"--frame-rate-log", "",
               "window: log once a second how many frames were\n"
               "shown (a still picture is not drawn again)",
               "In the window: log once a second how many frames were shown (a still picture "
               "is not drawn again)."},
    OptionInfo{"--rest-after", "SECONDS",
               "rest after SECONDS without input (default 20): the\n"
               "decorations hold still and the window shows nothing\n"
               "new until the next touch",
               "Rest after SECONDS without a touch (20 if not given): the decorations hold still, "
               "and the window shows nothing new until the next touch."},
    OptionInfo{"--version", "", "print the version", "Print the version."},
    OptionInfo{"--help", "", "show this text", "List the options."},
};

}  // namespace app
