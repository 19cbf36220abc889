#pragma once

#include <optional>
#include <string>

namespace app {

// The command line of makeup-salon.
struct Options {
    bool headless = false;
    int frames = -1;  // -1: headless 600, window until closed
    int width = 0, height = 0;
    std::string screenshot;
    std::string script;  // steps to play (script/Script.h); the run ends with them
    std::optional<std::string> configFile;
    std::string dataDir;
    std::string picturesDir;
    std::string logFile;        // every log line goes there as well
    bool verbose = false;       // every log line on stderr too, not only warnings and errors
    std::string language;       // --lang CODE; empty: the config key, then the environment
    bool logFrameRate = false;  // window: frames shown, once a second
    // Seconds without input before the game rests (its decorations hold
    // still); empty: the game's own 20.
    std::optional<double> restAfter;
};

// Parses argv ("--size 540x960" or "--size=540x960"). On --help or
// --version prints and sets `exitCode` to 0; on a bad option, or a --config
// file that is not there, prints why and sets it to 2. Otherwise `exitCode`
// stays empty.
Options ParseOptions(int argc, char** argv, std::optional<int>& exitCode);

}  // namespace app
