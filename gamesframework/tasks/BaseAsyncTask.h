#pragma once

#include <functional>
#include <memory>

#include "gamesframework/tasks/IDispatcher.h"
#include "gamesframework/tasks/WorkerThread.h"

namespace gamesframework {

// Runs one function on a worker thread and calls back on the main loop through the dispatcher.
// Run and Stop are for the main loop. A run owns what its worker and its callback need, so a task
// may be destroyed while its runs are still in flight.
class BaseAsyncTask {
public:
    BaseAsyncTask() = default;
    virtual ~BaseAsyncTask() = default;
    BaseAsyncTask(const BaseAsyncTask&) = delete;
    BaseAsyncTask& operator=(const BaseAsyncTask&) = delete;

    // The dispatcher every task reports through; MainThreadDispatcher sets itself when it is created.
    static IDispatcher* Dispatcher() { return dispatcher_; }
    static void SetDispatcher(IDispatcher* dispatcher) { dispatcher_ = dispatcher; }

    // Starts the work on a new thread and returns at once; the callback runs on a later frame.
    virtual void Run() = 0;
    // Asks the latest run's worker to stop; the callback then runs with the default result.
    virtual void Stop();

    // The worker of the latest Run, or null before the first.
    const std::shared_ptr<WorkerThread>& CurrentThread() const { return _currentThread; }

protected:
    // Starts body on a new worker and hands finish to the dispatcher, which runs it after the worker
    // has ended; finish learns whether the run was stopped. Logs and starts nothing without a dispatcher.
    void Start(std::function<void()> body, std::function<void(bool stopped)> finish);

private:
    static inline IDispatcher* dispatcher_ = nullptr;

    std::shared_ptr<WorkerThread> _currentThread;
};

}  // namespace gamesframework
