/*
 * Works out a user's folders from environment variables, with the password database, a user-dirs
 * file and fixed paths as fallbacks. The data, config and pictures lookups each try their own
 * variable first and build on the home folder if it is missing or not absolute. Nothing is cached,
 * so a call asks the lookup again, and no folder is created here.
 */
#include "platform/storage/XdgPaths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"

namespace engine {

XdgPaths::XdgPaths(Lookup environment) : env_(std::move(environment)) {}

XdgPaths XdgPaths::FromProcess() {
    return XdgPaths([](std::string_view name) -> std::optional<std::string> {
        // getenv needs a terminated string, which a string_view does not promise. The result is
        // copied at once, since a later change of the environment may alter it.
        const char* value = std::getenv(std::string(name).c_str());
        if (value == nullptr) {
            return std::nullopt;
        }
        return std::string(value);
    });
}

std::optional<std::string> XdgPaths::AbsoluteVariable(std::string_view name) const {
    std::optional<std::string> value = env_ ? env_(name) : std::nullopt;
    // The base-directory rules: a relative path in these variables is invalid
    // and is ignored.
    if (!value || value->empty() || value->front() != '/') {
        return std::nullopt;
    }
    return value;
}

std::filesystem::path XdgPaths::Home() const {
    if (std::optional<std::string> home = AbsoluteVariable("HOME")) {
        return *home;
    }
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system names no size; 16384 bytes are used then.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // An unknown user is no error for getpwuid_r: it returns 0 and leaves `found` null, so both
    // are checked. pw_dir points into `buffer`, and the returned path copies it in time.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr && found->pw_dir[0] == '/') {
        return found->pw_dir;
    }
    return ".";
}

std::filesystem::path XdgPaths::DataHome() const {
    if (std::optional<std::string> dir = AbsoluteVariable("XDG_DATA_HOME")) {
        return *dir;
    }
    return Home() / ".local" / "share";
}

std::filesystem::path XdgPaths::ConfigHome() const {
    if (std::optional<std::string> dir = AbsoluteVariable("XDG_CONFIG_HOME")) {
        return *dir;
    }
    return Home() / ".config";
}

std::vector<std::filesystem::path> XdgPaths::ConfigDirs() const {
    std::vector<std::filesystem::path> dirs;
    const std::optional<std::string> value = env_("XDG_CONFIG_DIRS");
    std::string_view rest = value ? std::string_view(*value) : std::string_view();
    // "/a::b:/c" gives /a and /c: the empty and the relative entry are dropped and the order is
    // kept.
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::string_view entry = rest.substr(0, colon);
        // A relative entry is invalid and ignored, as the rules say.
        if (entry.starts_with('/')) {
            dirs.emplace_back(entry);
        }
        // Without the npos test the last entry would repeat for ever: npos + 1 is 0, and substr(0)
        // is the whole of `rest`.
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
    if (dirs.empty()) {
        dirs.emplace_back("/etc/xdg");
    }
    return dirs;
}

std::filesystem::path XdgPaths::PicturesDir(Log* log) const {
    if (std::optional<std::string> dir = AbsoluteVariable("XDG_PICTURES_DIR")) {
        return *dir;
    }
    const std::string home = Home().string();
    std::vector<std::uint8_t> bytes;
    std::string error;
    const AtomicFile::ReadStatus status =
        AtomicFile::Read(ConfigHome() / "user-dirs.dirs", bytes, 64 * 1024, error);
    // A missing file is normal and is not logged.
    if (status == AtomicFile::ReadStatus::Failed && log != nullptr) {
        log->Warn("The user folders file is unreadable (" + error +
                  "); photos go to the default pictures folder.");
    }
    if (status == AtomicFile::ReadStatus::Ok) {
        const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        std::size_t start = 0;
        // The first line that gives a folder wins. A last line without a line break runs to the
        // end of the text, and start = end + 1 then ends the loop.
        while (start < text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos) {
                end = text.size();
            }
            if (std::optional<std::string> dir =
                    ParseUserDirsLine(text.substr(start, end - start), "XDG_PICTURES_DIR", home)) {
                return *dir;
            }
            start = end + 1;
        }
    }
    return std::filesystem::path(home) / "Pictures";
}

std::filesystem::path XdgPaths::Expand(std::string_view path) const {
    // Only the user's own tilde is expanded: "~other/x" stays as it is, with no lookup of another
    // home.
    if (path == "~") {
        return Home();
    }
    if (path.starts_with("~/")) {
        return Home() / std::filesystem::path(path.substr(2));
    }
    return std::filesystem::path(path);
}

// Example with home /home/u: from XDG_PICTURES_DIR="$HOME/My" the name, the =" and $HOME are cut
// off, `value` starts as /home/u, and the loop adds /My up to the closing quote. A line that
// starts with # fails at the name test.
std::optional<std::string> XdgPaths::ParseUserDirsLine(std::string_view line, std::string_view name,
                                                       const std::string& home) {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
        line.remove_prefix(1);
    }
    if (!line.starts_with(name)) {
        return std::nullopt;
    }
    line.remove_prefix(name.size());
    // The = must follow at once, so a longer name that begins with `name` does not match.
    if (!line.starts_with("=\"")) {
        return std::nullopt;
    }
    line.remove_prefix(2);
    std::string value;
    if (line.starts_with("$HOME")) {
        line.remove_prefix(5);
        if (!line.empty() && line.front() != '/' && line.front() != '"') {
            return std::nullopt;  // "$HOMEWORK" is not the home folder
        }
        value = home;
    } else if (!line.starts_with("/")) {
        return std::nullopt;
    }
    // The file is written for the shell: a backslash takes the next character
    // as it is, and the closing quote ends the value.
    bool closed = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // A backslash at the very end has nothing to take and is kept; the missing quote then
        // rejects the line.
        if (c == '\\' && i + 1 < line.size()) {
            value.push_back(line[++i]);
        } else if (c == '"') {
            closed = true;
            break;
        } else {
            value.push_back(c);
        }
    }
    if (!closed || value.empty()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace engine
