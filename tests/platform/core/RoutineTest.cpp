// Delayed calls and routines: when they resume, pausing, ownership, threads.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/core/Async.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/headless/FrameStepper.h"

using namespace engine;

namespace {

// Logs each resume with the number of the frame it happened in. Frame numbers are whole, so the
// tests can compare them exactly where seconds would need a tolerance.
class Timed : public Behaviour {
  public:
    std::vector<std::pair<std::string, std::uint64_t>> events;  // what, frame

    void Note(const std::string& what) { events.emplace_back(what, engine().time().frameCount()); }
    void First() { Note("first"); }
    void Second() { Note("second"); }

    // The name is taken by value because a coroutine keeps its parameters for as long as it lives.
    // A reference would dangle after the first wait, when the caller's temporary string is gone.
    Routine Waits(double seconds, std::string name) {
        co_await WaitForSeconds{seconds};
        Note(name);
    }
    // Waits before it notes, so Ticks(3) leaves nothing in the frame that starts it and one tick
    // in each of the next three.
    Routine Ticks(int count) {
        for (int i = 0; i < count; ++i) {
            co_await NextFrame{};
            Note("tick");
        }
    }
    Routine EndThenNext() {
        co_await EndOfFrame{};
        Note("end");
        co_await NextFrame{};
        Note("next");
    }
    // Never returns by itself; it stops only when its owner goes.
    Routine Forever() {
        for (;;) {
            co_await WaitForSeconds{0.1};
            Note("beat");
        }
    }
};

struct RoutineFixture : ::testing::Test {
    Engine engine;
    headless::FrameStepper stepper{engine};
    Timed* timed = nullptr;
    GameObject* object = nullptr;

    // The builder runs inside LoadScene and fills both pointers. They are good until the object is
    // destroyed.
    void SetUp() override {
        engine.RegisterScene(0, "Test", [&](Scene& s) {
            object = &s.CreateObject("Timed");
            timed = &object->AddComponent<Timed>();
        });
        engine.LoadScene(0);
        stepper.Step(1);  // frame 1: started
    }
    std::uint64_t frame() { return engine.time().frameCount(); }
};

TEST_F(RoutineFixture, HalfASecondAtSixtyFramesResumesThirtyFramesLater) {
    // At 60 frames a second 0.5 s is 30 frames: asked in frame 1, due in frame 31. Stepping 29 and
    // then 1 catches a resume that is a frame early as well as one that is late.
    const auto asked = frame();
    timed->Invoke(&Timed::First, 0.5);
    timed->StartRoutine(timed->Waits(0.5, "routine"));
    stepper.Step(29);
    EXPECT_TRUE(timed->events.empty());
    stepper.Step(1);
    ASSERT_EQ(timed->events.size(), 2u);
    EXPECT_EQ(timed->events[0], std::make_pair(std::string("first"), asked + 30));
    EXPECT_EQ(timed->events[1], std::make_pair(std::string("routine"), asked + 30));
}

TEST_F(RoutineFixture, SeveralWaitsRunInOrderOfDueTimeEachOnce) {
    const auto asked = frame();
    // The longest wait is asked for first and must still come last. The others are due after 0.25
    // * 60 = 15 frames, and the two equal calls both run.
    timed->Invoke(&Timed::Second, 1.0);
    timed->Invoke(&Timed::First, 0.25);
    timed->Invoke(&Timed::First, 0.25);
    // A wait of zero seconds still suspends and resumes in the next frame, not in the current one.
    timed->StartRoutine(timed->Waits(0.0, "zero"));
    // Twice the longest wait, so a call that repeated itself would leave extra events.
    stepper.Step(120);
    using E = std::pair<std::string, std::uint64_t>;
    EXPECT_EQ(timed->events, (std::vector<E>{{"zero", asked + 1},
                                             {"first", asked + 15},
                                             {"first", asked + 15},
                                             {"second", asked + 60}}));
}

TEST_F(RoutineFixture, NextFrameAndEndOfFrame) {
    const auto asked = frame();
    // Both routines run up to their first wait inside StartRoutine. In the next frame the tick
    // comes before "end", since EndOfFrame resumes later in a frame than NextFrame does.
    timed->StartRoutine(timed->Ticks(3));
    timed->StartRoutine(timed->EndThenNext());
    EXPECT_TRUE(timed->events.empty()) << "the first wait is reached at once";
    stepper.Step(3);
    using E = std::pair<std::string, std::uint64_t>;
    // Between frames, EndOfFrame resumes at the end of the next frame.
    EXPECT_EQ(timed->events, (std::vector<E>{{"tick", asked + 1},
                                             {"end", asked + 1},
                                             {"tick", asked + 2},
                                             {"next", asked + 2},
                                             {"tick", asked + 3}}));
}

TEST_F(RoutineFixture, PausedTimeHoldsTimedWaits) {
    timed->Invoke(&Timed::First, 0.5);
    timed->StartRoutine(timed->Waits(0.5, "routine"));
    stepper.Step(10);
    engine.time().SetPaused(true);
    // Paused frames are still stepped but add no time. Only the 10 before and the 20 after count,
    // which makes the 30 frames of half a second.
    stepper.Step(600);
    EXPECT_TRUE(timed->events.empty());
    EXPECT_EQ(engine.time().deltaTime(), 0.0);
    engine.time().SetPaused(false);
    stepper.Step(19);
    EXPECT_TRUE(timed->events.empty());
    stepper.Step(1);
    EXPECT_EQ(timed->events.size(), 2u);
}

TEST_F(RoutineFixture, RoutineSurvivesHidingAndEndsWithItsObject) {
    timed->StartRoutine(timed->Forever());
    timed->Invoke(&Timed::First, 5.0);
    // A beat is due every 6 frames, so 12 frames give two, and the next 12 give two more although
    // the object is hidden.
    stepper.Step(12);  // 0.2 s
    const auto beats = timed->events.size();
    EXPECT_EQ(beats, 2u);
    object->SetActive(false);
    stepper.Step(12);
    EXPECT_EQ(timed->events.size(), 4u) << "hiding does not stop a routine";
    Scene& scene = *engine.scene();
    EXPECT_EQ(scene.scheduler().RunningRoutines(), 1u);
    EXPECT_EQ(scene.scheduler().PendingCalls(), 1u);
    // The object goes at the end of the next frame, hence the step. Its endless routine and the
    // call due at 5 s are dropped with it, and both pointers of the fixture are dead afterwards.
    scene.Destroy(*object);
    stepper.Step(1);
    EXPECT_EQ(scene.scheduler().RunningRoutines(), 0u);
    EXPECT_EQ(scene.scheduler().PendingCalls(), 0u);
}

// A routine awaiting an operation that another thread completes.
class Awaiter : public Behaviour {
  public:
    // A default thread id stands for no thread, so it cannot pass for the main thread if the
    // routine never resumes.
    std::thread::id resumedOn;
    int value = 0;
    std::uint64_t resumedInFrame = 0;
    // The operation is taken by value so that it lives in the coroutine; the caller passes a
    // temporary.
    Routine Await(AsyncOperation<int> op) {
        value = co_await op;
        resumedOn = std::this_thread::get_id();
        resumedInFrame = engine().time().frameCount();
    }
};

TEST(RoutineThreadTest, OperationCompletedOnAnotherThreadResumesOnTheMainThread) {
    Engine engine;
    headless::FrameStepper stepper(engine);
    Awaiter* awaiter = nullptr;
    engine.RegisterScene(0, "Test",
                         [&](Scene& s) { awaiter = &s.CreateObject("A").AddComponent<Awaiter>(); });
    engine.LoadScene(0);
    stepper.Step(1);

    AsyncPromise<int> promise;
    awaiter->StartRoutine(awaiter->Await(promise.Operation()));
    std::atomic<bool> done{false};
    std::thread worker([&] {
        promise.Complete(42);
        done = true;
    });
    // Joining first makes the completion certain, so a value that is still 0 shows the resume is
    // held back for the next step and was not merely late.
    worker.join();
    ASSERT_TRUE(done);
    EXPECT_EQ(awaiter->value, 0) << "nothing runs off the main thread";
    stepper.Step(1);
    EXPECT_EQ(awaiter->value, 42);
    EXPECT_EQ(awaiter->resumedOn, std::this_thread::get_id());
    EXPECT_EQ(awaiter->resumedInFrame, engine.time().frameCount());
}

TEST(RoutineThreadTest, CompletionAfterTheOwnerIsDestroyedIsDropped) {
    Engine engine;
    headless::FrameStepper stepper(engine);
    Awaiter* awaiter = nullptr;
    engine.RegisterScene(0, "Test",
                         [&](Scene& s) { awaiter = &s.CreateObject("A").AddComponent<Awaiter>(); });
    engine.LoadScene(0);
    stepper.Step(1);
    AsyncPromise<int> promise;
    awaiter->StartRoutine(awaiter->Await(promise.Operation()));
    // The step that follows removes the owner and its routine while the promise is still open. The
    // awaiter must not be read after that, so the test looks only at the scheduler.
    engine.scene()->Destroy(awaiter->gameObject());
    stepper.Step(1);
    std::thread([&] { promise.Complete(7); }).join();
    stepper.Step(2);  // must not touch the destroyed behaviour
    EXPECT_EQ(engine.scene()->scheduler().RunningRoutines(), 0u);
}

TEST(RoutineThreadTest, AlreadyCompletedOperationContinuesWithoutWaiting) {
    Engine engine;
    Awaiter* awaiter = nullptr;
    engine.RegisterScene(0, "Test",
                         [&](Scene& s) { awaiter = &s.CreateObject("A").AddComponent<Awaiter>(); });
    engine.LoadScene(0);
    AsyncPromise<int> promise;
    promise.Complete(5);
    // No frame is ever stepped here: with the result already present the routine runs to its end
    // inside StartRoutine.
    awaiter->StartRoutine(awaiter->Await(promise.Operation()));
    EXPECT_EQ(awaiter->value, 5);
}

}  // namespace
