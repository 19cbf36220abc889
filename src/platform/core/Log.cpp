/*
 * Keeps a bounded history of lines and copies each new one to the echo streams, with one mutex
 * guarding both.
 */
#include "platform/core/Log.h"

#include <algorithm>

namespace engine {

void Log::Write(std::string_view line) {
    std::lock_guard lock(mutex_);
    lines_.emplace_back(line);
    // Each call adds one line, so removing one restores the limit. With a limit of 2, a third line
    // pushes out the first.
    if (lines_.size() > keep_) {
        lines_.pop_front();
    }
    if (!echoes_.empty()) {
        // One write per line under the lock, so lines from several threads
        // never interleave on the terminal either.
        std::string out(line);
        out.push_back('\n');
        for (std::FILE* echo : echoes_) {
            std::fwrite(out.data(), 1, out.size(), echo);
            std::fflush(echo);
        }
    }
}

void Log::SetEcho(std::FILE* stream) {
    SetEchoes(stream != nullptr ? std::vector<std::FILE*>{stream} : std::vector<std::FILE*>{});
}

void Log::SetEchoes(std::vector<std::FILE*> streams) {
    // Write uses every stored stream unchecked, so nulls are dropped here.
    std::erase(streams, nullptr);
    std::lock_guard lock(mutex_);
    echoes_ = std::move(streams);
}

std::vector<std::string> Log::Lines() const {
    std::lock_guard lock(mutex_);
    return {lines_.begin(), lines_.end()};
}

bool Log::Contains(std::string_view line) const {
    // Count takes the lock itself; locking here too would deadlock, as the mutex is not recursive.
    return Count(line) > 0;
}

std::size_t Log::Count(std::string_view line) const {
    std::lock_guard lock(mutex_);
    // Matches whole lines, and only those still kept.
    return static_cast<std::size_t>(std::count_if(lines_.begin(), lines_.end(),
                                                  [&](const std::string& l) { return l == line; }));
}

void Log::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace engine
