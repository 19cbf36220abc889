#include "platform/web/IdbfsFolders.h"

#include <emscripten/emscripten.h>

#include <array>

#include "platform/core/Log.h"

// Each of these waits for IndexedDB (the game's frame holds meanwhile) and
// returns 1, or 0 with the browser's reason written into `why`.

// Makes the folders (one path a line), mounts each on IndexedDB and loads
// what an earlier visit stored there.
// clang-format off
EM_ASYNC_JS(int, salon_idbfs_mount, (const char* paths, char* why, int whyBytes), {
    if (typeof indexedDB === "undefined" || !indexedDB) {
        stringToUTF8("no IndexedDB in this browser", why, whyBytes);
        return 0;
    }
    try {
        for (const path of UTF8ToString(paths).split("\n")) {
            FS.mkdirTree(path);
            FS.mount(IDBFS, {}, path);
        }
    } catch (e) {
        stringToUTF8(String(e && e.message || e), why, whyBytes);
        return 0;
    }
    const error = await new Promise((resolve) => FS.syncfs(true, resolve));
    if (error) {
        stringToUTF8(String(error.message || error), why, whyBytes);
        return 0;
    }
    return 1;
});

// Writes what changed in the mounted folders to IndexedDB.
EM_ASYNC_JS(int, salon_idbfs_store, (char* why, int whyBytes), {
    const error = await new Promise((resolve) => FS.syncfs(false, resolve));
    if (error) {
        stringToUTF8(String(error.message || error), why, whyBytes);
        return 0;
    }
    return 1;
});
// clang-format on

namespace engine::web {

namespace {

// Room for the browser's reason in a log line.
using Reason = std::array<char, 256>;

}  // namespace

IdbfsFolders::IdbfsFolders(std::vector<std::filesystem::path> folders, Log& log)
    : folders_(std::move(folders)), log_(log) {
    if (folders_.empty()) {
        return;
    }
    std::string paths;
    for (const auto& folder : folders_) {
        paths += (paths.empty() ? "" : "\n") + folder.string();
    }
    Reason why{};
    kept_ = salon_idbfs_mount(paths.c_str(), why.data(), static_cast<int>(why.size())) == 1;
    if (!kept_) {
        log_.Write(std::string("The browser keeps no storage for the game (") + why.data() +
                   "): settings and photos last only until the page is closed");
    }
}

bool IdbfsFolders::Persist(std::string_view what) {
    if (!kept_) {
        return false;  // said once, at the start
    }
    Reason why{};
    if (salon_idbfs_store(why.data(), static_cast<int>(why.size())) == 1) {
        return true;
    }
    log_.Write("The browser did not store " + std::string(what) + " (" + why.data() +
               "): kept only until the page is closed");
    return false;
}

}  // namespace engine::web
