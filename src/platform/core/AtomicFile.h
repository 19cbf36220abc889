#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Whole-file writes that never leave a half-written file under a real name.
// The bytes go to a hidden temporary file in the target folder, are flushed to
// the disk (fsync), and only then take their final name by a rename; the
// folder is flushed as well, so the name survives a power cut. On any failure
// the temporary file is removed and whatever had the final name before is
// left whole. A temporary file's name is the caller's hidden prefix (the
// program's own, such as ".game-tmp.") and then the writing process's id,
// so RemoveStaleTemporaries() with the same prefix finds what a killed run
// left and tells it apart from what a running one is writing. A prefix is
// a hidden name's start: a dot, at least one more character, no slash; any
// other fails the write (and removes nothing), since a loose one would
// match the folder's own files.
//
// Plain POSIX code: no backend needed. Every function reports its failure as
// a readable reason in `error` (never through an exception).
class AtomicFile {
  public:
    // Creates or replaces `path` with `bytes`; the file gets `mode`.
    static bool Replace(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                        unsigned mode, std::string_view tempPrefix, std::string& error);

    // Stores `bytes` in `folder` under the first free name that `nameFor`
    // gives for attempt 0, 1, 2 ... (at most maxAttempts names). An existing
    // file is never replaced, even by another process that picks the same name
    // at the same moment. Returns the path the bytes were stored under.
    static std::optional<std::filesystem::path> CreateUnique(
        const std::filesystem::path& folder, const std::function<std::string(int)>& nameFor,
        int maxAttempts, std::span<const std::uint8_t> bytes, unsigned mode,
        std::string_view tempPrefix, std::string& error);

    // Opens `path` to be written from its start (a new file gets `mode`, an
    // existing one is emptied), for what is written as it goes (the log).
    // Opened without blocking, and only a regular file or a new one: a FIFO
    // or a device under the name is an error, never a hang. The descriptor
    // (blocking again), or -1 with the reason in `error`.
    static int OpenForWriting(const std::filesystem::path& path, unsigned mode, std::string& error);

    // Empty when `path` may be written: it is a regular file or names
    // nothing; else the reason (a FIFO, a folder, a device has that name).
    static std::string WritableProblem(const std::filesystem::path& path);

    enum class ReadStatus { Ok, Missing, Failed };
    // Reads the whole file. Missing: there is no file at `path` (not an
    // error). A file larger than maxBytes fails.
    static ReadStatus Read(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes,
                           std::size_t maxBytes, std::string& error);

    // Creates the folder and any missing parents (new ones get `mode`).
    static bool MakeFolders(const std::filesystem::path& folder, unsigned mode, std::string& error);

    // Removes the temporary files in `folder` (named with `tempPrefix`) whose
    // writing process has ended (left by a crash or a kill). Those of live
    // processes are kept.
    static void RemoveStaleTemporaries(const std::filesystem::path& folder,
                                       std::string_view tempPrefix);

    // Whether `prefix` may start temporary files' names (see above).
    static bool IsTempPrefix(std::string_view prefix);
};

}  // namespace engine
