#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/tasks/ContinuationList.h"
#include "platform/tasks/TaskScheduler.h"

namespace platform::detail {

template <class T>
using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

// The result of a task or an operation: pending, then a value or an error, plus the tasks waiting
// for it. Main thread only.
template <class T>
class Outcome {
public:
    static_assert(!std::is_reference_v<T>, "a task or operation result cannot be a reference");

    Outcome() = default;
    Outcome(const Outcome&) = delete;
    Outcome& operator=(const Outcome&) = delete;

    bool IsDone() const { return done_; }
    bool IsFailed() const { return error_ != nullptr; }
    bool Observed() const { return observed_; }
    std::exception_ptr Error() const { return error_; }

    // Both return false, changing nothing, when the outcome is already set.
    bool SetValue(Stored<T> value) {
        if (done_) return false;
        value_.emplace(std::move(value));
        done_ = true;
        return true;
    }
    bool SetError(std::exception_ptr error) {
        if (done_) return false;
        error_ = std::move(error);
        done_ = true;
        return true;
    }

    // The value, or the error rethrown; counts as observing the error. Throws std::logic_error
    // with pendingMessage while pending.
    const Stored<T>& Observe(const char* pendingMessage) {
        if (!done_) throw std::logic_error(pendingMessage);
        observed_ = true;
        if (error_) std::rethrow_exception(error_);
        return *value_;
    }

    void AddWaiter(Continuation& continuation, std::coroutine_handle<> handle, TaskScheduler& scheduler) {
        waiters_.Add(continuation, handle, scheduler);
    }
    void ResumeWaiters() { waiters_.PostAll(); }

private:
    std::optional<Stored<T>> value_;
    std::exception_ptr error_;
    bool done_ = false;
    bool observed_ = false;
    ContinuationList waiters_;
};

// co_await of an outcome from a task: goes on at once when it is done, else resumes through the
// scheduler once it completes. Yields the value or rethrows the error.
template <class T>
class OutcomeAwaiter {
public:
    explicit OutcomeAwaiter(std::shared_ptr<Outcome<T>> outcome) : outcome_(std::move(outcome)) {}

    bool await_ready() const noexcept { return outcome_->IsDone(); }

    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> handle) {
        TaskScheduler& scheduler = handle.promise().Suspending(handle);
        outcome_->AddWaiter(continuation_, handle, scheduler);
    }

    T await_resume() {
        constexpr const char* notReady = "co_await: resumed before the result was ready";
        if constexpr (std::is_void_v<T>) {
            outcome_->Observe(notReady);
        } else {
            return outcome_->Observe(notReady);
        }
    }

private:
    std::shared_ptr<Outcome<T>> outcome_;
    Continuation continuation_;
};

// Completion callbacks: kept until the outcome is set and then run once, in registration order;
// one added after completion runs at once.
template <class Callback>
class CompletionCallbacks {
public:
    template <class Invoke>
    void Add(Callback callback, bool done, const Invoke& invoke) {
        if (done) {
            invoke(callback);
        } else {
            callbacks_.push_back(std::move(callback));
        }
    }
    // A callback may add more while these run; those run at once, since the outcome is set.
    template <class Invoke>
    void RunAll(const Invoke& invoke) {
        std::vector<Callback> callbacks = std::move(callbacks_);
        callbacks_.clear();
        for (const Callback& callback : callbacks) invoke(callback);
    }

private:
    std::vector<Callback> callbacks_;
};

}  // namespace platform::detail
