/*
 * Carries work from other threads to the main thread: both posting methods append under one mutex,
 * and Take empties the queue in one step, so the caller runs the batch unlocked.
 */
#include "platform/core/MainThreadQueue.h"

namespace engine {

void MainThreadQueue::PostResume(std::uint64_t routineId) {
    std::lock_guard lock(mutex_);
    pending_.resumes.push_back(routineId);
}

void MainThreadQueue::Post(std::function<void()> task) {
    std::lock_guard lock(mutex_);
    pending_.tasks.push_back(std::move(task));
}

MainThreadQueue::Batch MainThreadQueue::Take() {
    std::lock_guard lock(mutex_);
    Batch out = std::move(pending_);
    pending_ = {};
    return out;
}

}  // namespace engine
