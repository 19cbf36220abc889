#pragma once

#include <cstddef>
#include <memory>
#include <mutex>

namespace engine {

class MemoryBudget;

// A part of a MemoryBudget, given back when the share is destroyed. It can
// grow (when there is room) and shrink. Move-only; safe to hand from the
// thread that took it to another one.
class MemoryShare {
  public:
    MemoryShare() = default;
    ~MemoryShare() { Release(); }
    MemoryShare(MemoryShare&& other) noexcept;
    MemoryShare& operator=(MemoryShare&& other) noexcept;
    MemoryShare(const MemoryShare&) = delete;
    MemoryShare& operator=(const MemoryShare&) = delete;

    // Takes `bytes` more; false (and nothing taken) when the budget has no
    // room for them, or when this share belongs to no budget.
    bool Grow(std::size_t bytes);
    void Shrink(std::size_t bytes);
    void Release();
    std::size_t bytes() const { return bytes_; }
    // Whether this share belongs to a budget at all.
    bool budgeted() const { return state_ != nullptr; }

  private:
    friend class MemoryBudget;
    struct State;
    explicit MemoryShare(std::shared_ptr<State> state) : state_(std::move(state)) {}

    std::shared_ptr<State> state_;
    std::size_t bytes_ = 0;
};

// A fixed amount of memory that several pieces of work share, from any
// thread: each takes what it needs before allocating, and what is taken is
// given back when its share ends. A copy of a budget is the same budget.
class MemoryBudget {
  public:
    explicit MemoryBudget(std::size_t capacity);

    // An empty share of this budget, to grow as the work goes.
    MemoryShare NewShare() const { return MemoryShare(state_); }

    std::size_t capacity() const;
    std::size_t used() const;
    // The most ever used at once.
    std::size_t peak() const;

  private:
    std::shared_ptr<MemoryShare::State> state_;
};

struct MemoryShare::State {
    mutable std::mutex mutex;
    std::size_t capacity = 0;
    std::size_t used = 0;
    std::size_t peak = 0;
};

}  // namespace engine
