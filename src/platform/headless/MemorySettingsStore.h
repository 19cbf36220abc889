#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/storage/SettingsStore.h"

namespace engine::headless {

// Stored settings that live only as long as the object: for tests of game
// logic that must not touch the disk. Headless runs that should remember
// values between runs use FileSettingsStore in their data folder instead.
// Keys follow the same rule as there (FileSettingsStore::IsValidKey).
class MemorySettingsStore final : public SettingsStore {
  public:
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    bool SetInt(std::string_view key, int value) override;
    bool HasKey(std::string_view key) const override;
    bool DeleteKey(std::string_view key) override;

    // How many writes (SetInt and DeleteKey calls) were made.
    int writes() const { return writes_; }

  private:
    std::map<std::string, int, std::less<>> values_;
    int writes_ = 0;
};

}  // namespace engine::headless
