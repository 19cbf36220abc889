#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/GameTime.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Routine.h"

namespace engine {

// The delayed calls and routines of one scene. Owners are behaviours; when an
// owner is destroyed, its waiting calls and routines go with it. Nothing else
// cancels them.
//
// Timing rule: a wait of s seconds asked for when the game time is t resumes
// in the first frame whose game time reaches t + s, and never in the frame it
// was asked in. At 60 frames per second, 0.5 s asked during frame k resumes in
// frame k + 30; a wait of 0 s and NextFrame resume in frame k + 1.
class RoutineScheduler {
  public:
    RoutineScheduler(const GameTime& time, std::shared_ptr<MainThreadQueue> queue,
                     std::function<std::uint64_t()> nextId);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait; returns its id.
    std::uint64_t Start(Routine routine, const void* owner);
    void Invoke(const void* owner, std::function<void()> call, double seconds);
    void DropOwner(const void* owner);

    // Frame steps.
    void RunDue();         // delayed calls and routines waiting on time or the next frame
    void RunEndOfFrame();  // routines waiting for the end of the frame
    void Resume(std::uint64_t routineId);  // an awaited operation completed

    // Called by the awaitables.
    void WaitSeconds(std::uint64_t id, double seconds);
    void WaitNextFrame(std::uint64_t id);
    void WaitEndOfFrame(std::uint64_t id);
    void WaitOperation(std::uint64_t id);
    const std::shared_ptr<MainThreadQueue>& queue() const { return queue_; }

    std::size_t RunningRoutines() const { return routines_.size(); }
    std::size_t PendingCalls() const { return calls_.size(); }

  private:
    enum class Wait { Running, Time, EndOfFrame, Operation };
    struct RoutineRecord {
        Routine::Handle handle;
        const void* owner = nullptr;
        Wait wait = Wait::Running;
        double due = 0;
        std::uint64_t askedInFrame = 0;
        std::uint64_t seq = 0;
    };
    struct DelayedCall {
        const void* owner = nullptr;
        double due = 0;
        std::uint64_t askedInFrame = 0;
        std::uint64_t seq = 0;
        std::function<void()> call;
    };

    bool IsDue(double due, std::uint64_t askedInFrame) const;
    void Step(std::uint64_t id);

    const GameTime& time_;
    std::shared_ptr<MainThreadQueue> queue_;
    std::function<std::uint64_t()> nextId_;
    std::map<std::uint64_t, RoutineRecord> routines_;
    std::vector<DelayedCall> calls_;
    std::uint64_t seq_ = 0;
};

}  // namespace engine
