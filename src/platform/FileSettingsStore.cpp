/*
 * Keeps integer settings in an in-memory map mirrored in the "ints" table of one TOML file. The
 * constructor fills the map once; later lookups use the map alone. SetInt and DeleteKey change the
 * map first and then call Save, which writes all of it. When that write fails, the map keeps the
 * change and unsaved_ makes the next change try again.
 */
#include "platform/FileSettingsStore.h"

#include <toml++/toml.h>
#include <cstdint>
#include <limits>
#include <sstream>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/Log.h"

namespace engine {

namespace {

constexpr std::size_t kMaxFileBytes = 1024 * 1024;
// Octal modes: only the owner may read or write the file. The folder also needs the execute bit,
// without which it cannot be entered.
constexpr unsigned kFileMode = 0600;
constexpr unsigned kFolderMode = 0700;
constexpr const char* kTable = "ints";
constexpr const char* kHeader =
    "# Makeup Salon: the values the game keeps between runs. Written by the game.\n";

}  // namespace

// file_ is built from the member folder_, since the parameter has been moved from by then. This
// relies on folder_ being declared before file_.
FileSettingsStore::FileSettingsStore(std::filesystem::path folder, Log& log)
    : folder_(std::move(folder)), file_(folder_ / kFileName), log_(log) {
    AtomicFile::RemoveStaleTemporaries(folder_);
    Load();
}

void FileSettingsStore::Load() {
    std::vector<std::uint8_t> bytes;
    std::string error;
    const AtomicFile::ReadStatus status = AtomicFile::Read(file_, bytes, kMaxFileBytes, error);
    // A first run has no file yet, so the map stays empty and nothing is logged.
    if (status == AtomicFile::ReadStatus::Missing) {
        return;
    }
    // Filled aside, so that a bad entry halfway through leaves values_ untouched.
    std::map<std::string, int, std::less<>> values;
    if (status == AtomicFile::ReadStatus::Ok) {
        const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        try {
            const toml::table root = toml::parse(text, file_.string());
            const toml::node* ints = root.get(kTable);
            if (ints != nullptr && !ints->is_table()) {
                error = std::string("[") + kTable + "] is not a table";
            } else if (ints != nullptr) {
                for (const auto& [key, node] : *ints->as_table()) {
                    // value_exact converts nothing: 1.0 or "1" yields no value. TOML integers have
                    // 64 bits, so 2147483648, one more than a 32-bit int holds, must be caught
                    // before the cast.
                    const std::optional<std::int64_t> v = node.value_exact<std::int64_t>();
                    if (!v || *v < std::numeric_limits<int>::min() ||
                        *v > std::numeric_limits<int>::max()) {
                        error = "the value of \"" + std::string(key.str()) +
                                "\" is not a 32-bit integer";
                        break;
                    }
                    values.emplace(std::string(key.str()), static_cast<int>(*v));
                }
            }
        } catch (const toml::parse_error& e) {
            error =
                std::string(e.description()) + " at line " + std::to_string(e.source().begin.line);
        }
    }
    if (!error.empty()) {
        // All or nothing: a file that is wrong in one place may be wrong in
        // others, so none of it is trusted.
        log_.Write("Stored settings \"" + file_.string() + "\" are unreadable (" + error +
                   "); starting without them. The file is kept until a setting is written.");
        return;
    }
    values_ = std::move(values);
}

bool FileSettingsStore::IsValidKey(std::string_view key) {
    if (key.empty() || key.size() > 256) {
        return false;
    }
    for (const char c : key) {
        // Space to tilde pass. A byte of 0x80 or more fails either way: as a signed char it is
        // negative, as an unsigned one it exceeds 0x7e.
        if (c < 0x20 || c > 0x7e) {
            return false;
        }
    }
    return true;
}

int FileSettingsStore::GetInt(std::string_view key, int defaultValue) const {
    const auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

bool FileSettingsStore::HasKey(std::string_view key) const {
    return values_.contains(key);
}

bool FileSettingsStore::SetInt(std::string_view key, int value) {
    if (!IsValidKey(key)) {
        log_.Write("Stored setting refused: the key \"" + std::string(key) +
                   "\" must be 1 to 256 printable ASCII characters");
        return false;
    }
    const auto it = values_.find(key);
    // If storing 1 failed earlier, the map already holds 1; without the unsaved_ test, a repeated
    // call would report success with nothing on disk.
    if (it != values_.end() && it->second == value && !unsaved_) {
        return true;
    }
    values_.insert_or_assign(std::string(key), value);
    return Save(key);
}

bool FileSettingsStore::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        // Deleting an absent key succeeds without a write, unless an earlier change is still
        // waiting; then the result is that of the retry.
        return !unsaved_ || Save(key);
    }
    values_.erase(it);
    return Save(key);
}

// Because the whole map is written, one success also stores changes whose own save failed.
// changedKey only names the setting in the log.
bool FileSettingsStore::Save(std::string_view changedKey) {
    toml::table ints;
    for (const auto& [key, value] : values_) {
        ints.insert(key, static_cast<std::int64_t>(value));
    }
    toml::table root;
    root.insert(kTable, std::move(ints));
    std::ostringstream text;
    text << kHeader << root << '\n';
    const std::string out = text.str();

    std::string error;
    if (!AtomicFile::MakeFolders(folder_, kFolderMode, error) ||
        !AtomicFile::Replace(
            file_, std::span(reinterpret_cast<const std::uint8_t*>(out.data()), out.size()),
            kFileMode, error)) {
        unsaved_ = true;
        log_.Write("Stored setting \"" + std::string(changedKey) + "\" could not be saved (" +
                   error + "); the previous file is kept.");
        return false;
    }
    unsaved_ = false;
    return true;
}

}  // namespace engine
