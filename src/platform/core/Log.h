#pragma once

#include <cstddef>
#include <cstdio>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The developer log: plain lines, no levels. Safe to write from any thread
// (the ad network's events are logged from its own thread). Keeps the most
// recent lines so tests and the scripted runs can read them back.
class Log {
  public:
    explicit Log(std::size_t keepLines = 20000) : keep_(keepLines) {}

    void Write(std::string_view line);

    // Also print every line to this stream (stderr for the game); null: silent.
    void SetEcho(std::FILE* stream);
    // Also print every line to each of these streams (a log file and stderr).
    void SetEchoes(std::vector<std::FILE*> streams);

    std::vector<std::string> Lines() const;
    bool Contains(std::string_view line) const;
    std::size_t Count(std::string_view line) const;
    void Clear();

  private:
    mutable std::mutex mutex_;
    std::deque<std::string> lines_;
    std::size_t keep_;
    std::vector<std::FILE*> echoes_;
};

}  // namespace engine
