/*
 * Keeps integer settings in a map in memory and mirrors them to a TOML file. The constructor loads
 * the file once; after that, reads are answered from the map alone, and a change goes to the map
 * first and then to disk as a whole new file. Loading and saving share one parser, so text about
 * to be written meets the same checks as at the next start. Two flags carry trouble forward: one
 * for an unreadable file, one for changes that have not reached the disk.
 */
#include "platform/storage/FileSettingsStore.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"
#include "platform/core/Printable.h"

namespace engine {

namespace {

constexpr std::size_t kMaxFileBytes = 1024 * 1024;
// The owner reads and writes; group and others get no access.
constexpr unsigned kFileMode = 0600;
constexpr unsigned kFolderMode = 0700;
constexpr const char* kTable = "ints";
constexpr const char* kHeader = "# The values the game keeps between runs. Written by the game.\n";

}  // namespace

FileSettingsStore::FileSettingsStore(std::filesystem::path folder, Log& log, std::string tempPrefix)
    : folder_(std::move(folder)),
      file_(folder_ / kFileName),
      damagedCopy_(folder_ / kDamagedFileName),
      log_(log),
      tempPrefix_(std::move(tempPrefix)) {
    AtomicFile::RemoveStaleTemporaries(folder_, tempPrefix_);
    Load();
}

// Both failure returns come before the first entry is stored, so a returned reason means `values`
// was not touched. An absent [ints] table is no failure: the file then simply holds no settings.
std::optional<std::string> FileSettingsStore::ParseValues(std::string_view text,
                                                          std::string_view source, Values& values,
                                                          std::vector<std::string>& skipped) {
    toml::table root;
    try {
        root = toml::parse(text, source);
    } catch (const toml::parse_error& e) {
        return Printable(e.description()) + " at line " + std::to_string(e.source().begin.line);
    }
    const toml::node* ints = root.get(kTable);
    if (ints == nullptr) {
        return std::nullopt;
    }
    if (!ints->is_table()) {
        return std::string("[") + kTable + "] is not a table";
    }
    // A bad entry costs only itself: the others are the player's and stay.
    for (const auto& [key, node] : *ints->as_table()) {
        const std::string_view name = key.str();
        // value_exact converts nothing: 3 is accepted, while 3.0, true and "3" give no value and
        // land in `skipped`. Reading 64 bits lets 3000000000 be seen as out of range instead of
        // being cut to fit an int.
        const std::optional<std::int64_t> v = node.value_exact<std::int64_t>();
        if (!IsValidKey(name)) {
            skipped.push_back("the key \"" + Printable(name) +
                              "\" is not 1 to 256 printable ASCII characters");
        } else if (!v || *v < std::numeric_limits<int>::min() ||
                   *v > std::numeric_limits<int>::max()) {
            skipped.push_back("the value of \"" + std::string(name) + "\" is not a 32-bit integer");
        } else {
            values.emplace(std::string(name), static_cast<int>(*v));
        }
    }
    return std::nullopt;
}

void FileSettingsStore::Load() {
    std::vector<std::uint8_t> bytes;
    std::string error;
    const AtomicFile::ReadStatus status = AtomicFile::Read(file_, bytes, kMaxFileBytes, error);
    // No file is the normal state of a first run: no log line, and damaged_ stays false.
    if (status == AtomicFile::ReadStatus::Missing) {
        return;
    }
    const std::string name = "Stored settings \"" + Printable(file_.string()) + "\"";
    Values values;
    std::vector<std::string> skipped;
    if (status == AtomicFile::ReadStatus::Ok) {
        const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        if (std::optional<std::string> why = ParseValues(text, file_.string(), values, skipped)) {
            error = *why;
        }
    }
    if (!error.empty()) {
        // Nothing in it can be trusted, but it may be all the player has:
        // it is kept beside before anything replaces it.
        damaged_ = true;
        log_.Warn(name + " are unreadable (" + error +
                  "); starting without them. The file is kept as " + kDamagedFileName +
                  " when a setting is next written.");
        return;
    }
    constexpr std::size_t kToldAtMost = 5;
    // With 8 bad entries, five get a line of their own and the last line says 3 more.
    for (std::size_t i = 0; i < skipped.size() && i < kToldAtMost; ++i) {
        log_.Warn(name + ": " + skipped[i] + "; that setting is left out.");
    }
    if (skipped.size() > kToldAtMost) {
        log_.Warn(name + ": " + std::to_string(skipped.size() - kToldAtMost) +
                  " more bad settings are left out.");
    }
    values_ = std::move(values);
}

bool FileSettingsStore::IsValidKey(std::string_view key) {
    if (key.empty() || key.size() > 256) {
        return false;
    }
    for (const char c : key) {
        // Bytes from 0x80 up are refused whether char is signed or not: they are either negative,
        // and so below 0x20, or above 0x7e.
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
        log_.Warn("Stored setting refused: the key \"" + Printable(key) +
                  "\" must be 1 to 256 printable ASCII characters");
        return false;
    }
    const auto it = values_.find(key);
    // An unchanged value needs no write, unless an earlier save failed: then even setting the same
    // value again retries the whole file.
    if (it != values_.end() && it->second == value && !unsaved_) {
        return true;
    }
    values_.insert_or_assign(std::string(key), value);
    return Save(key);
}

bool FileSettingsStore::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        // Nothing to remove, but a save that failed earlier is still owed; it is tried now and its
        // result is the answer.
        return !unsaved_ || Save(key);
    }
    values_.erase(it);
    return Save(key);
}

namespace {

// A key as TOML writes it: bare when it may be, else a basic string. (The
// TOML library's own writer leaves keys such as "'" or "a\nb" bare, which
// no reader takes back.)
std::string TomlKey(std::string_view key) {
    // A dot does not count as bare: sound.volume written unquoted would read back as a table
    // "sound" holding "volume", so such a key is quoted.
    const auto bare = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-';
    };
    if (!key.empty() && std::all_of(key.begin(), key.end(), bare)) {
        return std::string(key);
    }
    std::string out = "\"";
    for (const char c : key) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20 || u == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace

std::string FileSettingsStore::Render(const Values& values) {
    std::string text = kHeader;
    text += "[";
    text += kTable;
    text += "]\n";
    // The map is sorted by key, so equal values give the same text. With no values the table
    // header stands alone and reads back as an empty map.
    for (const auto& [key, value] : values) {
        text += TomlKey(key) + " = " + std::to_string(value) + "\n";
    }
    return text;
}

bool FileSettingsStore::Save(std::string_view changedKey) {
    const std::string out = Render(values_);
    const auto fail = [&](const std::string& why) {
        // Marks the disk as behind values_, which keeps the change; the next SetInt or DeleteKey
        // then writes even if it alters nothing.
        unsaved_ = true;
        log_.Warn("Stored setting \"" + Printable(changedKey) + "\" could not be saved (" + why +
                  "); the previous file is kept.");
        return false;
    };
    // The file replaces the only copy of the player's settings: it must
    // read back as exactly these values, or it is not written.
    Values readBack;
    std::vector<std::string> skipped;
    if (ParseValues(out, file_.string(), readBack, skipped) || !skipped.empty() ||
        readBack != values_) {
        return fail("the new file would not read back as the same values");
    }
    std::string error;
    if (!AtomicFile::MakeFolders(folder_, kFolderMode, error)) {
        return fail(error);
    }
    // ENOENT passes below: the file has gone meanwhile, so there is nothing to keep. Any other
    // rename failure returns before Replace, which would overwrite the only copy.
    if (damaged_) {
        // One copy of the damaged file, replacing the copy of an earlier time.
        if (::rename(file_.c_str(), damagedCopy_.c_str()) != 0 && errno != ENOENT) {
            return fail("the unreadable file could not be kept as " +
                        std::string(kDamagedFileName) + ": " + std::strerror(errno));
        }
        // Cleared whether or not Replace succeeds: the unreadable file no longer stands at file_,
        // so a retry has nothing left to move.
        damaged_ = false;
        log_.Warn("Stored settings: the unreadable file is kept as \"" +
                  Printable(damagedCopy_.string()) + "\".");
    }
    if (!AtomicFile::Replace(
            file_, std::span(reinterpret_cast<const std::uint8_t*>(out.data()), out.size()),
            kFileMode, tempPrefix_, error)) {
        return fail(error);
    }
    // The text is rendered from all of values_, so one successful write also brings in the changes
    // of earlier failed ones.
    unsaved_ = false;
    return true;
}

}  // namespace engine
