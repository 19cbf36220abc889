#include "platform/headless/MemorySettingsStore.h"

#include "platform/storage/FileSettingsStore.h"

namespace engine::headless {

int MemorySettingsStore::GetInt(std::string_view key, int defaultValue) const {
    const auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

bool MemorySettingsStore::SetInt(std::string_view key, int value) {
    ++writes_;
    // The same keys as the store on disk takes, so tests catch a bad one.
    if (!FileSettingsStore::IsValidKey(key)) {
        return false;
    }
    values_.insert_or_assign(std::string(key), value);
    return true;
}

bool MemorySettingsStore::HasKey(std::string_view key) const {
    return values_.contains(key);
}

bool MemorySettingsStore::DeleteKey(std::string_view key) {
    ++writes_;
    const auto it = values_.find(key);
    if (it != values_.end()) {
        values_.erase(it);
    }
    return true;
}

}  // namespace engine::headless
