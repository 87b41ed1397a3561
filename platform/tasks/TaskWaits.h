#pragma once

#include <cmath>
#include <coroutine>
#include <exception>
#include <functional>
#include <stdexcept>
#include <utility>

#include "platform/tasks/TaskScheduler.h"

namespace platform::detail {

// The awaiters behind the waits of Waits.h inside a task. Each always suspends and resumes in a
// later update step. await_suspend asks the task's promise for the scheduler, which throws into the
// task when none is live.

struct NextStepAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> handle) {
        handle.promise().Suspending(handle).ResumeNextStep(handle);
    }
    void await_resume() const noexcept {}
};

class DelayAwaiter {
public:
    DelayAwaiter(float seconds, TaskClock clock) : seconds_(seconds), clock_(clock) {
        if (std::isnan(seconds)) throw std::invalid_argument("WaitForSeconds: the duration is not a number");
    }

    bool await_ready() const noexcept { return false; }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> handle) {
        handle.promise().Suspending(handle).ResumeAfter(handle, seconds_, clock_);
    }
    void await_resume() const noexcept {}

private:
    double seconds_;
    TaskClock clock_;
};

// WaitUntil (resumeWhen = true) or WaitWhile (resumeWhen = false). A predicate that throws resumes
// the task, and the error comes out of its co_await.
template <class Predicate, bool resumeWhen>
class ConditionAwaiter {
public:
    explicit ConditionAwaiter(Predicate predicate) : predicate_(std::move(predicate)) {}

    bool await_ready() const noexcept { return false; }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> handle) {
        handle.promise().Suspending(handle).ResumeWhen(handle, &Ready, this);
    }
    void await_resume() const {
        if (error_) std::rethrow_exception(error_);
    }

private:
    static bool Ready(void* context) noexcept {
        auto& self = *static_cast<ConditionAwaiter*>(context);
        try {
            return static_cast<bool>(std::invoke(self.predicate_)) == resumeWhen;
        } catch (...) {
            self.error_ = std::current_exception();
            return true;
        }
    }

    Predicate predicate_;
    std::exception_ptr error_;
};

}  // namespace platform::detail
