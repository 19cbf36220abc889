#include "platform/web/IdbfsSettingsStore.h"

#include "platform/web/IdbfsFolders.h"

namespace engine::web {

IdbfsSettingsStore::IdbfsSettingsStore(std::filesystem::path folder, IdbfsFolders& folders,
                                       Log& log)
    : file_(std::move(folder), log), folders_(folders) {}

int IdbfsSettingsStore::GetInt(std::string_view key, int defaultValue) const {
    return file_.GetInt(key, defaultValue);
}

bool IdbfsSettingsStore::HasKey(std::string_view key) const {
    return file_.HasKey(key);
}

bool IdbfsSettingsStore::SetInt(std::string_view key, int value) {
    // A refused key or a file that could not be written is already logged.
    return file_.SetInt(key, value) && folders_.Persist("the settings");
}

bool IdbfsSettingsStore::DeleteKey(std::string_view key) {
    return file_.DeleteKey(key) && folders_.Persist("the settings");
}

}  // namespace engine::web
