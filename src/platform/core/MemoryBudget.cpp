/*
 * Counts bytes taken against a fixed capacity; nothing is allocated here. A budget and its shares
 * hold one State, which lives until the last of them is gone. Its mutex guards the totals, not a
 * share's own bytes_.
 */
#include "platform/core/MemoryBudget.h"

#include <algorithm>
#include <utility>

namespace engine {

MemoryShare::MemoryShare(MemoryShare&& other) noexcept
    : state_(std::move(other.state_)), bytes_(std::exchange(other.bytes_, 0)) {}

MemoryShare& MemoryShare::operator=(MemoryShare&& other) noexcept {
    if (this != &other) {
        // The old bytes go back first; replacing state_ alone would leave them counted as used.
        Release();
        state_ = std::move(other.state_);
        bytes_ = std::exchange(other.bytes_, 0);
    }
    return *this;
}

bool MemoryShare::Grow(std::size_t bytes) {
    if (!state_) {
        return false;
    }
    std::lock_guard lock(state_->mutex);
    // Subtracting avoids the overflow that used + bytes could have: with capacity 100 and used 70,
    // a request for 40 exceeds the 30 left.
    if (bytes > state_->capacity - state_->used) {
        return false;
    }
    state_->used += bytes;
    state_->peak = std::max(state_->peak, state_->used);
    bytes_ += bytes;
    return true;
}

void MemoryShare::Shrink(std::size_t bytes) {
    if (!state_) {
        return;
    }
    // Capped at what this share holds, so used cannot wrap below zero.
    bytes = std::min(bytes, bytes_);
    std::lock_guard lock(state_->mutex);
    state_->used -= bytes;
    bytes_ -= bytes;
}

void MemoryShare::Release() {
    Shrink(bytes_);
}

MemoryBudget::MemoryBudget(std::size_t capacity) : state_(std::make_shared<MemoryShare::State>()) {
    state_->capacity = capacity;
}

std::size_t MemoryBudget::capacity() const {
    std::lock_guard lock(state_->mutex);
    return state_->capacity;
}

std::size_t MemoryBudget::used() const {
    std::lock_guard lock(state_->mutex);
    return state_->used;
}

std::size_t MemoryBudget::peak() const {
    std::lock_guard lock(state_->mutex);
    return state_->peak;
}

}  // namespace engine
