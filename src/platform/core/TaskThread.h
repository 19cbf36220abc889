#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

// A thread of its own that runs the tasks posted to it one at a time, in the
// order they were posted; what is still queued when it goes runs first.
//
// In a browser build without threads (kOwnThread false) there is no second
// thread: a task runs at once, on the main loop, inside Post, as if posted
// and flushed straight away.
class TaskThread {
  public:
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    static constexpr bool kOwnThread = false;
#else
    static constexpr bool kOwnThread = true;
#endif

  public:
    TaskThread();
    // Runs what is still queued, then ends the thread.
    ~TaskThread();
    TaskThread(const TaskThread&) = delete;
    TaskThread& operator=(const TaskThread&) = delete;

    void Post(std::function<void()> task);
    // Blocks until every task posted before the call has run. On the thread
    // itself (a task) it returns at once instead of waiting for itself.
    void Flush();
    // The number of tasks posted and not yet finished.
    std::size_t pending() const;
    bool IsCurrentThread() const {
        return std::this_thread::get_id() == thread_.get_id();
    }

  private:
    void Run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> queue_;
    std::size_t running_ = 0;
    bool stop_ = false;
    std::thread thread_;  // last: starts once the rest is ready (when kOwnThread)
};

}  // namespace engine
