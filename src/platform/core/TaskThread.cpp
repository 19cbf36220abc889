#include "platform/core/TaskThread.h"

namespace engine {

TaskThread::TaskThread() {
    if constexpr (kOwnThread) {
        thread_ = std::thread([this] { Run(); });
    }
}

TaskThread::~TaskThread() {
    if constexpr (!kOwnThread) {
        return;
    }
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void TaskThread::Post(std::function<void()> task) {
    if constexpr (!kOwnThread) {
        // A task posted by a task runs after it, as on the thread.
        queue_.push_back(std::move(task));
        if (running_ == 0) {
            ++running_;
            while (!queue_.empty()) {
                std::function<void()> next = std::move(queue_.front());
                queue_.pop_front();
                next();
            }
            --running_;
        }
        return;
    }
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(task));
    }
    wake_.notify_one();
}

void TaskThread::Flush() {
    // Without the thread every task has run by the time Post returned (or
    // is running further up this very call stack).
    if (!kOwnThread || IsCurrentThread()) {
        return;
    }
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && running_ == 0; });
}

std::size_t TaskThread::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size() + running_;
}

void TaskThread::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (queue_.empty()) {
            return;  // stopping, and everything queued has run
        }
        std::function<void()> task = std::move(queue_.front());
        queue_.pop_front();
        ++running_;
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
