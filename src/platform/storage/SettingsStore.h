#pragma once

#include <string_view>

namespace engine {

// Integers kept between runs, by string key (the privacy consent lives here).
// Each write is stored at once; nothing needs a flush. A key that was never
// written, or was deleted, reads as the caller's default. Main thread only.
class SettingsStore {
  public:
    virtual ~SettingsStore() = default;

    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    // False when the value could not be kept on storage (the reason is
    // logged); it is still read back for the rest of the run.
    virtual bool SetInt(std::string_view key, int value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    // Same result as SetInt; deleting an absent key succeeds.
    virtual bool DeleteKey(std::string_view key) = 0;
};

}  // namespace engine
