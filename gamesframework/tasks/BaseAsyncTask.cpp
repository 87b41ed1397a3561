/*
 * Starts a worker thread for a task and leaves its completion to the dispatcher, which gets the
 * callback that logs an error and calls finish. Stopping is only a request, passed to finish as a
 * flag.
 */
#include "gamesframework/tasks/BaseAsyncTask.h"

#include <system_error>
#include <utility>

#include "platform/util/EngineLog.h"

namespace gamesframework {

void BaseAsyncTask::Stop() {
    if (!_currentThread) {
        platform::EngineLog::Warning("AsyncTask: Stop before Run; there is no worker to stop");
        return;
    }
    _currentThread->RequestStop();
}

void BaseAsyncTask::Start(std::function<void()> body, std::function<void(bool stopped)> finish) {
    IDispatcher* dispatcher = Dispatcher();
    // finish is not called on this path, nor when no thread can be started.
    if (!dispatcher) {
        platform::EngineLog::Error("AsyncTask: Run needs BaseAsyncTask::Dispatcher set; the task did not start");
        return;
    }
    std::shared_ptr<WorkerThread> thread;
    try {
        thread = std::make_shared<WorkerThread>(std::move(body));
    } catch (const std::system_error& error) {
        platform::EngineLog::Error(std::string("AsyncTask: no worker thread could be started: ") + error.what());
        return;
    }
    // A later run replaces this pointer, so Stop reaches only the newest worker. The callback
    // holds its own reference to the thread it reports on.
    _currentThread = thread;
    dispatcher->WaitForCompletion(thread, [thread, finish = std::move(finish)] {
        if (std::optional<std::string> error = thread->Error()) {
            platform::EngineLog::Error("AsyncTask: the worker function failed: " + *error);
        }
        // finish is also called after a failed worker function, so callers still learn that the
        // run has ended.
        finish(thread->StopRequested());
    });
}

}  // namespace gamesframework
