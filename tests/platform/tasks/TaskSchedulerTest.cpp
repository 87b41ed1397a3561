/*
 * Covers the scheduler's queue, its clocks and its shutdown. Work posted from the main thread or
 * from workers waits until RunUpdateStep, which runs it on the calling thread and keeps going
 * until work posted along the way is done too. One scheduler at a time is current, and waits find
 * it through that, so each test owns a local one. Destroying it destroys the frames still
 * suspended on it.
 */
#include "platform/tasks/TaskScheduler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/tasks/Task.h"
#include "platform/util/EngineLog.h"

namespace platform {
namespace {

TEST(TasksSchedulerTest, PostedWorkRunsOnlyInTheStepAndDrainsWhatItPostsInTurn) {
    TaskScheduler scheduler;
    std::vector<std::string> ran;
    scheduler.Post([&] {
        ran.push_back("first");
        // Lands behind "second", which is already queued, but still runs in the same step.
        scheduler.Post([&] { ran.push_back("posted during the step"); });
    });
    scheduler.Post([&] { ran.push_back("second"); });
    EXPECT_TRUE(ran.empty());

    scheduler.RunUpdateStep(0.25, 0.25);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "posted during the step"}));
    // An action runs once: a further step adds nothing to the three entries.
    scheduler.RunUpdateStep(0.5, 0.5);
    EXPECT_EQ(ran.size(), 3u);
}

TEST(TasksSchedulerTest, ThrowingActionIsLoggedAndTheStepGoesOn) {
    LogCapture capture;
    TaskScheduler scheduler;
    bool after = false;
    scheduler.Post([] { throw std::runtime_error("broken action"); });
    scheduler.Post([&] { after = true; });
    scheduler.RunUpdateStep(0.25, 0.25);
    EXPECT_TRUE(after);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "broken action"));
}

TEST(TasksSchedulerTest, WorkPostedFromWorkerThreadsRunsOnTheMainThreadAtTheNextStep) {
    TaskScheduler scheduler;
    const std::thread::id mainThread = std::this_thread::get_id();
    int count = 0;  // plain int: only the main thread may touch it
    bool allOnMain = true;
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w) {
        workers.emplace_back([&] {
            for (int i = 0; i < 100; ++i) {
                scheduler.PostFromAnyThread([&] {
                    ++count;
                    allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
                });
            }
        });
    }
    // Joining first means that all 4 * 100 = 400 actions are queued before the step, and that the
    // count of 0 below shows no worker ran one itself.
    for (std::thread& worker : workers) worker.join();
    EXPECT_EQ(count, 0);
    scheduler.RunUpdateStep(0.25, 0.25);
    EXPECT_EQ(count, 400);
    EXPECT_TRUE(allOnMain);
}

TEST(TasksSchedulerTest, BadInputIsLoggedAndChangesNothing) {
    LogCapture capture;
    TaskScheduler scheduler;
    const double nan = std::nan("");
    // Each case pairs the expected log text with the call that causes it. They share one scheduler
    // whose clocks must still read 0 after every case.
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"Post: the coroutine handle is null", [&] { scheduler.Post(std::coroutine_handle<>{}); }},
        {"Post: the action is empty", [&] { scheduler.Post(std::function<void()>{}); }},
        {"PostFromAnyThread: the action is empty", [&] { scheduler.PostFromAnyThread({}); }},
        {"RunUpdateStep: the time is not a number", [&] { scheduler.RunUpdateStep(nan, 1.0); }},
        {"SetClock: the time is not a number", [&] { scheduler.SetClock(1.0, nan); }},
        {"RunUpdateStep: called from inside an update step",
         [&] {
             // The outer step runs at time 0 and the nested one asks for 2, so the clock checks
             // below would catch a nested step that was let through.
             scheduler.Post([&] { scheduler.RunUpdateStep(2.0, 2.0); });
             scheduler.RunUpdateStep(0.0, 0.0);
         }},
    };
    for (const auto& [message, operation] : cases) {
        SCOPED_TRACE(message);
        capture.Clear();
        operation();
        EXPECT_TRUE(capture.Contains(LogLevel::Error, message));
        EXPECT_EQ(scheduler.Time(), 0.0);
        EXPECT_EQ(scheduler.RealTime(), 0.0);
    }
    // A second scheduler cannot be made while one exists, and the failed attempt leaves the first
    // one current.
    EXPECT_THROW(TaskScheduler(), std::logic_error);
    EXPECT_EQ(TaskScheduler::Current(), &scheduler);
}

// The token is copied into the coroutine frame, so it is released only when the frame is
// destroyed. The helpers below use it the same way.
Task<> HoldUntil([[maybe_unused]] std::shared_ptr<int> token, AsyncOperation<int> operation) { co_await operation; }

template <class Wait>
Task<> HoldWhile([[maybe_unused]] std::shared_ptr<int> token, Wait wait) {
    co_await wait;
}

Task<> HoldOn([[maybe_unused]] std::shared_ptr<int> token, Task<> task) { co_await task; }

TEST(TasksSchedulerTest, DestroyingTheSchedulerDestroysEverySuspendedTaskFrame) {
    LogCapture capture;
    auto token = std::make_shared<int>(0);
    const std::weak_ptr<int> watch = token;
    AsyncOperation<int> neverCompleted;
    std::optional<Task<>> waiting;
    {
        TaskScheduler scheduler;
        waiting = HoldUntil(token, neverCompleted);
        HoldUntil(token, AsyncOperation<int>());
        // This task waits on another task that is itself suspended, so destruction has to cope
        // with a chain as well.
        HoldOn(token, *waiting);
        HoldWhile(token, NextFrame{});
        HoldWhile(token, WaitForSeconds{100.0f});
        HoldWhile(token, WaitForSecondsRealtime{100.0f});
        HoldWhile(token, WaitUntil{[] { return false; }});
        scheduler.Post([token] {});  // never runs
        // Drops the test's own reference, leaving the suspended frames and the queued action as
        // the only owners. The weak pointer then expires once the last of them is gone.
        token.reset();
        EXPECT_FALSE(watch.expired());
    }
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(TaskScheduler::Current(), nullptr);
    EXPECT_FALSE(waiting->IsDone());

    // The destroyed frames left the operation's waiters, so completing it later is harmless.
    neverCompleted.Succeed(1);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
}

Task<> WaitAFrame() { co_await NextFrame{}; }

TEST(TasksSchedulerTest, WaitingWithoutASchedulerFailsTheTask) {
    // A scheduler left current by another test would let the wait suspend instead of fail.
    ASSERT_EQ(TaskScheduler::Current(), nullptr);
    // The co_await throws inside the body, so the error is kept in the task rather than thrown
    // from this call.
    Task<> task = WaitAFrame();
    ASSERT_TRUE(task.IsFailed());
    EXPECT_THROW(task.Result(), std::logic_error);
}

}  // namespace
}  // namespace platform
