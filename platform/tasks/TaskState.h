#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/tasks/Outcome.h"
#include "platform/tasks/TaskErrors.h"
#include "platform/util/EngineLog.h"

namespace platform::detail {

// What a task's frame shares with every Task handle to it. When the last of them lets go of a
// failed task whose error nobody observed, the error is logged once.
template <class T>
class TaskState : public Outcome<T> {
public:
    TaskState() = default;
    ~TaskState() {
        if (this->IsFailed() && !this->Observed()) ReportUnhandledTaskError(this->Error());
    }

    void OnCompleted(std::function<void()> callback) {
        if (!callback) {
            EngineLog::Error("Task.OnCompleted: the callback is empty; ignored");
            return;
        }
        callbacks_.Add(std::move(callback), this->IsDone(), &Run);
    }

    // Runs the completion callbacks, then posts the waiting tasks. Called once the outcome is set.
    void Finish() noexcept {
        callbacks_.RunAll(&Run);
        this->ResumeWaiters();
    }

private:
    static void Run(const std::function<void()>& callback) { CallGuarded("Error in task completion callback", callback); }

    CompletionCallbacks<std::function<void()>> callbacks_;
};

}  // namespace platform::detail
