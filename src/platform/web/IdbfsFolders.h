#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Log;
}

namespace engine::web {

// The game's own folders (its data folder with the stored settings, its
// photos) kept in the browser's IndexedDB, so that they outlast a reload and
// a closed tab. The files are used as anywhere else (the same settings file
// and gallery code as the desktop); each folder is a copy in memory of what
// IndexedDB holds, loaded when the folders are made (before the game
// starts) and written back by Persist() after every change.
//
// A browser that keeps no IndexedDB for the page (a private window that
// refuses it, storage switched off) costs one log line: the folders then
// live in memory for this visit and the game goes on.
class IdbfsFolders {
  public:
    // Makes and mounts each folder and loads what an earlier visit kept;
    // waits for IndexedDB to answer (the page's start, once).
    IdbfsFolders(std::vector<std::filesystem::path> folders, Log& log);
    IdbfsFolders(const IdbfsFolders&) = delete;
    IdbfsFolders& operator=(const IdbfsFolders&) = delete;

    // Writes every change in the folders to IndexedDB and waits until it is
    // there. False when the browser refused it ("what" names what was
    // being kept in the log line: "settings", "the photo").
    bool Persist(std::string_view what);

    // Whether the folders are on IndexedDB at all (false: memory only).
    bool kept() const { return kept_; }
    const std::vector<std::filesystem::path>& folders() const { return folders_; }

  private:
    std::vector<std::filesystem::path> folders_;
    Log& log_;
    bool kept_ = false;
};

}  // namespace engine::web
