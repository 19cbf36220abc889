#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace content {

// One step of a scripted run: a line of a script file. Points are canvas
// pixels (1080 x 1920) from the top-left corner, as in a screenshot.
struct ScriptStep {
    enum class Kind {
        Wait,        // wait SECONDS
        Frames,      // frames N
        TapObject,   // tap NAME
        TapPoint,    // tap X Y
        DragObject,  // drag NAME X Y [SECONDS]
        DragPoints,  // drag X1 Y1 X2 Y2 [SECONDS]
        Swipe,       // swipe forward|backward
        BackKey,     // key back
        PageKey,     // key left|right (the window's arrow keys: a page back or on)
        Screenshot,  // screenshot FILE
        Dump,        // dump FILE
    };
    static constexpr double kDefaultDragSeconds = 0.5;

    Kind kind = Kind::Wait;
    int line = 0;      // in the file, from 1
    std::string text;  // the step as written, without its comment
    double seconds = 0;
    int frames = 0;
    std::string name;  // the object of a tap or drag: a name, path or path suffix
    engine::Vec2 from, to;
    bool forward = false;  // swipe: forward (finger moving left) or backward; key right
    std::string file;      // screenshot, dump
};

struct Script {
    std::string source;  // the file name, for messages
    std::vector<ScriptStep> steps;
};

// A parsed script and what was wrong with it: one message per bad line,
// "SOURCE:LINE: what is wrong: the line". The script may run only when
// there is none.
struct ScriptParse {
    Script script;
    std::vector<std::string> errors;
    bool ok() const { return errors.empty(); }
};

// One step a line; blank lines are skipped and '#' starts a comment that
// runs to the end of the line. Words are separated by spaces or tabs; a
// NAME is one word; a FILE is the rest of the line (it may hold spaces).
//
//   wait SECONDS                  game frames for that long
//   frames N                      N frames
//   tap NAME | tap X Y            press and release on an object, or a point
//   drag NAME X Y [SECONDS]       press on the object, move to X Y, release
//   drag X1 Y1 X2 Y2 [SECONDS]    the same between two points (0.5 s)
//   swipe forward|backward        across the table's swipe strip
//   key back                      the back key
//   screenshot FILE               the canvas as a PNG
//   dump FILE                     the scene's state as JSON
ScriptParse ParseScript(std::string_view text, std::string source);

// Reads and parses a file; a file that cannot be read is one error.
ScriptParse LoadScript(const std::filesystem::path& file);

}  // namespace content
