#pragma once

// What the end-to-end tests share: a fresh folder per run, the real program
// started as a child process (its exit status, wall time and peak memory
// measured), the state dumps and pictures it writes, and the mapping between
// world units, canvas pixels and a letterboxed window.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/media/PngCodec.h"

namespace e2e {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// ---- The build ----------------------------------------------------------------

// The sanitizers make the program several times slower and its memory the
// sanitizer's: figures are only judged in a plain build.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif
#else
inline constexpr bool kSanitized = false;
#endif

// How long a run may take: generous, for a loaded machine running the whole
// suite at once, and more again under the sanitizers.
inline double Patience(double seconds) {
    return seconds * (kSanitized ? 8.0 : 1.0);
}

// ---- Folders --------------------------------------------------------------------

// A fresh folder for one test's runs, removed with everything in it.
class TempFolder {
  public:
    TempFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = fs::temp_directory_path() /
                ("salon-e2e-" + std::to_string(::getpid()) + "-" +
                 (info != nullptr ? std::string(info->name()) : std::string("run")));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const fs::path& path() const { return path_; }
    fs::path operator/(const std::string& name) const { return path_ / name; }
    fs::path Write(const std::string& name, const std::string& text) const {
        std::ofstream(path_ / name) << text;
        return path_ / name;
    }

  private:
    fs::path path_;
};

inline std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// Polls until `done` holds or `seconds` pass; true when it held.
inline bool WaitUntil(const std::function<bool()>& done, double seconds,
                      double pollSeconds = 0.05) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (true) {
        if (done()) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::duration<double>(pollSeconds));
    }
}

// ---- Child processes -----------------------------------------------------------

struct Finished {
    bool timedOut = false;
    int status = -1;  // the exit status; -1 when killed by a signal
    int signal = 0;
    double seconds = 0;  // wall time from start to exit
    long maxRssKb = 0;   // the child's peak resident memory, its own children's included
    std::string output;  // its stdout and stderr
};

// A program started in its own process group, its output going to a file.
// Only this child (and what it starts) is ever signalled, by its own id.
class Child {
  public:
    // `name` names the file its output goes to, in `workingDir`.
    Child(std::vector<std::string> argv, const fs::path& workingDir, const std::string& name,
          std::vector<std::pair<std::string, std::string>> env = {})
        : output_(workingDir / (name + ".out")) {
        std::vector<std::string> environment;
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string_view entry = *e;
            const bool replaced = std::any_of(env.begin(), env.end(), [&](const auto& kv) {
                return entry.starts_with(kv.first + "=");
            });
            if (!replaced) {
                environment.emplace_back(entry);
            }
        }
        for (const auto& [key, value] : env) {
            environment.push_back(key + "=" + value);
        }
        // Everything the child needs is made before the fork: after it only
        // async-signal-safe calls run.
        std::vector<char*> args, envp;
        for (std::string& a : argv) {
            args.push_back(a.data());
        }
        args.push_back(nullptr);
        for (std::string& e : environment) {
            envp.push_back(e.data());
        }
        envp.push_back(nullptr);
        const std::string dir = workingDir.string();
        const std::string out = output_.string();

        start_ = std::chrono::steady_clock::now();
        pid_ = ::fork();
        if (pid_ == 0) {
            ::setpgid(0, 0);
            const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0 || ::chdir(dir.c_str()) != 0) {
                ::_exit(127);
            }
            ::dup2(fd, STDOUT_FILENO);
            ::dup2(fd, STDERR_FILENO);
            ::close(fd);
            const int devnull = ::open("/dev/null", O_RDONLY);
            if (devnull >= 0) {
                ::dup2(devnull, STDIN_FILENO);
                ::close(devnull);
            }
            ::execvpe(args[0], args.data(), envp.data());
            ::_exit(127);
        }
        if (pid_ > 0) {
            ::setpgid(pid_, pid_);  // also here, so that a kill right away finds the group
        }
    }
    ~Child() {
        if (Running()) {
            Kill();
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool started() const { return pid_ > 0; }
    bool Running() {
        if (pid_ <= 0 || finished_) {
            return false;
        }
        Reap(WNOHANG);
        return !finished_;
    }
    std::string Output() const { return ReadText(output_); }

    // Waits for the exit, at most `seconds`; a child still running then is
    // ended, with its process group.
    Finished Wait(double seconds) {
        if (!finished_ && pid_ > 0) {
            WaitUntil([this] { return !Running(); }, seconds, 0.01);
            if (!finished_) {
                result_.timedOut = true;
                Kill();
            }
        }
        result_.output = Output();
        return result_;
    }

  private:
    // Asked to end first (so that an X server removes its lock), then made to.
    void Kill() {
        ::kill(-pid_, SIGTERM);
        WaitUntil(
            [this] {
                Reap(WNOHANG);
                return finished_;
            },
            2.0, 0.01);
        if (!finished_) {
            ::kill(-pid_, SIGKILL);
            Reap(0);
        }
    }
    void Reap(int flags) {
        int raw = 0;
        rusage usage{};
        const pid_t got = ::wait4(pid_, &raw, flags, &usage);
        if (got != pid_) {
            return;
        }
        finished_ = true;
        result_.seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        result_.maxRssKb = usage.ru_maxrss;
        if (WIFEXITED(raw)) {
            result_.status = WEXITSTATUS(raw);
        } else if (WIFSIGNALED(raw)) {
            result_.signal = WTERMSIG(raw);
        }
    }

    fs::path output_;
    pid_t pid_ = -1;
    bool finished_ = false;
    Finished result_;
    std::chrono::steady_clock::time_point start_;
};

// The game, run to its end in `dir` with these arguments; `name` names its
// output file.
inline Finished RunGame(const fs::path& dir, const std::string& name,
                        std::initializer_list<std::string> args, double seconds = Patience(60)) {
    std::vector<std::string> argv{SALON_BINARY};
    argv.insert(argv.end(), args);
    Child child(std::move(argv), dir, name);
    EXPECT_TRUE(child.started());
    return child.Wait(seconds);
}

inline std::string Describe(const Finished& run) {
    std::ostringstream s;
    s << "status " << run.status << (run.timedOut ? " (timed out)" : "")
      << (run.signal != 0 ? " signal " + std::to_string(run.signal) : "") << " after "
      << run.seconds << " s:\n"
      << run.output;
    return s.str();
}

// ---- State dumps -----------------------------------------------------------------

inline Json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return Json::parse(in, nullptr, false);
}

// A dumped object by name, path or the end of its path, as scripts name them;
// null when none or more than one match (the test is told which).
inline const Json* FindObject(const Json& state, std::string_view name) {
    const Json* found = nullptr;
    int matches = 0;
    if (!state.contains("objects")) {
        ADD_FAILURE() << "not a state dump";
        return nullptr;
    }
    for (const Json& object : state["objects"]) {
        const std::string& path = object["path"].get_ref<const std::string&>();
        const bool match = path == name || (path.size() > name.size() && path.ends_with(name) &&
                                            path[path.size() - name.size() - 1] == '/');
        if (match) {
            found = &object;
            ++matches;
        }
    }
    if (matches != 1) {
        ADD_FAILURE() << matches << " objects match " << name << " in the dump of frame "
                      << state.value("frame", -1);
        return nullptr;
    }
    return found;
}

// A property of the object's behaviour of this class (of any, for ""), or
// null.
inline Json Property(const Json& state, std::string_view object, std::string_view className,
                     const std::string& property) {
    const Json* o = FindObject(state, object);
    if (o == nullptr) {
        return nullptr;
    }
    for (const Json& b : (*o)["behaviours"]) {
        if ((className.empty() || b["class"] == className) && b.contains(property)) {
            return b[property];
        }
    }
    ADD_FAILURE() << object << " has no " << className << "." << property;
    return nullptr;
}

inline bool Active(const Json& state, std::string_view object) {
    const Json* o = FindObject(state, object);
    return o != nullptr && (*o)["active"].get<bool>();
}

struct Point {
    float x = 0, y = 0;
};

inline Point Position(const Json& state, std::string_view object) {
    const Json* o = FindObject(state, object);
    if (o == nullptr) {
        return {};
    }
    return {(*o)["position"][0].get<float>(), (*o)["position"][1].get<float>()};
}

// Every paint layer's count of visible texels, by object path.
inline std::vector<std::pair<std::string, long>> PaintedLayers(const Json& state) {
    std::vector<std::pair<std::string, long>> layers;
    for (const Json& object : state["objects"]) {
        for (const Json& b : object["behaviours"]) {
            if (b.contains("VisibleTexels")) {
                const Json& n = b["VisibleTexels"];
                layers.emplace_back(object["path"].get<std::string>(),
                                    n.is_null() ? 0L : n.get<long>());
            }
        }
    }
    return layers;
}

inline bool HasClass(const Json& state, std::string_view className) {
    for (const Json& object : state["objects"]) {
        for (const Json& b : object["behaviours"]) {
            if (b["class"] == className) {
                return true;
            }
        }
    }
    return false;
}

inline bool Lists(const Json& list, std::string_view entry) {
    return std::any_of(list.begin(), list.end(), [&](const Json& e) { return e == entry; });
}

// ---- Where things are ----------------------------------------------------------

// The canvas is 1080 x 1920 pixels; the camera shows 19.2 world units of its
// height around the origin, 100 pixels a unit. Script points count from the
// canvas's top-left corner, dumped UI positions from its bottom-left.
inline constexpr float kCanvasWidth = 1080, kCanvasHeight = 1920, kPixelsPerUnit = 100;

inline Point CanvasOfWorld(Point world) {
    return {kCanvasWidth / 2 + world.x * kPixelsPerUnit,
            kCanvasHeight / 2 - world.y * kPixelsPerUnit};
}
inline Point CanvasOfUi(Point ui) {
    return {ui.x, kCanvasHeight - ui.y};
}

// The canvas fitted whole into a window and centred, with bars beside or
// above it.
struct Letterbox {
    float scale = 1, x = 0, y = 0;
    static Letterbox Fit(int width, int height) {
        Letterbox box;
        box.scale = std::min(width / kCanvasWidth, height / kCanvasHeight);
        box.x = (width - kCanvasWidth * box.scale) / 2;
        box.y = (height - kCanvasHeight * box.scale) / 2;
        return box;
    }
    // A canvas point (from the top-left) in window pixels.
    Point Window(Point canvas) const { return {x + canvas.x * scale, y + canvas.y * scale}; }
};

// ---- Pictures -------------------------------------------------------------------

struct Rgb {
    int r = 0, g = 0, b = 0;
};

inline Rgb RgbOf(unsigned hex) {
    return {static_cast<int>(hex >> 16 & 0xff), static_cast<int>(hex >> 8 & 0xff),
            static_cast<int>(hex & 0xff)};
}

inline double Distance(Rgb a, Rgb b) {
    const double dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return std::sqrt(dr * dr + dg * dg + db * db);
}

inline std::ostream& operator<<(std::ostream& os, Rgb c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

struct Picture {
    engine::PixelBuffer pixels;  // rows from the top
    std::vector<engine::PngText> texts;

    int width() const { return pixels.width; }
    int height() const { return pixels.height; }
    bool empty() const { return pixels.empty(); }
    Rgb At(int x, int y) const {
        x = std::clamp(x, 0, pixels.width - 1);
        y = std::clamp(y, 0, pixels.height - 1);
        const std::uint8_t* p = pixels.At(x, y);
        return {p[0], p[1], p[2]};
    }
    Rgb At(Point p) const {
        return At(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
    }
    // The mean colour distance to `colour` over the square of side 2r + 1.
    double MeanDistance(Point centre, int r, Rgb colour) const {
        double sum = 0;
        int n = 0;
        const int cx = static_cast<int>(std::lround(centre.x));
        const int cy = static_cast<int>(std::lround(centre.y));
        for (int y = cy - r; y <= cy + r; ++y) {
            for (int x = cx - r; x <= cx + r; ++x) {
                sum += Distance(At(x, y), colour);
                ++n;
            }
        }
        return sum / n;
    }
};

// A PNG file as a picture; empty, with the reason, when it cannot be read.
inline Picture LoadPicture(const fs::path& file, std::string& error) {
    std::optional<engine::PngImage> png = engine::PngCodec::ReadFile(file, error);
    if (!png) {
        return {};
    }
    return {std::move(png->pixels), std::move(png->texts)};
}

inline Picture ReadPicture(const fs::path& file) {
    std::string error;
    Picture picture = LoadPicture(file, error);
    if (picture.empty()) {
        ADD_FAILURE() << file << ": " << error;
    }
    return picture;
}

}  // namespace e2e

namespace e2e {

// The way into the salon on a first run, as a script: the loading bar, the
// privacy panel accepted, play, the intro video skipped, the salon's entry.
inline constexpr std::string_view kEnterSalon =
    "wait 6\n"
    "tap PrivacyAcceptButton\n"
    "wait 0.5\n"
    "tap StartButton\n"
    "wait 0.5\n"
    "tap SkipButton\n"
    "wait 2\n";

// The salon as the game lays it out, from a headless run's dump: play has
// begun and the skin-tone list is open. Inactive objects are in it too, with
// their places.
inline Json LearnSalonLayout(const TempFolder& dir) {
    const fs::path folder = dir / "layout";
    fs::create_directories(folder);
    std::ofstream(folder / "layout.script") << kEnterSalon << "tap SkintoneButton\n"
                                            << "wait 1\n"
                                            << "dump layout.json\n";
    const Finished run = RunGame(folder, "layout",
                                 {"--headless", "--data-dir", "data", "--script", "layout.script"});
    EXPECT_EQ(run.status, 0) << Describe(run);
    return ReadJson(folder / "layout.json");
}

}  // namespace e2e
