/*
 * Runs posted tasks one at a time, in the order posted, on a thread of its own. Posting, waiting
 * and the worker loop share the queue, the running count and the stop flag under one mutex.
 */
#include "platform/ads/AdEventThread.h"

namespace engine {

AdEventThread::AdEventThread() : thread_([this] { Run(); }) {}

AdEventThread::~AdEventThread() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void AdEventThread::Post(std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(task));
    }
    wake_.notify_one();
}

// A task that waited here would wait for itself, as it still counts as running, so on this thread
// the call returns at once.
void AdEventThread::Flush() {
    if (IsCurrentThread()) {
        return;
    }
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && running_ == 0; });
}

std::size_t AdEventThread::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size() + running_;
}

void AdEventThread::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (queue_.empty()) {
            return;  // stopping, and everything queued has run
        }
        std::function<void()> task = std::move(queue_.front());
        queue_.pop_front();
        ++running_;
        // Unlocked while the task runs, so that the task can post more work.
        lock.unlock();
        task();
        task = nullptr;  // release what it captured before saying we are idle
        lock.lock();
        --running_;
        if (queue_.empty() && running_ == 0) {
            idle_.notify_all();
        }
    }
}

}  // namespace engine
