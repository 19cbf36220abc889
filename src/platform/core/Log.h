#pragma once

#include <cstddef>
#include <cstdio>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// How much a log line matters to the person running the game: what the game
// did (Info), something it could not do and went on without (Warning), or
// why it stops (Error).
enum class LogLevel { Info, Warning, Error };

// The developer log: plain lines, each with its level (the line's text does
// not show it). Safe to write from any thread (the ad network's events are
// logged from its own thread). Keeps the most recent lines of every level so
// tests and the scripted runs can read them back.
class Log {
  public:
    explicit Log(std::size_t keepLines = 20000) : keep_(keepLines) {}

    void Write(std::string_view line, LogLevel level = LogLevel::Info);
    void Warn(std::string_view line) { Write(line, LogLevel::Warning); }
    void Error(std::string_view line) { Write(line, LogLevel::Error); }

    // A stream the lines are printed to as well, those of `least` and above.
    struct Echo {
        std::FILE* stream = nullptr;
        LogLevel least = LogLevel::Info;
    };
    // Also print every line to this stream (stderr for the game); null: silent.
    void SetEcho(std::FILE* stream);
    // Also print every line to each of these streams.
    void SetEchoes(std::vector<std::FILE*> streams);
    // Also print the lines to each stream from its level up (the game: all
    // of them to the --log file, the warnings and errors to stderr).
    void SetEchoes(std::vector<Echo> echoes);

    std::vector<std::string> Lines() const;
    bool Contains(std::string_view line) const;
    std::size_t Count(std::string_view line) const;
    void Clear();

  private:
    mutable std::mutex mutex_;
    std::deque<std::string> lines_;
    std::size_t keep_;
    std::vector<Echo> echoes_;
};

}  // namespace engine
