/*
 * Checks the life of a background task: Run starts a worker thread, the worker's result waits for
 * the main loop, and a later Step delivers it to the callback. WaitFinished waits for the worker
 * alone, so a test can tell the end of the work from its delivery. Gates hold a worker at a known
 * point while the test stops the task, destroys it or runs frames. Failure and stopping still lead
 * to a callback, with a default value where the task has a result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "gamesframework/tasks/AsyncTask.h"
#include "worker/WorkerTest.h"

namespace gamesframework::testing {
namespace {

using platform::LogLevel;

using WorkerTask = WorkerTest;

TEST_F(WorkerTask, EachFormCallsBackOnTheMainLoopOnALaterFrame) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> workers;
    std::vector<std::thread::id> callbacks;
    std::mutex workersMutex;
    auto onWorker = [&] {
        // The three workers may run at once, so their list needs the lock. The callback list has
        // none because callbacks run on the main thread.
        std::lock_guard lock(workersMutex);
        workers.push_back(std::this_thread::get_id());
    };
    auto onMain = [&] { callbacks.push_back(std::this_thread::get_id()); };

    bool plainDone = false;
    std::optional<int> seven;
    std::optional<size_t> length;
    AsyncTask<> plain([&] { onWorker(); },
                      [&] {
                          onMain();
                          plainDone = true;
                      });
    AsyncTask<int> result(
        [&] {
            onWorker();
            return 7;
        },
        [&](int value) {
            onMain();
            seven = value;
        });
    // The input is handed over at construction and passed to the worker, which returns the 4
    // characters' length as another type.
    AsyncTask<std::string, size_t> withInput(
        [&](std::string text) {
            onWorker();
            return text.size();
        },
        "abcd",
        [&](size_t value) {
            onMain();
            length = value;
        });
    std::vector<BaseAsyncTask*> tasks{&plain, &result, &withInput};
    // The tasks are started before the first wait, so their workers can overlap.
    for (BaseAsyncTask* task : tasks) task->Run();
    for (BaseAsyncTask* task : tasks) ASSERT_TRUE(WaitFinished(*task));

    // Every worker has ended, yet nothing was called back inside Run.
    EXPECT_TRUE(callbacks.empty());
    Step();
    EXPECT_TRUE(plainDone);
    EXPECT_EQ(seven, 7);
    EXPECT_EQ(length, 4u);
    ASSERT_EQ(workers.size(), 3u);
    for (std::thread::id worker : workers) EXPECT_NE(worker, mainThread);
    EXPECT_EQ(callbacks, std::vector<std::thread::id>(3, mainThread));

    Step(3);
    EXPECT_EQ(callbacks.size(), 3u) << "each run calls back once";
}

TEST_F(WorkerTask, AFailingWorkerCallsBackWithTheDefaultAndIsLogged) {
    struct Case {
        const char* name;
        std::function<int()> method;
        const char* logged;
    };
    const std::vector<Case> cases{
        {"throws", []() -> int { throw std::runtime_error("boom"); }, "boom"},
        {"throws a non-exception", []() -> int { throw 42; }, "not a std::exception"},
        {"absent", nullptr, "failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's messages, so the check below matches this case's own error.
        log.Clear();
        std::vector<int> received;
        AsyncTask<int> task(c.method, [&](int value) { received.push_back(value); });
        task.Run();
        ASSERT_TRUE(WaitFinished(task));
        Step(2);
        // A list rather than a flag, so a second callback would show. The 0 is the default int,
        // which a callback cannot tell from a real result of 0.
        EXPECT_EQ(received, std::vector<int>{0});
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged));
    }

    bool plainDone = false;
    // The done callback of a task without a result means that the run has ended, not that it
    // succeeded.
    AsyncTask<> plain([] { throw std::logic_error("plain failure"); }, [&] { plainDone = true; });
    plain.Run();
    ASSERT_TRUE(WaitFinished(plain));
    Step();
    EXPECT_TRUE(plainDone);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "plain failure"));
}

TEST_F(WorkerTask, StopCallsBackOnceWithTheDefaultWhetherOrNotTheWorkerCooperates) {
    for (const bool cooperative : {true, false}) {
        SCOPED_TRACE(cooperative ? "cooperative" : "ignores the stop");
        // A fresh gate for each case, shared with the worker's closure, so it stays valid for as
        // long as the worker may use it.
        auto localGate = std::make_shared<Gate>();
        std::vector<std::string> received;
        AsyncTask<std::string> task(
            [localGate, cooperative] {
                localGate->Pass(cooperative);
                return std::string("late result");
            },
            [&](std::string value) { received.push_back(value); });
        task.Run();
        Step(2);
        EXPECT_TRUE(received.empty()) << "still running";

        task.Stop();
        // Holds right after Stop, even for the worker that ignores it and is still at the gate.
        // Not being alive is thus different from having finished, which WaitFinished checks after
        // the gate opens.
        EXPECT_FALSE(task.CurrentThread()->IsAlive());
        Step();
        EXPECT_EQ(received, std::vector<std::string>{""});

        localGate->Open();
        ASSERT_TRUE(WaitFinished(task));
        Step(2);
        EXPECT_EQ(received, std::vector<std::string>{""}) << "the late result is dropped";
    }
}

TEST_F(WorkerTask, StopBeforeRunWarnsAndLeavesTheTaskUsable) {
    std::optional<int> received;
    AsyncTask<int> task([] { return 3; }, [&](int value) { received = value; });
    // With no run to stop, this just logs and leaves no mark that would cancel the Run below.
    task.Stop();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Stop before Run"));

    task.Run();
    ASSERT_TRUE(WaitFinished(task));
    Step();
    EXPECT_EQ(received, 3);
}

TEST_F(WorkerTask, EachRunHasItsOwnThreadAndResult) {
    std::atomic<int> calls{0};
    std::vector<int> received;
    AsyncTask<int> task([&] { return ++calls; }, [&](int value) { received.push_back(value); });
    task.Run();
    ASSERT_TRUE(WaitFinished(task));
    // Holding the first thread keeps its address from being reused, which makes the comparison
    // with the second meaningful.
    const std::shared_ptr<WorkerThread> first = task.CurrentThread();
    task.Run();
    EXPECT_NE(task.CurrentThread(), first);
    ASSERT_TRUE(WaitFinished(task));
    // No frame ran between the two runs, so this one delivers both results, in the order the runs
    // started.
    Step();
    EXPECT_EQ(received, (std::vector<int>{1, 2}));
}

TEST_F(WorkerTask, ARunOutlivesItsTask) {
    std::optional<int> received;
    auto task = std::make_unique<AsyncTask<int>>(
        [gate = gate] {
            gate->Pass(false);
            return 5;
        },
        [&](int value) { received = value; });
    task->Run();
    // Taken before the task goes, and weak so that the test itself does not keep the worker alive;
    // otherwise the last check could never hold.
    const std::weak_ptr<WorkerThread> thread = task->CurrentThread();
    task.reset();
    Step(2);
    EXPECT_FALSE(received);

    gate->Open();
    ASSERT_TRUE(WaitFor([&] {
        auto t = thread.lock();
        // A thread object that is already gone counts as finished.
        return !t || t->Finished();
    }));
    Step();
    EXPECT_EQ(received, 5);
    EXPECT_TRUE(thread.expired()) << "the finished wait releases (and joins) its worker";
}

TEST_F(WorkerTask, RunWithoutADispatcherLogsAndStartsNothing) {
    platform::Object::Destroy(&dispatcher.GetGameObject());
    // The destroyed dispatcher gives up its registration by the end of this frame.
    Step();
    ASSERT_EQ(BaseAsyncTask::Dispatcher(), nullptr);

    std::atomic<bool> ran{false};
    AsyncTask<> task([&] { ran = true; }, nullptr);
    task.Run();
    // No thread was created, so the check that the method did not run needs no waiting.
    EXPECT_EQ(task.CurrentThread(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Dispatcher"));
    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace gamesframework::testing
