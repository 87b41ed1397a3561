#pragma once

#include <concepts>
#include <coroutine>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/core/Waits.h"
#include "platform/tasks/AsyncOperation.h"
#include "platform/tasks/TaskFrame.h"
#include "platform/tasks/TaskOwner.h"
#include "platform/tasks/TaskState.h"
#include "platform/tasks/TaskWaits.h"

namespace platform {

namespace detail {
template <class T>
class TaskPromise;
template <class T>
class TaskPromiseBase;
struct TaskAccess;
}  // namespace detail

// An eager coroutine: its body runs at once up to its first suspension, and every later resumption
// happens inside TaskScheduler::RunUpdateStep. Copies share one state. An error thrown in the body
// reaches whoever awaits the task or reads Result; if nobody does, it is logged once as
// "Unhandled error in task: <what>" when the last handle goes away. Main thread only.
//
// Inside a task, co_await accepts Task<U>, AsyncOperation<U>, NextFrame, WaitForSeconds,
// WaitForSecondsRealtime, WaitUntil and WaitWhile.
template <class T = void>
class Task {
public:
    using promise_type = detail::TaskPromise<T>;
    using ResultType = std::conditional_t<std::is_void_v<T>, void, const detail::Stored<T>&>;

    bool IsDone() const { return state_->IsDone(); }
    bool IsFailed() const { return state_->IsFailed(); }

    // The value, or the error rethrown. Throws std::logic_error while the task is running.
    ResultType Result() const {
        constexpr const char* running = "Task.Result: the task is still running";
        if constexpr (std::is_void_v<T>) {
            state_->Observe(running);
        } else {
            return state_->Observe(running);
        }
    }

    // Runs when the task is done, or at once when it already is.
    void OnCompleted(std::function<void()> callback) const { state_->OnCompleted(std::move(callback)); }

private:
    friend class detail::TaskPromiseBase<T>;
    friend struct detail::TaskAccess;

    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : state_(std::move(state)) {}

    std::shared_ptr<detail::TaskState<T>> state_;
};

namespace detail {

struct TaskAccess {
    template <class T>
    static std::shared_ptr<Outcome<T>> OutcomeOf(const Task<T>& task) {
        return task.state_;
    }
};

template <class T>
class TaskPromiseBase : public TaskFrame {
public:
    TaskPromiseBase() = default;
    // A member coroutine of a TaskOwner belongs to its object.
    // (A lambda's closure is still incomplete inside its own body, hence the size test first.)
    template <class Self, class... Args>
    requires(requires { sizeof(std::remove_cvref_t<Self>); } &&
             std::derived_from<std::remove_cvref_t<Self>, TaskOwner>) explicit TaskPromiseBase(Self& self, Args&...) {
        BelongTo(const_cast<std::remove_cvref_t<Self>&>(self));
    }

    Task<T> get_return_object() { return Task<T>(state_); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept {
        state_->Finish();
        return {};
    }
    void unhandled_exception() noexcept { state_->SetError(std::current_exception()); }

    template <class U>
    OutcomeAwaiter<U> await_transform(const Task<U>& task) {
        return OutcomeAwaiter<U>(TaskAccess::OutcomeOf(task));
    }
    template <class U>
    OutcomeAwaiter<U> await_transform(const AsyncOperation<U>& operation) {
        return OutcomeAwaiter<U>(AsyncOperationAccess::OutcomeOf(operation));
    }
    NextStepAwaiter await_transform(NextFrame) { return {}; }
    DelayAwaiter await_transform(WaitForSeconds wait) { return DelayAwaiter(wait.seconds, TaskClock::Scaled); }
    DelayAwaiter await_transform(WaitForSecondsRealtime wait) { return DelayAwaiter(wait.seconds, TaskClock::Realtime); }
    template <class Predicate>
    ConditionAwaiter<Predicate, true> await_transform(WaitUntil<Predicate> wait) {
        return ConditionAwaiter<Predicate, true>(std::move(wait.predicate));
    }
    template <class Predicate>
    ConditionAwaiter<Predicate, false> await_transform(WaitWhile<Predicate> wait) {
        return ConditionAwaiter<Predicate, false>(std::move(wait.predicate));
    }
    // The end-of-frame step belongs to routines; a task cannot wait for it.
    void await_transform(WaitForEndOfFrame) = delete;

protected:
    std::shared_ptr<TaskState<T>> state_ = std::make_shared<TaskState<T>>();
};

template <class T>
class TaskPromise : public TaskPromiseBase<T> {
public:
    using TaskPromiseBase<T>::TaskPromiseBase;
    void return_value(T value) { this->state_->SetValue(std::move(value)); }
};

template <>
class TaskPromise<void> : public TaskPromiseBase<void> {
public:
    using TaskPromiseBase<void>::TaskPromiseBase;
    void return_void() { this->state_->SetValue({}); }
};

}  // namespace detail

// A task that completes with the operation: its value, or its error.
template <class T>
Task<T> ToTask(AsyncOperation<T> operation) {
    co_return co_await operation;
}

}  // namespace platform
