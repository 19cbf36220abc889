#pragma once

#include <filesystem>

#include "platform/storage/FileSettingsStore.h"
#include "platform/storage/SettingsStore.h"

namespace engine::web {

class IdbfsFolders;

// The stored settings in the browser: the desktop's settings file (the same
// checks, the same atomic replacement) in a folder kept in IndexedDB, which
// every change is written back to before the write reports success. When the
// browser does not store it, the write reports failure (one log line from
// the folders) and the value still holds for the rest of the visit.
class IdbfsSettingsStore final : public SettingsStore {
  public:
    // `folder` is one of `folders`' folders (the game's data folder), already loaded.
    IdbfsSettingsStore(std::filesystem::path folder, IdbfsFolders& folders, Log& log);

    int GetInt(std::string_view key, int defaultValue = 0) const override;
    bool SetInt(std::string_view key, int value) override;
    bool HasKey(std::string_view key) const override;
    bool DeleteKey(std::string_view key) override;

  private:
    FileSettingsStore file_;
    IdbfsFolders& folders_;
};

}  // namespace engine::web
