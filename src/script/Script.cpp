/*
 * Turns script text into a list of steps, or into a message for each line that cannot be
 * understood. The text is cut at its line feeds and stripped of comments and outer blanks; what is
 * left of a line goes to a parser made for that line alone, which picks a rule by the first word
 * and fills the step in place. A rule answers with a string, and an empty one means success. A bad
 * line is dropped and parsing goes on, so a single pass reports all of them.
 */
#include "script/Script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "platform/core/AtomicFile.h"
#include "platform/core/Input.h"
#include "platform/core/Printable.h"

namespace content {

namespace {

// The line feed is missing because ParseScript has already cut the text there. The carriage return
// is included so that lines ending in CR LF lose it.
constexpr std::string_view kBlanks = " \t\r\v\f";
constexpr std::size_t kMaxScriptBytes = 16 * 1024 * 1024;

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

// The words are views into `s`, so they are valid only as long as the text behind it. A blank text
// gives an empty list.
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (true) {
        i = s.find_first_not_of(kBlanks, i);
        if (i == std::string_view::npos) {
            return out;
        }
        // The last word has no blank after it: the search then gives npos, which min turns into
        // the end of the text.
        const std::size_t end = std::min(s.find_first_of(kBlanks, i), s.size());
        out.push_back(s.substr(i, end - i));
        i = end;
    }
}

// The whole word must be a number: "0.5s" stops at the "s" and is refused. from_chars also reads
// "inf" and "nan", which the isfinite test turns away.
std::optional<double> Number(std::string_view word) {
    double v = 0;
    const auto r = std::from_chars(word.data(), word.data() + word.size(), v);
    if (r.ec != std::errc{} || r.ptr != word.data() + word.size() || !std::isfinite(v)) {
        return std::nullopt;
    }
    return v;
}

// What one line says, or why it says nothing we know.
class LineParser {
  public:
    // Keeps a reference to the step and a view of the text, so both must outlive the parser. The
    // text must hold at least one word, because Parse takes the first without a check; ParseScript
    // skips blank lines before it gets here.
    LineParser(ScriptStep& step, std::string_view text) : step_(step), text_(text) {}

    // Empty when the line is good; otherwise the reason.
    std::string Parse() {
        const std::vector<std::string_view> words = Words(text_);
        const std::string_view verb = words.front();
        args_.assign(words.begin() + 1, words.end());
        if (verb == "wait") {
            return Wait();
        }
        if (verb == "frames") {
            return Frames();
        }
        if (verb == "tap") {
            return Tap();
        }
        if (verb == "drag") {
            return Drag();
        }
        if (verb == "swipe") {
            return Swipe();
        }
        if (verb == "key") {
            return Key();
        }
        if (verb == "screenshot") {
            return File(ScriptStep::Kind::Screenshot, verb);
        }
        if (verb == "dump") {
            return File(ScriptStep::Kind::Dump, verb);
        }
        return "unknown step '" + engine::Printable(verb) +
               "' (the steps: wait, frames, tap, drag, swipe, key, screenshot, dump)";
    }

  private:
    std::string Wait() {
        step_.kind = ScriptStep::Kind::Wait;
        const auto s = args_.size() == 1 ? Number(args_[0]) : std::nullopt;
        if (!s || *s < 0) {
            return "wait takes one number of seconds, 0 or more";
        }
        step_.seconds = *s;
        return {};
    }

    std::string Frames() {
        step_.kind = ScriptStep::Kind::Frames;
        // Stays -1 when the word count is wrong, so that case, a malformed word and a negative
        // number all meet the same test below. "2.5" is refused because reading stops at the
        // point.
        int n = -1;
        if (args_.size() == 1) {
            const std::string_view w = args_[0];
            const auto r = std::from_chars(w.data(), w.data() + w.size(), n);
            if (r.ec != std::errc{} || r.ptr != w.data() + w.size()) {
                n = -1;
            }
        }
        if (n < 0) {
            return "frames takes one whole number of frames, 0 or more";
        }
        step_.frames = n;
        return {};
    }

    std::string Tap() {
        // A single word that reads as a number is not taken as a name, so "tap 540" is an error
        // rather than a search for an object called 540.
        if (args_.size() == 1 && !Number(args_[0])) {
            step_.kind = ScriptStep::Kind::TapObject;
            step_.name = args_[0];
            return {};
        }
        if (args_.size() == 2 && AllNumbers(0, 2)) {
            step_.kind = ScriptStep::Kind::TapPoint;
            return Point(0, step_.from);
        }
        return "tap takes an object NAME, or a point X Y";
    }

    std::string Drag() {
        const std::size_t n = args_.size();
        // Four words fit both forms, and the first one decides: "drag Brush 540 960 2" names an
        // object and lasts 2 seconds, while "drag 100 200 540 960" joins two points and takes the
        // default time.
        if ((n == 3 || n == 4) && !Number(args_[0]) && AllNumbers(1, n)) {
            step_.kind = ScriptStep::Kind::DragObject;
            step_.name = args_[0];
            return Join(Point(1, step_.to), Seconds(3));
        }
        if ((n == 4 || n == 5) && AllNumbers(0, n)) {
            step_.kind = ScriptStep::Kind::DragPoints;
            return Join(Join(Point(0, step_.from), Point(2, step_.to)), Seconds(4));
        }
        return "drag takes NAME X Y [SECONDS], or X1 Y1 X2 Y2 [SECONDS]";
    }

    std::string Swipe() {
        step_.kind = ScriptStep::Kind::Swipe;
        if (args_.size() == 1 && (args_[0] == "forward" || args_[0] == "backward")) {
            step_.forward = args_[0] == "forward";
            return {};
        }
        return "swipe takes forward or backward";
    }

    std::string Key() {
        // Set first for "back"; the arrow keys replace it below, with right meaning forward.
        step_.kind = ScriptStep::Kind::BackKey;
        if (args_.size() == 1 && args_[0] == "back") {
            return {};
        }
        if (args_.size() == 1 && (args_[0] == "right" || args_[0] == "left")) {
            step_.kind = ScriptStep::Kind::PageKey;
            step_.forward = args_[0] == "right";
            return {};
        }
        return "key takes back, left or right";
    }

    // The verb is the first thing in the trimmed text, so cutting its length leaves the file name.
    // A name cannot hold '#', since ParseScript has cut the line there.
    std::string File(ScriptStep::Kind kind, std::string_view verb) {
        step_.kind = kind;
        // The rest of the line after the verb, so a name may hold spaces.
        step_.file = Trim(Trim(text_).substr(verb.size()));
        if (step_.file.empty()) {
            return std::string(verb) + " takes a FILE";
        }
        return {};
    }

    bool AllNumbers(std::size_t from, std::size_t to) const {
        for (std::size_t i = from; i < to; ++i) {
            if (!Number(args_[i])) {
                return false;
            }
        }
        return true;
    }

    // args_[i], args_[i + 1]: a canvas point, x from the left, y from the top.
    std::string Point(std::size_t i, engine::Vec2& into) const {
        // Read without a check: the callers have passed these words through AllNumbers.
        const double x = *Number(args_[i]);
        const double y = *Number(args_[i + 1]);
        // The edges count as on the canvas, so 1080 1920 is accepted and 1081 0 is not.
        if (x < 0 || x > engine::Screen::kCanvasWidth || y < 0 ||
            y > engine::Screen::kCanvasHeight) {
            return "the point " + engine::Printable(args_[i]) + " " +
                   engine::Printable(args_[i + 1]) + " is off the 1080 x 1920 canvas";
        }
        into = {static_cast<float>(x), static_cast<float>(y)};
        return {};
    }

    // `i` is where the optional time would stand; past the last word the default stays. Zero is
    // refused because the player divides the elapsed time by this value.
    std::string Seconds(std::size_t i) const {
        step_.seconds = ScriptStep::kDefaultDragSeconds;
        if (i < args_.size()) {
            const double s = *Number(args_[i]);
            if (s <= 0) {
                return "the drag's SECONDS must be above 0";
            }
            step_.seconds = s;
        }
        return {};
    }

    // Keeps the first of two errors. Both checks have run by then, which does no harm as they fill
    // different fields.
    static std::string Join(std::string a, std::string b) { return a.empty() ? b : a; }

    ScriptStep& step_;
    std::string_view text_;
    std::vector<std::string_view> args_;
};

}  // namespace

ScriptParse ParseScript(std::string_view text, std::string source) {
    ScriptParse out;
    out.script.source = std::move(source);
    int lineNumber = 0;
    std::size_t at = 0;
    // With `<=` a text that ends in a line feed gets one more pass over an empty line, which is
    // skipped. After the last line `at` is one past the size, which ends the loop.
    while (at <= text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++lineNumber;
        // Without a '#' the search gives npos and substr keeps the whole line. "tap Hair # open"
        // becomes "tap Hair".
        line = Trim(line.substr(0, line.find('#')));
        if (line.empty()) {
            continue;
        }
        ScriptStep step;
        step.line = lineNumber;
        step.text = line;
        // On an error the step may be half filled; it is left out of the script.
        const std::string error = LineParser(step, line).Parse();
        if (!error.empty()) {
            out.errors.push_back(engine::Printable(out.script.source) + ":" +
                                 std::to_string(lineNumber) + ": " + error + ": " +
                                 engine::Printable(step.text));
            continue;
        }
        out.script.steps.push_back(std::move(step));
    }
    return out;
}

ScriptParse LoadScript(const std::filesystem::path& file) {
    // Read like every other file the game is handed: a FIFO or a folder
    // under the name is an error at once, never a wait.
    std::vector<std::uint8_t> bytes;
    std::string error;
    const engine::AtomicFile::ReadStatus status =
        engine::AtomicFile::Read(file, bytes, kMaxScriptBytes, error);
    if (status != engine::AtomicFile::ReadStatus::Ok) {
        ScriptParse out;
        out.script.source = file.string();
        out.errors.push_back(engine::Printable(file.string()) + ": cannot read the script file" +
                             (error.empty() ? std::string() : " (" + error + ")"));
        return out;
    }
    // The bytes can go when this returns, because the steps and messages hold their own strings.
    return ParseScript(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                       file.string());
}

}  // namespace content
