#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/SettingsStore.h"

namespace engine {

class Log;

// Stored settings in one small TOML file ("settings.toml" in the game's data
// folder). Every change rewrites the file through AtomicFile: after a crash
// or a power cut the file holds either the old or the new values, never a
// mix or garbage. A file that cannot be read or parsed reads as empty (one
// log line) and is left as it is until a value is written. A write that
// fails (full disk, no permission) leaves the old file whole and logs one
// line. Plain POSIX: used by the desktop build and by headless runs that
// keep their settings on disk.
class FileSettingsStore final : public SettingsStore {
  public:
    // Reads `folder`/settings.toml now; the folder is made at the first write.
    FileSettingsStore(std::filesystem::path folder, Log& log);

    int GetInt(std::string_view key, int defaultValue = 0) const override;
    bool SetInt(std::string_view key, int value) override;
    bool HasKey(std::string_view key) const override;
    bool DeleteKey(std::string_view key) override;

    const std::filesystem::path& file() const { return file_; }

    // Keys are 1 to 256 printable ASCII characters; any other key is refused
    // (logged), so a stray key can never make the file unreadable.
    static bool IsValidKey(std::string_view key);
    static constexpr const char* kFileName = "settings.toml";

  private:
    void Load();
    bool Save(std::string_view changedKey);

    std::filesystem::path folder_;
    std::filesystem::path file_;
    Log& log_;
    std::map<std::string, int, std::less<>> values_;
    // A change that did not reach the disk yet: the next write must happen
    // even if it changes nothing itself.
    bool unsaved_ = false;
};

}  // namespace engine
