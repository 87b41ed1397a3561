/*
 * Checks the component that brings finished work back to the main loop. Tasks and ExecuteAsync
 * both leave a wait with the registered dispatcher, and each Step calls back for the waits that
 * have ended, in the order they were started. The tests cover who is registered, work started from
 * inside a callback, routines of different lengths, and destruction of the dispatcher or engine
 * while work is pending. Gates keep workers busy past those moments, and callback counters show
 * that nothing arrives afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "gamesframework/tasks/AsyncTask.h"
#include "worker/WorkerTest.h"

namespace gamesframework::testing {
namespace {

using platform::LogLevel;

using WorkerDispatcher = WorkerTest;

// Notes one entry per frame and then waits for the next, so a count of 3 ends three frames after
// it started and a count of 0 ends without waiting. The journal is held by reference and must
// outlive the routine.
platform::Routine Frames(int count, std::vector<std::string>& journal) {
    for (int i = 0; i < count; ++i) {
        journal.push_back("frame");
        co_await platform::NextFrame();
    }
}

TEST_F(WorkerDispatcher, RegistersItselfAndAnswersForTheTasks) {
    EXPECT_EQ(MainThreadDispatcher::Instance(), &dispatcher);
    EXPECT_EQ(BaseAsyncTask::Dispatcher(), &dispatcher);

    // The newest dispatcher takes over as soon as it is added, with no frame needed. Each one may
    // clear the registration only if it is still its own, which the two destructions below check
    // in turn.
    auto& later = platform::GameObject::Create("Later").AddComponent<MainThreadDispatcher>();
    EXPECT_EQ(BaseAsyncTask::Dispatcher(), &later);
    platform::Object::Destroy(&dispatcher.GetGameObject());
    Step();
    EXPECT_EQ(BaseAsyncTask::Dispatcher(), &later) << "destroying the earlier one leaves the later registered";
    platform::Object::Destroy(&later.GetGameObject());
    Step();
    EXPECT_EQ(MainThreadDispatcher::Instance(), nullptr);
    EXPECT_EQ(BaseAsyncTask::Dispatcher(), nullptr);
}

TEST_F(WorkerDispatcher, WaitsEndingInOneFrameCallBackInTheOrderTheyStarted) {
    std::vector<int> order;
    std::vector<std::unique_ptr<AsyncTask<int>>> tasks;
    for (int i = 0; i < 5; ++i) {
        // The index is captured by value because the loop variable changes, while the result list
        // is shared by reference.
        tasks.push_back(std::make_unique<AsyncTask<int>>([i] { return i; }, [&](int value) { order.push_back(value); }));
    }
    // Started last to first, so the wait order is not the creation order.
    for (auto it = tasks.rbegin(); it != tasks.rend(); ++it) (*it)->Run();
    // With every worker finished before the frame, all five waits end together, and the order in
    // which the threads happened to finish cannot matter.
    for (const auto& task : tasks) ASSERT_TRUE(WaitFinished(*task));
    Step();
    EXPECT_EQ(order, (std::vector<int>{4, 3, 2, 1, 0}));
}

TEST_F(WorkerDispatcher, WorkStartedFromACallbackCallsBackOnALaterFrame) {
    std::vector<std::string> journal;
    AsyncTask<int> second([] { return 2; }, [&](int value) { journal.push_back("second " + std::to_string(value)); });
    int runs = 0;
    // Declared before it is filled so that the callback can refer to the task that owns it.
    std::unique_ptr<AsyncTask<int>> first;
    first = std::make_unique<AsyncTask<int>>([] { return 1; },
                                             [&](int value) {
                                                 journal.push_back("first " + std::to_string(value));
                                                 // The guard limits the restart to the first
                                                 // callback; without it each delivery would start
                                                 // another run.
                                                 if (++runs == 1) {
                                                     first->Run();  // the same task again, from inside its own callback
                                                     second.Run();
                                                     dispatcher.ExecuteAsync(nullptr, [&] { journal.push_back("executed"); });
                                                 }
                                             });
    first->Run();
    ASSERT_TRUE(WaitFinished(*first));
    Step();
    EXPECT_EQ(journal, std::vector<std::string>{"first 1"});

    // Waits for the second run, the one started inside the callback. The next frame then delivers
    // in starting order: first, second, and the completion of the empty execute.
    ASSERT_TRUE(WaitFinished(*first));
    ASSERT_TRUE(WaitFinished(second));
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"first 1", "first 1", "second 2", "executed"}));
}

TEST_F(WorkerDispatcher, ExecuteAsyncCallsBackWhenTheRoutineHasEnded) {
    struct Case {
        const char* name;
        int routineFrames;  // -1: no execute
        int framesUntilComplete;
    };
    for (const Case& c : {Case{"no execute", -1, 1}, Case{"instant routine", 0, 0}, Case{"three frames", 3, 3}}) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> journal;
        int completions = 0;
        // Stays empty for the case of -1, whose completion still comes a frame later rather than
        // inside the call.
        std::function<platform::Routine()> execute;
        if (c.routineFrames >= 0) execute = [&, frames = c.routineFrames] { return Frames(frames, journal); };
        dispatcher.ExecuteAsync(execute, [&] { ++completions; });
        int frames = 0;
        // The limit of 10 frames keeps a completion that never comes from hanging the test.
        while (completions == 0 && frames < 10) {
            Step();
            ++frames;
        }
        // An instant routine completes inside ExecuteAsync, as a routine's first step runs at once.
        EXPECT_EQ(frames, c.framesUntilComplete);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(journal.size(), static_cast<size_t>(std::max(c.routineFrames, 0)));
    }
    // Both parts may be absent, and that is not logged as an error.
    dispatcher.ExecuteAsync(nullptr, nullptr);
    Step(2);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(WorkerDispatcher, DestroyingTheDispatcherEndsItsWaitsWithoutCallbacks) {
    int callbacks = 0;
    AsyncTask<int> task(
        [gate = gate] {
            gate->Pass(false);
            return 1;
        },
        [&](int) { ++callbacks; });
    task.Run();
    // Needs five frames but gets one before the dispatcher is destroyed, so routine and worker are
    // both pending at that point.
    dispatcher.ExecuteAsync([&] { return Frames(5, journal); }, [&] { ++callbacks; });
    Step();
    platform::Object::Destroy(&dispatcher.GetGameObject());
    Step();

    gate->Open();
    ASSERT_TRUE(WaitFinished(task));
    // More frames than the routine had left, so a completion that survived the destruction would
    // show up.
    Step(6);
    EXPECT_EQ(callbacks, 0);
}

TEST_F(WorkerDispatcher, ShutdownWithWorkInFlightTouchesNothingAfterTheEngine) {
    int callbacks = 0;
    // Two tasks cover both ways a handle can outlast or leave its run: this one is kept until its
    // worker has finished after the restart, the other is dropped while its worker is still held.
    auto keptTask = std::make_unique<AsyncTask<std::string>>(
        [gate = gate] {
            gate->Pass(false);
            return std::string(64, 'x');
        },
        [&](std::string) { ++callbacks; });
    // Owned jointly with the worker, since no task handle will be left to ask whether it has
    // finished.
    auto droppedDone = std::make_shared<std::atomic<bool>>(false);
    auto droppedTask = std::make_unique<AsyncTask<>>(
        [gate = gate, droppedDone] {
            gate->Pass(false);
            *droppedDone = true;
        },
        [&] { ++callbacks; });
    keptTask->Run();
    droppedTask->Run();
    Step();
    // Takes down the old engine and its dispatcher while both workers wait at the gate; no new
    // dispatcher is registered.
    RestartEngine();
    EXPECT_EQ(BaseAsyncTask::Dispatcher(), nullptr);

    droppedTask.reset();  // its worker is still held at the gate: the handle lets it go, without waiting
    gate->Open();
    ASSERT_TRUE(WaitFinished(*keptTask));
    ASSERT_TRUE(WaitFor([&] { return droppedDone->load(); }));
    keptTask.reset();
    Step(2);
    EXPECT_EQ(callbacks, 0);
}

}  // namespace
}  // namespace gamesframework::testing
