/*
 * Waits for worker threads in coroutines on the main loop, so completion callbacks run there and
 * not on the worker. WaitForCompletion and ExecuteAsync each start one coroutine. Tasks reach this
 * object through the static pointer in BaseAsyncTask, which Awake sets and OnDestroy clears.
 */
#include "gamesframework/tasks/MainThreadDispatcher.h"

#include <utility>

#include "gamesframework/tasks/BaseAsyncTask.h"
#include "gamesframework/tasks/WorkerThread.h"
#include "platform/util/EngineLog.h"

namespace gamesframework {

namespace {

// Both arguments are taken by value, because the coroutine must keep them alive between frames. A
// stop request ends the loop too, so the body may still be running when onComplete is called.
platform::Routine WaitForThread(std::shared_ptr<WorkerThread> thread, std::function<void()> onComplete) {
    do {
        co_await platform::NextFrame();
    } while (thread->IsAlive());
    if (onComplete) onComplete();
}

platform::Routine Execute(std::function<platform::Routine()> execute, std::function<void()> onComplete) {
    if (execute) {
        co_await execute();
    } else {
        co_await platform::NextFrame();
    }
    if (onComplete) onComplete();
}

}  // namespace

void MainThreadDispatcher::Awake() {
    MonoSingleton::Awake();
    BaseAsyncTask::SetDispatcher(this);
}

void MainThreadDispatcher::OnDestroy() {
    MonoSingleton::OnDestroy();
    // A later dispatcher may already have taken this one's place; clearing without the test would
    // cut tasks off from it.
    if (BaseAsyncTask::Dispatcher() == this) BaseAsyncTask::SetDispatcher(nullptr);
}

void MainThreadDispatcher::WaitForCompletion(std::shared_ptr<WorkerThread> currentThread, std::function<void()> onComplete) {
    if (!currentThread) {
        platform::EngineLog::Error(Tag() + "WaitForCompletion needs a thread; nothing to wait for");
        return;
    }
    StartCoroutine(WaitForThread(std::move(currentThread), std::move(onComplete)));
}

void MainThreadDispatcher::ExecuteAsync(std::function<platform::Routine()> execute, std::function<void()> onComplete) {
    StartCoroutine(Execute(std::move(execute), std::move(onComplete)));
}

}  // namespace gamesframework
