/*
 * Checks how coroutine tasks start, wait, hand on values and errors, and report failures nobody
 * looked at. A body runs at once up to its first suspension; after that the scheduler resumes it
 * in an update step, and a completed task queues its awaiter in that same step. The fixture drives
 * the steps by number with exact clock values, so a test can name the step in which a wait must
 * end. Dropping a handle does not stop a task, which lets several tests start one and ignore the
 * result.
 */
#include "platform/tasks/Task.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/tasks/TaskScheduler.h"
#include "platform/util/EngineLog.h"

namespace platform {
namespace {

// Step k runs at scaled time 0.25 k and real time 0.5 k, so the two clocks tell their waits apart.
class TasksTaskTest : public ::testing::Test {
protected:
    void Step() {
        // Counted before the step runs, so a task resumed in step k reads k. Step 3, for example,
        // runs at scaled time 0.75 and real time 1.5.
        ++step;
        scheduler.RunUpdateStep(0.25 * step, 0.5 * step);
    }
    // Takes an absolute step number, and does nothing when that step has already been reached.
    void StepTo(int last) {
        while (step < last) Step();
    }

    TaskScheduler scheduler;
    int step = 0;
};

Task<int> ValueAfterFrame(int value, std::vector<std::string>* trace) {
    trace->push_back("before");
    co_await NextFrame{};
    trace->push_back("after");
    co_return value;
}

TEST_F(TasksTaskTest, BodyRunsAtOnceUpToItsFirstSuspensionAndTheRestInTheStep) {
    std::vector<std::string> trace;
    Task<int> task = ValueAfterFrame(7, &trace);
    EXPECT_EQ(trace, std::vector<std::string>{"before"});
    EXPECT_FALSE(task.IsDone());
    EXPECT_THROW(task.Result(), std::logic_error);

    Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"before", "after"}));
    ASSERT_TRUE(task.IsDone());
    EXPECT_FALSE(task.IsFailed());
    EXPECT_EQ(task.Result(), 7);
}

Task<int> Immediate(int value) { co_return value; }

// Both tasks are finished when they are awaited, so the sum 2 + 3 is ready without any step.
Task<int> Sum(Task<int> a, Task<int> b) { co_return co_await a + co_await b; }

TEST_F(TasksTaskTest, AwaitingAFinishedTaskGoesOnWithoutSuspending) {
    Task<int> sum = Sum(Immediate(2), Immediate(3));
    ASSERT_TRUE(sum.IsDone());
    EXPECT_EQ(sum.Result(), 5);
}

Task<> Record(Task<int> inner, std::vector<std::string>* trace) {
    const int value = co_await inner;
    trace->push_back("outer got " + std::to_string(value));
}

Task<> NoteAfterFrame(std::string note, std::vector<std::string>* trace) {
    co_await NextFrame{};
    trace->push_back(std::move(note));
}

TEST_F(TasksTaskTest, AwaiterResumesThroughTheSchedulerAfterTheAwaitedTaskCompletes) {
    std::vector<std::string> trace;
    Task<int> inner = ValueAfterFrame(4, &trace);
    inner.OnCompleted([&] { trace.push_back("inner done"); });
    Task<> outer = Record(inner, &trace);
    // Waits for the same frame as the inner task but was started after it, so it is resumed
    // second.
    NoteAfterFrame("queued behind inner", &trace);
    // Completing the inner task posts the outer one behind the work already queued in this step,
    // rather than resuming it inside the inner task's completion.
    Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"before", "after", "inner done", "queued behind inner", "outer got 4"}));
    EXPECT_TRUE(outer.IsDone());
}

Task<int> ThrowAfterFrame(std::string message) {
    co_await NextFrame{};
    throw std::runtime_error(message);
}

// When the inner task fails, the co_await throws, the addition is skipped and the same error
// becomes this task's own.
Task<int> PassOn(Task<int> inner) { co_return co_await inner + 1; }

Task<std::string> Catch(Task<int> inner) {
    try {
        co_await inner;
    } catch (const std::runtime_error& e) {
        co_return e.what();
    }
    co_return "no error";
}

TEST_F(TasksTaskTest, ErrorsTravelThroughNestedAwaitersAndOutOfResult) {
    LogCapture capture;
    Task<int> failing = PassOn(PassOn(ThrowAfterFrame("deep failure")));
    Task<std::string> caught = Catch(failing);
    // One step carries the error through both PassOn tasks and into Catch, because each completion
    // queues the next awaiter in the step that is running.
    Step();
    ASSERT_TRUE(failing.IsFailed());
    EXPECT_THROW(failing.Result(), std::runtime_error);
    ASSERT_TRUE(caught.IsDone());
    EXPECT_EQ(caught.Result(), "deep failure");
    // Catch and Result have both observed the failure, so nothing is logged as unhandled.
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
}

Task<> ThrowNow() {
    throw std::runtime_error("boom");
    // Never reached, but it makes this function a coroutine. Without it the exception would leave
    // the call directly instead of being kept in the task.
    co_return;
}

Task<> ThrowLater() {
    co_await NextFrame{};
    throw std::runtime_error("boom");
}

Task<> Forward(Task<> inner) { co_await inner; }

Task<> Swallow(Task<> inner) {
    try {
        co_await inner;
    } catch (const std::exception&) {}
}

TEST_F(TasksTaskTest, UnobservedFailureIsLoggedOnceWhenTheLastHandleGoes) {
    struct Case {
        const char* name;
        // A case that fills kept holds the task's handle beyond the call; the others drop theirs
        // at once.
        std::function<void(std::optional<Task<>>& kept)> start;
        int expectedLogs;
    };
    const std::vector<Case> cases = {
        {"fire and forget, failing at once", [](auto&) { ThrowNow(); }, 1},
        {"fire and forget, failing in a step", [](auto&) { ThrowLater(); }, 1},
        {"handle kept, then dropped", [](auto& kept) { kept = ThrowLater(); }, 1},
        {"chain of awaiters, none observing the last", [](auto&) { Forward(Forward(ThrowLater())); }, 1},
        {"awaited and caught", [](auto&) { Swallow(ThrowLater()); }, 0},
        {"read through Result",
         [](auto& kept) {
             kept = ThrowNow();
             EXPECT_THROW(kept->Result(), std::runtime_error);
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture capture;
        std::optional<Task<>> kept;
        c.start(kept);
        Step();
        Step();
        // The failure has happened by now, but a live handle could still read it, so the line must
        // wait until the handle is dropped below.
        if (kept) {
            EXPECT_EQ(capture.Count(LogLevel::Error), 0u) << "logged while a handle is alive";
        }
        kept.reset();
        EXPECT_EQ(capture.Count(LogLevel::Error), static_cast<size_t>(c.expectedLogs));
        if (c.expectedLogs > 0) {
            EXPECT_TRUE(capture.Contains(LogLevel::Error, "Unhandled error in task: boom"));
        }
    }
}

TEST_F(TasksTaskTest, OnCompletedRunsAtCompletionOrAtOnceAndSurvivesAThrowingCallback) {
    LogCapture capture;
    std::vector<std::string> trace;
    Task<int> task = ValueAfterFrame(1, &trace);
    task.OnCompleted([] { throw std::runtime_error("bad callback"); });
    task.OnCompleted([&] { trace.push_back("registered before"); });
    // Only "before" is there: neither callback runs until the task completes.
    EXPECT_EQ(trace.size(), 1u);
    Step();
    task.OnCompleted([&] { trace.push_back("registered after"); });
    EXPECT_EQ(trace, (std::vector<std::string>{"before", "after", "registered before", "registered after"}));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "bad callback"));
}

// The step is passed by pointer, so it is read when the wait ends and not when the task starts.
template <class Wait>
Task<> RecordStep(Wait wait, const int* step, int* resumedAt) {
    co_await wait;
    *resumedAt = *step;
}

TEST_F(TasksTaskTest, EachWaitResumesAtTheFirstStepWhereItIsDue) {
    using Start = std::function<Task<>(const int* step, int* resumedAt)>;
    struct Case {
        const char* name;
        Start start;
        int expectedStep;
    };
    // Scaled time moves 0.25 a step, so 0.75 is due after exactly 3 steps, while 0.8 has to wait
    // for 1.0 at step 4. Real time moves 0.5, so 1 second takes 2 steps. A wait of 0, or a
    // condition that already holds, still suspends until the next step. Quarters and halves are
    // exact in binary, so a due time is met without rounding.
    const std::vector<Case> cases = {
        {"NextFrame", [](const int* s, int* r) { return RecordStep(NextFrame{}, s, r); }, 1},
        {"WaitForSeconds 0", [](const int* s, int* r) { return RecordStep(WaitForSeconds{0.0f}, s, r); }, 1},
        {"WaitForSeconds 0.75", [](const int* s, int* r) { return RecordStep(WaitForSeconds{0.75f}, s, r); }, 3},
        {"WaitForSeconds 0.8", [](const int* s, int* r) { return RecordStep(WaitForSeconds{0.8f}, s, r); }, 4},
        {"WaitForSecondsRealtime 1", [](const int* s, int* r) { return RecordStep(WaitForSecondsRealtime{1.0f}, s, r); }, 2},
        {"WaitUntil already true", [](const int* s, int* r) { return RecordStep(WaitUntil{[] { return true; }}, s, r); }, 1},
        {"WaitUntil three steps on",
         [](const int* s, int* r) { return RecordStep(WaitUntil{[s, from = *s] { return *s >= from + 3; }}, s, r); }, 3},
        {"WaitWhile under two steps on",
         [](const int* s, int* r) { return RecordStep(WaitWhile{[s, from = *s] { return *s < from + 2; }}, s, r); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int resumedAt = -1;
        Task<> task = c.start(&step, &resumedAt);
        // The cases share one fixture and the step keeps growing, so the result is measured from
        // here. Five steps are enough for the longest wait, which takes 4.
        const int startedAt = step;
        EXPECT_FALSE(task.IsDone());
        StepTo(startedAt + 5);
        EXPECT_EQ(resumedAt - startedAt, c.expectedStep);
        EXPECT_TRUE(task.IsDone());
    }
}

Task<> FramesThenSeconds(const int* step, std::vector<int>* resumedAt) {
    for (int i = 0; i < 3; ++i) {
        co_await NextFrame{};
        resumedAt->push_back(*step);
    }
    // Begins inside step 3 at scaled time 0.75, so it is due at 1.25, which is step 5.
    co_await WaitForSeconds{0.5f};
    resumedAt->push_back(*step);
}

TEST_F(TasksTaskTest, WaitsBegunInsideAStepCountFromThatStep) {
    std::vector<int> resumedAt;
    FramesThenSeconds(&step, &resumedAt);
    StepTo(8);
    EXPECT_EQ(resumedAt, (std::vector<int>{1, 2, 3, 5}));
}

TEST_F(TasksTaskTest, SetClockMovesTheStartOfWaitsBegunBeforeTheStep) {
    int resumedAt = -1;
    StepTo(2);                      // scaled time 0.5
    scheduler.SetClock(0.75, 1.5);  // the engine's clock for frame 3, before its update step
    RecordStep(WaitForSeconds{0.5f}, &step, &resumedAt);
    // Step 3 passes the same 0.75 and 1.5 again, so setting the clock early does not put it ahead
    // of the steps.
    StepTo(8);
    EXPECT_EQ(resumedAt, 5);  // 0.75 + 0.5 = 1.25, step 5; from the stale 0.5 it would be step 4
}

// Start is called inside the try, and the task it returns is awaited there, so an error from
// either ends up as the text.
Task<std::string> ErrorOf(std::function<Task<>()> start) {
    try {
        co_await start();
    } catch (const std::exception& e) {
        co_return e.what();
    }
    co_return "no error";
}

Task<> WaitOnThrowingPredicate() {
    // The return type is spelled out because a lambda that only throws would be deduced to return
    // void, which is no predicate.
    co_await WaitUntil{[]() -> bool { throw std::runtime_error("predicate failed"); }};
}

// A not-a-number time compares false with every clock value, so no step could be picked as the due
// one; the wait reports an error instead.
Task<> WaitNotANumber() { co_await WaitForSeconds{std::nanf("")}; }

TEST_F(TasksTaskTest, BadWaitsFailTheTaskThroughItsCoAwait) {
    Task<std::string> predicate = ErrorOf(WaitOnThrowingPredicate);
    Task<std::string> duration = ErrorOf(WaitNotANumber);
    Step();
    Step();
    ASSERT_TRUE(predicate.IsDone());
    EXPECT_EQ(predicate.Result(), "predicate failed");
    ASSERT_TRUE(duration.IsDone());
    EXPECT_EQ(duration.Result(), "WaitForSeconds: the duration is not a number");
}

}  // namespace
}  // namespace platform
