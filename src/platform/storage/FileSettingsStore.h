#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/SettingsStore.h"

namespace engine {

class Log;

// Stored settings in one small TOML file ("settings.toml" in the game's data
// folder). Every change rewrites the file through AtomicFile: after a crash
// or a power cut the file holds either the old or the new values, never a
// mix or garbage, and a new file is only written once it reads back as the
// same values. In a file that parses, a bad entry (a value that is not a
// 32-bit integer, a key with control characters) costs only itself, with a
// log line. A file that cannot be opened, is not a regular file or does not
// parse reads as empty (one log line) and, before the next write replaces
// it, is kept beside as settings.toml.damaged (one copy, replaced the next
// time). A write that fails (full disk, no permission) leaves the old file
// whole and logs one line. Plain POSIX: used by the desktop build and by
// headless runs that keep their settings on disk.
class FileSettingsStore final : public SettingsStore {
  public:
    // Reads `folder`/settings.toml now; the folder is made at the first
    // write. `tempPrefix` names the file while it is written (the program's
    // own, see AtomicFile); what a killed run left under it is removed now.
    FileSettingsStore(std::filesystem::path folder, Log& log, std::string tempPrefix);

    int GetInt(std::string_view key, int defaultValue = 0) const override;
    bool SetInt(std::string_view key, int value) override;
    bool HasKey(std::string_view key) const override;
    bool DeleteKey(std::string_view key) override;

    const std::filesystem::path& file() const { return file_; }

    // Keys are 1 to 256 printable ASCII characters; any other key is refused
    // (logged), so a stray key can never make the file unreadable.
    static bool IsValidKey(std::string_view key);
    static constexpr const char* kFileName = "settings.toml";
    static constexpr const char* kDamagedFileName = "settings.toml.damaged";

    using Values = std::map<std::string, int, std::less<>>;
    // Reads the file's text: the reason when it does not parse at all;
    // otherwise the good entries go into `values` and why each bad one is
    // left out into `skipped`.
    static std::optional<std::string> ParseValues(std::string_view text, std::string_view source,
                                                  Values& values,
                                                  std::vector<std::string>& skipped);
    // The file's text for these values.
    static std::string Render(const Values& values);

  private:
    void Load();
    bool Save(std::string_view changedKey);

    std::filesystem::path folder_;
    std::filesystem::path file_;
    std::filesystem::path damagedCopy_;
    Log& log_;
    std::string tempPrefix_;
    Values values_;
    // The file on disk could not be read: keep it beside before replacing it.
    bool damaged_ = false;
    // A change that did not reach the disk yet: the next write must happen
    // even if it changes nothing itself.
    bool unsaved_ = false;
};

}  // namespace engine
