#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work handed back to the main thread by other threads (network transfers,
// asynchronous operations). Drained at the start of every frame.
class MainThreadQueue {
  public:
    // Wakes the routine with this id (if it still exists) on the main thread.
    void PostResume(std::uint64_t routineId);
    // Runs a task on the main thread.
    void Post(std::function<void()> task);

    struct Batch {
        std::vector<std::uint64_t> resumes;
        std::vector<std::function<void()>> tasks;
    };
    Batch Take();

  private:
    std::mutex mutex_;
    Batch pending_;
};

}  // namespace engine
