#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "gamesframework/tasks/BaseAsyncTask.h"
#include "gamesframework/tasks/MainThreadDispatcher.h"
#include "gamesframework/tasks/WorkerThread.h"
#include "support/EngineTest.h"

namespace gamesframework::testing {

// Holds worker functions until the test opens it (or the run is stopped, for cooperative ones).
// Shared by value, so a worker that outlives its test still finds it.
struct Gate {
    std::atomic<bool> open{false};

    void Open() { open.store(true); }
    // Waits for the gate; a cooperative worker also gives up when its run is stopped.
    void Pass(bool cooperative) const {
        while (!open.load() && !(cooperative && WorkerThread::StopRequestedOnThisThread())) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
};

// A fresh engine with a dispatcher on a root object.
class WorkerTest : public platform::testing::EngineTest {
protected:
    WorkerTest() : dispatcher(platform::GameObject::Create("Dispatcher").AddComponent<MainThreadDispatcher>()) {}
    // A failed test must not leave a worker waiting forever.
    ~WorkerTest() override { gate->Open(); }

    // Real waits on the worker, bounded so a broken worker fails the test instead of hanging it.
    template <class Predicate>
    static bool WaitFor(Predicate done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    static bool WaitFinished(const BaseAsyncTask& task) {
        return WaitFor([&] { return task.CurrentThread() && task.CurrentThread()->Finished(); });
    }

    std::shared_ptr<Gate> gate = std::make_shared<Gate>();
    MainThreadDispatcher& dispatcher;
};

}  // namespace gamesframework::testing
