#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log;

// Where a desktop user's files go, after the XDG base-directory and user-dirs
// rules. The environment is read through a lookup handed in, so tests give
// their own; FromProcess() reads the real one.
class XdgPaths {
  public:
    using Lookup = std::function<std::optional<std::string>(std::string_view name)>;

    explicit XdgPaths(Lookup environment);
    static XdgPaths FromProcess();

    // $HOME, else the password database's home of this user, else the
    // current folder.
    std::filesystem::path Home() const;
    // $XDG_DATA_HOME if set and absolute, else ~/.local/share.
    std::filesystem::path DataHome() const;
    // $XDG_CONFIG_HOME if set and absolute, else ~/.config.
    std::filesystem::path ConfigHome() const;
    // The system-wide config folders, most important first: the absolute
    // entries of $XDG_CONFIG_DIRS (colon-separated), else /etc/xdg.
    std::vector<std::filesystem::path> ConfigDirs() const;
    // $XDG_PICTURES_DIR if set and absolute, else the XDG_PICTURES_DIR line
    // of user-dirs.dirs in the config home, else ~/Pictures. A user-dirs.dirs
    // that is there but cannot be read (not a regular file, too large, no
    // permission) is one line in `log`, if given.
    std::filesystem::path PicturesDir(Log* log = nullptr) const;

    // A path from a setting or the command line: "~" and "~/..." start at the
    // home folder; anything else is taken as it is.
    std::filesystem::path Expand(std::string_view path) const;

    // The value of one "NAME=value" line of a user-dirs.dirs file, as the
    // shell would read it: "$HOME/Pictures" or "/abs/path" in double quotes.
    // Nullopt for another name or a value that is not one of those forms.
    static std::optional<std::string> ParseUserDirsLine(std::string_view line,
                                                        std::string_view name,
                                                        const std::string& home);

  private:
    std::optional<std::string> AbsoluteVariable(std::string_view name) const;
    Lookup env_;
};

}  // namespace engine
