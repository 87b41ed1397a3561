/*
 * Turns C++20 coroutines into routines stepped by frames. A call yields a Routine that owns a
 * suspended frame; a scheduler takes the frame over with Release, gives its promise a slot and
 * resumes it step by step. Each co_await passes through an await_transform overload, whose awaiter
 * records a RoutineWait in that slot or, for a child Routine, runs the child in the same slot and
 * returns to the parent when it ends. The slot must be set before the first wait, as the awaiters
 * reach the scheduler through it.
 */
#pragma once

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

#include "platform/core/Coroutine.h"
#include "platform/core/Waits.h"

namespace platform {

class RoutineScheduler;

// In a used slot, None means the routine has not taken its first step or is running right now.
enum class WaitKind : uint8_t { None, NextFrame, Seconds, SecondsRealtime, EndOfFrame, Poll };

struct RoutineWait {
    WaitKind kind = WaitKind::None;
    double amount = 0.0;            // seconds for the timed waits
    bool (*poll)(void*) = nullptr;  // for Poll: true when the routine may go on
    void* context = nullptr;
};

// Any awaitable operation a routine can wait for by polling (tasks, asynchronous operations).
template <class T>
concept PollableOperation = requires(T& operation) {
    { operation.IsDone() } -> std::convertible_to<bool>;
    operation.Result();
};

struct RoutineSlot;

// A routine: a C++20 coroutine owned by a component and stepped by the frame loop.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            // The frame held so far has no other owner, so it must be destroyed before the handle
            // is overwritten.
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine frame to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;

    template <class Context>
    struct WaitAwaiter;
    struct ChildAwaiter;
    // Keeps the finished frame suspended, so the parent can still read its error and the owner can
    // still destroy it.
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle handle) noexcept;
        void await_resume() noexcept {}
    };

public:
    struct promise_type {
        RoutineSlot* slot = nullptr;
        // Set only for an awaited child; empty in a root, which is how the final step tells them
        // apart.
        std::coroutine_handle<> parent;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        // The body starts only on the first resume, which leaves time to set the slot.
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        auto await_transform(NextFrame) { return Wait({WaitKind::NextFrame}); }
        auto await_transform(WaitForEndOfFrame) { return Wait({WaitKind::EndOfFrame}); }
        auto await_transform(WaitForSeconds wait) { return Wait({WaitKind::Seconds, wait.seconds}); }
        auto await_transform(WaitForSecondsRealtime wait) { return Wait({WaitKind::SecondsRealtime, wait.seconds}); }
        template <class Predicate>
        auto await_transform(WaitUntil<Predicate> wait);
        template <class Predicate>
        auto await_transform(WaitWhile<Predicate> wait);
        template <PollableOperation Operation>
        auto await_transform(Operation operation);
        auto await_transform(Coroutine started);
        ChildAwaiter await_transform(Routine child);

    private:
        struct SimpleWait {
            RoutineWait wait;
            bool await_ready() const noexcept { return false; }
            void await_suspend(Handle handle) const;
            void await_resume() const noexcept {}
        };
        SimpleWait Wait(RoutineWait wait) { return SimpleWait{wait}; }
    };

private:
    // A wait decided by polling a value that lives in the awaiter, inside the coroutine frame.
    template <class Context>
    struct WaitAwaiter {
        Context context;
        // Suspends even when the condition already holds, so it is first checked in a later frame.
        bool await_ready() { return false; }
        // The awaiter stays in the coroutine frame until the wait ends, so its address can serve
        // as the poll context.
        void await_suspend(Handle handle) { SuspendOnPoll(handle, &WaitAwaiter::Poll, this); }
        decltype(auto) await_resume() { return context.Resume(); }
        static bool Poll(void* self) { return static_cast<WaitAwaiter*>(self)->context.Ready(); }
    };

    static void SuspendOnPoll(Handle handle, bool (*poll)(void*), void* context);
    static bool IsRunning(Handle handle, Coroutine coroutine);
};

struct Routine::ChildAwaiter {
    // Owned here, inside the parent's frame, so destroying the parent destroys the whole chain of
    // children.
    Routine child;
    // An emptied Routine has nothing to run, and the parent goes straight on.
    bool await_ready() const noexcept { return !child.handle_; }
    std::coroutine_handle<> await_suspend(Handle parent);
    void await_resume();
};

template <class Predicate>
auto Routine::promise_type::await_transform(WaitUntil<Predicate> wait) {
    struct Until {
        Predicate predicate;
        bool Ready() { return static_cast<bool>(predicate()); }
        void Resume() {}
    };
    return WaitAwaiter<Until>{Until{std::move(wait.predicate)}};
}

template <class Predicate>
auto Routine::promise_type::await_transform(WaitWhile<Predicate> wait) {
    struct While {
        Predicate predicate;
        bool Ready() { return !static_cast<bool>(predicate()); }
        void Resume() {}
    };
    return WaitAwaiter<While>{While{std::move(wait.predicate)}};
}

template <PollableOperation Operation>
auto Routine::promise_type::await_transform(Operation operation) {
    struct Pending {
        Operation operation;
        bool Ready() { return operation.IsDone(); }
        decltype(auto) Resume() { return operation.Result(); }
    };
    return WaitAwaiter<Pending>{Pending{std::move(operation)}};
}

// Waits for a coroutine started on its own: it counts as over once finished or stopped, and its
// error does not reach the waiter.
inline auto Routine::promise_type::await_transform(Coroutine started) {
    struct Running {
        Coroutine coroutine;
        // The waiting routine's own handle, which leads through its slot to the scheduler to ask.
        Handle self;
        bool Ready() { return !IsRunning(self, coroutine); }
        void Resume() {}
    };
    return WaitAwaiter<Running>{Running{started, Handle::from_promise(*this)}};
}

}  // namespace platform
