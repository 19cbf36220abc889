/*
 * Stores each line in a bounded queue and prints it to the echo streams whose level it reaches,
 * with one mutex guarding both the queue and the streams.
 */
#include "platform/core/Log.h"

#include <algorithm>

namespace engine {

void Log::Write(std::string_view line, LogLevel level) {
    std::lock_guard lock(mutex_);
    lines_.emplace_back(line);
    // With keep_ at 3, a fourth line pushes out the oldest; at 0 nothing is stored, yet the line
    // is still echoed.
    if (lines_.size() > keep_) {
        lines_.pop_front();
    }
    if (!echoes_.empty()) {
        // One write per line under the lock, so lines from several threads
        // never interleave on the terminal either.
        std::string out(line);
        out.push_back('\n');
        for (const Echo& echo : echoes_) {
            if (level >= echo.least) {
                std::fwrite(out.data(), 1, out.size(), echo.stream);
                std::fflush(echo.stream);
            }
        }
    }
}

void Log::SetEcho(std::FILE* stream) {
    SetEchoes(stream != nullptr ? std::vector<std::FILE*>{stream} : std::vector<std::FILE*>{});
}

void Log::SetEchoes(std::vector<std::FILE*> streams) {
    std::vector<Echo> echoes;
    for (std::FILE* stream : streams) {
        echoes.push_back({stream, LogLevel::Info});
    }
    SetEchoes(std::move(echoes));
}

void Log::SetEchoes(std::vector<Echo> echoes) {
    // Write uses the streams unchecked, so nulls go here. The log never closes a stream: it must
    // stay open until replaced.
    std::erase_if(echoes, [](const Echo& e) { return e.stream == nullptr; });
    std::lock_guard lock(mutex_);
    echoes_ = std::move(echoes);
}

std::vector<std::string> Log::Lines() const {
    std::lock_guard lock(mutex_);
    return {lines_.begin(), lines_.end()};
}

bool Log::Contains(std::string_view line) const {
    // Count takes the lock; the mutex is not recursive, so don't lock here too.
    return Count(line) > 0;
}

std::size_t Log::Count(std::string_view line) const {
    std::lock_guard lock(mutex_);
    // Whole lines must match: "ad" does not count "ad shown".
    return static_cast<std::size_t>(std::count_if(lines_.begin(), lines_.end(),
                                                  [&](const std::string& l) { return l == line; }));
}

void Log::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace engine
