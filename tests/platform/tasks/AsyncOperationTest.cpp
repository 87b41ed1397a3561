/*
 * Exercises an operation that is completed by hand with Succeed or Fail and observed by polling,
 * by callbacks or by co_await. Callbacks run inside the completing call, while a task suspended on
 * the operation resumes in the scheduler's next update step. The tests that await therefore create
 * a TaskScheduler first and step it after completing the operation.
 */
#include "platform/tasks/AsyncOperation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/tasks/Task.h"
#include "platform/tasks/TaskScheduler.h"
#include "platform/util/EngineLog.h"

namespace platform {
namespace {

std::exception_ptr Broken(const char* message) { return std::make_exception_ptr(std::runtime_error(message)); }

TEST(TasksAsyncOperationTest, ProgressIsClampedAndReadsOneOnceDone) {
    LogCapture capture;
    AsyncOperation<int> operation;
    EXPECT_EQ(operation.Progress(), 0.0f);
    // Out-of-range values are clamped: -0.5 reads as 0 and 2.0 as 1. The last case steps down from
    // 1.0 to 0.6, so progress may also fall, and it leaves 0.6 as the value the next check relies
    // on.
    const std::vector<std::pair<float, float>> cases = {{0.3f, 0.3f}, {-0.5f, 0.0f}, {2.0f, 1.0f}, {0.6f, 0.6f}};
    for (const auto& [given, expected] : cases) {
        operation.SetProgress(given);
        EXPECT_EQ(operation.Progress(), expected) << given;
    }
    // Not-a-number cannot be clamped into the range, so it is logged and the previous 0.6 stays.
    operation.SetProgress(std::nanf(""));
    EXPECT_EQ(operation.Progress(), 0.6f);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "not a number"));
    operation.Succeed(1);
    EXPECT_EQ(operation.Progress(), 1.0f);
}

TEST(TasksAsyncOperationTest, OutcomeAndGuards) {
    LogCapture capture;
    AsyncOperation<std::string> pending;
    EXPECT_FALSE(pending.IsDone());
    EXPECT_THROW(pending.Result(), std::logic_error);
    EXPECT_EQ(pending.Error(), nullptr);
    // An empty exception pointer would leave Result nothing to throw, so the call is logged and
    // the operation stays pending.
    pending.Fail(nullptr);
    EXPECT_FALSE(pending.IsDone());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "the error is empty"));

    AsyncOperation<std::string> succeeded = AsyncOperation<std::string>::Completed("first");
    succeeded.Succeed("second");
    succeeded.Fail(Broken("late"));
    EXPECT_EQ(succeeded.Result(), "first");
    EXPECT_EQ(succeeded.Error(), nullptr);
    // One error comes from the empty Fail above and one each from the late Succeed and the late
    // Fail: the first outcome stands.
    EXPECT_EQ(capture.Count(LogLevel::Error), 3u);

    AsyncOperation<> failed = AsyncOperation<>::Failed(Broken("load failed"));
    failed.Succeed();
    EXPECT_TRUE(failed.IsDone());
    EXPECT_NE(failed.Error(), nullptr);
    EXPECT_THROW(failed.Result(), std::runtime_error);
    EXPECT_NO_THROW(AsyncOperation<>::Completed().Result());
}

// The operation is taken by value, so the coroutine frame holds its own handle to the state it
// shares with the caller's. The trace is only a pointer and must outlive the task.
Task<int> AwaitAndRecord(AsyncOperation<int> operation, std::vector<std::string>* trace) {
    const int value = co_await operation;
    trace->push_back("awaiter");
    co_return value;
}

TEST(TasksAsyncOperationTest, CallbacksRunAtCompletionInOrderAndAwaitersResumeAtTheNextStep) {
    LogCapture capture;
    TaskScheduler scheduler;
    std::vector<std::string> trace;
    AsyncOperation<int> operation;
    // The body runs up to its co_await here, so the task is already waiting before any callback is
    // registered.
    Task<int> task = AwaitAndRecord(operation, &trace);
    operation.OnCompleted([&](const AsyncOperation<int>& done) { trace.push_back("first " + std::to_string(done.Result())); });
    // Placed between two good callbacks to show that its exception is logged, does not escape
    // Succeed and does not keep "second" from running.
    operation.OnCompleted([](const AsyncOperation<int>&) { throw std::runtime_error("bad callback"); });
    operation.OnCompleted([&](const AsyncOperation<int>&) { trace.push_back("second"); });

    operation.Succeed(5);
    EXPECT_EQ(trace, (std::vector<std::string>{"first 5", "second"}));
    EXPECT_FALSE(task.IsDone());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "bad callback"));

    // The operation is already done, so the callback runs within this call.
    operation.OnCompleted([&](const AsyncOperation<int>&) { trace.push_back("late"); });
    EXPECT_EQ(trace.back(), "late");

    scheduler.RunUpdateStep(0.25, 0.25);
    EXPECT_EQ(trace.back(), "awaiter");
    ASSERT_TRUE(task.IsDone());
    EXPECT_EQ(task.Result(), 5);
}

Task<std::string> ErrorOfAwait(AsyncOperation<int> operation) {
    try {
        co_await operation;
    } catch (const std::runtime_error& e) {
        co_return e.what();
    }
    co_return "no error";
}

TEST(TasksAsyncOperationTest, AwaitingAFailedOperationThrowsInTheTask) {
    TaskScheduler scheduler;
    AsyncOperation<int> later;
    Task<std::string> pendingThenFailed = ErrorOfAwait(later);
    // Awaiting an operation that has already failed throws without suspending, so this task is
    // done before any step has run.
    Task<std::string> alreadyFailed = ErrorOfAwait(AsyncOperation<int>::Failed(Broken("already broken")));
    EXPECT_TRUE(alreadyFailed.IsDone());
    EXPECT_EQ(alreadyFailed.Result(), "already broken");

    later.Fail(Broken("broken later"));
    EXPECT_FALSE(pendingThenFailed.IsDone());
    scheduler.RunUpdateStep(0.25, 0.25);
    ASSERT_TRUE(pendingThenFailed.IsDone());
    EXPECT_EQ(pendingThenFailed.Result(), "broken later");
}

TEST(TasksAsyncOperationTest, ToTaskCarriesTheValueOrTheError) {
    TaskScheduler scheduler;
    AsyncOperation<int> value;
    AsyncOperation<> failure;
    // Both tasks are made while their operations are pending, so the outcome has to reach them
    // through the step below.
    Task<int> valueTask = ToTask(value);
    Task<> failureTask = ToTask(failure);
    value.Succeed(9);
    failure.Fail(Broken("no content"));
    scheduler.RunUpdateStep(0.25, 0.25);
    ASSERT_TRUE(valueTask.IsDone());
    EXPECT_EQ(valueTask.Result(), 9);
    ASSERT_TRUE(failureTask.IsFailed());
    EXPECT_THROW(failureTask.Result(), std::runtime_error);
}

}  // namespace
}  // namespace platform
