/*
 * Runs delayed calls and coroutines on game time. Start files a record and steps the coroutine to
 * its first wait; an awaitable's await_suspend then finds the scheduler through the promise and
 * writes into the record what is awaited. RunDue, RunEndOfFrame and Resume each pick the records
 * waiting for their kind of event and pass the id to Step, which resumes the coroutine and removes
 * it once it has finished. Ids rather than pointers are kept across these calls, since resumed
 * code can add or remove records.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>
#include <tuple>

#include "platform/core/Async.h"

namespace engine {

namespace {
// Game time is a sum of frame deltas; this absorbs its rounding so that 30
// steps of 1/60 s count as 0.5 s.
constexpr double kTimeEpsilon = 1e-7;

// Works only after Start has filled in the promise; until then the scheduler pointer is null.
RoutineScheduler& SchedulerOf(Routine::Handle h) {
    return *h.promise().scheduler;
}
}  // namespace

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    SchedulerOf(h).WaitSeconds(h.promise().id, seconds);
}
void NextFrame::await_suspend(Routine::Handle h) const {
    SchedulerOf(h).WaitNextFrame(h.promise().id);
}
void EndOfFrame::await_suspend(Routine::Handle h) const {
    SchedulerOf(h).WaitEndOfFrame(h.promise().id);
}

std::weak_ptr<MainThreadQueue> detail::QueueOf(Routine::Handle h) {
    // The wait is recorded before the caller gets the queue, because Resume ignores a routine that
    // is not marked as waiting for an operation. The weak pointer returned does not keep the queue
    // alive.
    SchedulerOf(h).WaitOperation(h.promise().id);
    return SchedulerOf(h).queue();
}

RoutineScheduler::RoutineScheduler(const GameTime& time, std::shared_ptr<MainThreadQueue> queue,
                                   std::function<std::uint64_t()> nextId)
    : time_(time), queue_(std::move(queue)), nextId_(std::move(nextId)) {}

RoutineScheduler::~RoutineScheduler() {
    for (auto& [id, rec] : routines_) {
        rec.handle.destroy();
    }
}

std::uint64_t RoutineScheduler::Start(Routine routine, const void* owner) {
    if (!routine.valid()) {
        return 0;
    }
    const std::uint64_t id = nextId_();
    Routine::Handle h = routine.Release();
    h.promise().scheduler = this;
    h.promise().id = id;
    // The record must exist before the first Step, as the awaitables look it up with at(). A
    // routine that never waits is already gone when Start returns its id.
    routines_.emplace(id, RoutineRecord{h, owner, Wait::Running, 0, time_.frameCount(), ++seq_});
    Step(id);
    return id;
}

void RoutineScheduler::Invoke(const void* owner, std::function<void()> call, double seconds) {
    // A negative delay counts as 0, and the recorded frame still puts the call off to a later
    // frame.
    calls_.push_back(DelayedCall{owner, time_.time() + std::max(0.0, seconds), time_.frameCount(),
                                 ++seq_, std::move(call)});
}

void RoutineScheduler::DropOwner(const void* owner) {
    std::erase_if(calls_, [owner](const DelayedCall& c) { return c.owner == owner; });
    for (auto it = routines_.begin(); it != routines_.end();) {
        if (it->second.owner == owner) {
            it->second.handle.destroy();
            it = routines_.erase(it);
        } else {
            ++it;
        }
    }
}

bool RoutineScheduler::IsDue(double due, std::uint64_t askedInFrame) const {
    // The frame test holds back even a zero wait. For the time test, a due time of 2.5 is met at
    // 2.49999995, which is within the tolerance.
    return askedInFrame < time_.frameCount() && time_.time() + kTimeEpsilon >= due;
}

void RoutineScheduler::RunDue() {
    // Gather first, then run in order of due time and of asking: what runs
    // may ask for new waits, which belong to a later frame.
    struct Due {
        double due;
        std::uint64_t seq;
        bool isCall;
        std::uint64_t key;  // routine id, or call sequence number
    };
    std::vector<Due> due;
    for (const auto& c : calls_) {
        if (IsDue(c.due, c.askedInFrame)) {
            due.push_back({c.due, c.seq, true, c.seq});
        }
    }
    for (const auto& [id, rec] : routines_) {
        if (rec.wait == Wait::Time && IsDue(rec.due, rec.askedInFrame)) {
            due.push_back({rec.due, rec.seq, false, id});
        }
    }
    // Equal due times fall back to the sequence number, so calls and routines mix in the order
    // they were asked for.
    std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) {
        return std::tie(a.due, a.seq) < std::tie(b.due, b.seq);
    });
    for (const Due& d : due) {
        if (d.isCall) {
            // Looked up again by sequence number, since earlier entries of this pass may have
            // added or erased calls and moved the others.
            auto it = std::find_if(calls_.begin(), calls_.end(),
                                   [&](const DelayedCall& c) { return c.seq == d.key; });
            if (it == calls_.end()) {
                continue;  // its owner went away meanwhile
            }
            // Moved out and erased before it runs: the call may use Invoke, which can reallocate
            // calls_ and leave the iterator dangling.
            std::function<void()> call = std::move(it->call);
            calls_.erase(it);
            call();
        } else {
            Step(d.key);
        }
    }
}

void RoutineScheduler::RunEndOfFrame() {
    // Collected first, because stepping changes routines_. A routine that awaits EndOfFrame again
    // while being stepped is not visited twice in this pass.
    std::vector<std::uint64_t> ids;
    for (const auto& [id, rec] : routines_) {
        if (rec.wait == Wait::EndOfFrame) {
            ids.push_back(id);
        }
    }
    for (std::uint64_t id : ids) {
        Step(id);
    }
}

void RoutineScheduler::Resume(std::uint64_t routineId) {
    auto it = routines_.find(routineId);
    if (it != routines_.end() && it->second.wait == Wait::Operation) {
        Step(routineId);
    }
}

void RoutineScheduler::Step(std::uint64_t id) {
    auto it = routines_.find(id);
    if (it == routines_.end()) {
        return;
    }
    // Set before resuming, so that a wait recorded by the coroutine during resume() is not
    // overwritten.
    it->second.wait = Wait::Running;
    Routine::Handle h = it->second.handle;
    h.resume();
    // The routine may have started others; std::map keeps `id` findable.
    it = routines_.find(id);
    // final_suspend keeps a finished coroutine suspended, so its frame has to be destroyed here by
    // hand.
    if (it != routines_.end() && h.done()) {
        h.destroy();
        routines_.erase(it);
    }
}

void RoutineScheduler::WaitSeconds(std::uint64_t id, double seconds) {
    auto& rec = routines_.at(id);
    rec.wait = Wait::Time;
    rec.due = time_.time() + std::max(0.0, seconds);
    rec.askedInFrame = time_.frameCount();
    // A fresh number for each wait: ties are ordered by when the wait began, not by when the
    // routine started.
    rec.seq = ++seq_;
}

void RoutineScheduler::WaitNextFrame(std::uint64_t id) {
    auto& rec = routines_.at(id);
    rec.wait = Wait::Time;
    // Due at once by time; only the frame test in IsDue delays it.
    rec.due = time_.time();
    rec.askedInFrame = time_.frameCount();
    rec.seq = ++seq_;
}

void RoutineScheduler::WaitEndOfFrame(std::uint64_t id) {
    // No frame is recorded, so a wait asked for before this frame's RunEndOfFrame ends in the same
    // frame.
    routines_.at(id).wait = Wait::EndOfFrame;
}

void RoutineScheduler::WaitOperation(std::uint64_t id) {
    routines_.at(id).wait = Wait::Operation;
}

}  // namespace engine
