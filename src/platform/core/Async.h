#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/core/MainThreadQueue.h"
#include "platform/core/Routine.h"

namespace engine {

namespace detail {
template <class T>
struct AsyncState {
    std::mutex mutex;
    std::optional<T> value;
    std::weak_ptr<MainThreadQueue> queue;
    std::uint64_t waiter = 0;  // routine id, 0 while nobody waits
};
std::weak_ptr<MainThreadQueue> QueueOf(Routine::Handle h);
}  // namespace detail

// The consumer side of an asynchronous operation: a routine awaits it with
// `T result = co_await operation;` and is resumed on the main thread, in the
// frame after the producer completed it (or at once if it is already done).
template <class T>
class AsyncOperation {
  public:
    explicit AsyncOperation(std::shared_ptr<detail::AsyncState<T>> state)
        : state_(std::move(state)) {}

    bool IsDone() const {
        std::lock_guard lock(state_->mutex);
        return state_->value.has_value();
    }

    bool await_ready() const { return IsDone(); }
    bool await_suspend(Routine::Handle h) {
        std::lock_guard lock(state_->mutex);
        if (state_->value.has_value()) {
            return false;  // completed in the meantime: go on without waiting
        }
        state_->queue = detail::QueueOf(h);
        state_->waiter = h.promise().id;
        return true;
    }
    T await_resume() {
        std::lock_guard lock(state_->mutex);
        return std::move(*state_->value);
    }

  private:
    std::shared_ptr<detail::AsyncState<T>> state_;
};

// The producer side: completed once, from any thread.
template <class T>
class AsyncPromise {
  public:
    AsyncPromise() : state_(std::make_shared<detail::AsyncState<T>>()) {}

    AsyncOperation<T> Operation() const { return AsyncOperation<T>(state_); }

    void Complete(T value) {
        std::shared_ptr<MainThreadQueue> queue;
        std::uint64_t waiter = 0;
        {
            std::lock_guard lock(state_->mutex);
            if (state_->value.has_value()) {
                return;
            }
            state_->value.emplace(std::move(value));
            queue = state_->queue.lock();
            waiter = state_->waiter;
        }
        if (queue && waiter != 0) {
            queue->PostResume(waiter);
        }
    }

  private:
    std::shared_ptr<detail::AsyncState<T>> state_;
};

}  // namespace engine
