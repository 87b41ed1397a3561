#pragma once

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/tasks/Outcome.h"
#include "platform/tasks/TaskErrors.h"
#include "platform/util/EngineLog.h"

namespace platform {

namespace detail {
struct AsyncOperationAccess;
}

// The engine-side handle of a long operation (a scene load, a content load). Copies share one state.
// Completion callbacks run synchronously at completion, in registration order; tasks awaiting the
// operation resume after them, at the next update step. Main thread only.
template <class T = void>
class AsyncOperation {
public:
    using Callback = std::function<void(const AsyncOperation&)>;
    using Value = detail::Stored<T>;
    using ResultType = std::conditional_t<std::is_void_v<T>, void, const detail::Stored<T>&>;

    // A pending operation.
    AsyncOperation() : state_(std::make_shared<State>()) {}

    static AsyncOperation Completed(Value value) requires(!std::is_void_v<T>) {
        AsyncOperation operation;
        operation.Succeed(std::move(value));
        return operation;
    }
    static AsyncOperation Completed() requires std::is_void_v<T> {
        AsyncOperation operation;
        operation.Succeed();
        return operation;
    }
    static AsyncOperation Failed(std::exception_ptr error) {
        AsyncOperation operation;
        operation.Fail(std::move(error));
        return operation;
    }

    bool IsDone() const { return state_->IsDone(); }
    // 0..1 while pending, 1 once done.
    float Progress() const { return state_->IsDone() ? 1.0f : state_->progress; }
    // Clamped to 0..1; ignored once done.
    void SetProgress(float progress) {
        if (std::isnan(progress)) {
            EngineLog::Error("AsyncOperation.SetProgress: the progress is not a number; ignored");
            return;
        }
        state_->progress = std::clamp(progress, 0.0f, 1.0f);
    }

    void Succeed(Value value) requires(!std::is_void_v<T>) {
        if (!state_->SetValue(std::move(value))) return LogCompletedTwice();
        Complete();
    }
    void Succeed() requires std::is_void_v<T> {
        if (!state_->SetValue({})) return LogCompletedTwice();
        Complete();
    }
    void Fail(std::exception_ptr error) {
        if (!error) {
            EngineLog::Error("AsyncOperation.Fail: the error is empty; the operation is unchanged");
            return;
        }
        if (!state_->SetError(std::move(error))) return LogCompletedTwice();
        Complete();
    }

    // The value, or the error rethrown. Throws std::logic_error while pending.
    ResultType Result() const {
        constexpr const char* pending = "AsyncOperation.Result: the operation is still pending";
        if constexpr (std::is_void_v<T>) {
            state_->Observe(pending);
        } else {
            return state_->Observe(pending);
        }
    }
    // Null while pending or after success.
    std::exception_ptr Error() const { return state_->Error(); }

    // Runs at completion, or at once when already done.
    void OnCompleted(Callback callback) {
        if (!callback) {
            EngineLog::Error("AsyncOperation.OnCompleted: the callback is empty; ignored");
            return;
        }
        state_->callbacks.Add(std::move(callback), state_->IsDone(), [this](const Callback& call) { Call(call, *this); });
    }

private:
    friend struct detail::AsyncOperationAccess;

    struct State : detail::Outcome<T> {
        float progress = 0.0f;
        detail::CompletionCallbacks<Callback> callbacks;
    };

    static void Call(const Callback& callback, const AsyncOperation& operation) {
        detail::CallGuarded("Error in AsyncOperation completion callback", [&] { callback(operation); });
    }
    static void LogCompletedTwice() {
        EngineLog::Error("AsyncOperation: the operation is already complete; the second completion is ignored");
    }

    void Complete() {
        // A copy, so that a callback reassigning the handle it was given cannot pull the state away.
        const AsyncOperation self = *this;
        state_->callbacks.RunAll([&self](const Callback& callback) { Call(callback, self); });
        state_->ResumeWaiters();
    }

    std::shared_ptr<State> state_;
};

namespace detail {

struct AsyncOperationAccess {
    template <class T>
    static std::shared_ptr<Outcome<T>> OutcomeOf(const AsyncOperation<T>& operation) {
        return operation.state_;
    }
};

}  // namespace detail
}  // namespace platform
