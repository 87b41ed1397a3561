#pragma once

#include <functional>
#include <memory>

#include "gamesframework/tasks/IDispatcher.h"
#include "platform/core/MonoSingleton.h"
#include "platform/core/Routine.h"

namespace gamesframework {

// Watches worker threads once per frame and calls back on the main loop. Its waits are routines on
// itself: destroying or disabling its object ends them, and their callbacks never run.
// When created it registers itself as the singleton instance and as BaseAsyncTask's dispatcher
// (a later one replaces an earlier one).
class MainThreadDispatcher : public platform::MonoSingleton<MainThreadDispatcher>, public IDispatcher {
public:
    void Awake() override;
    void OnDestroy() override;

    // Calls onComplete (when set) on the first frame test after currentThread has ended, never at once.
    void WaitForCompletion(std::shared_ptr<WorkerThread> currentThread, std::function<void()> onComplete) override;
    // Runs the routine execute returns to its end (no execute: one frame), then calls onComplete.
    void ExecuteAsync(std::function<platform::Routine()> execute, std::function<void()> onComplete);
};

}  // namespace gamesframework
