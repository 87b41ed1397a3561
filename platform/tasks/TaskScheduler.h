#pragma once

#include <atomic>
#include <coroutine>
#include <functional>
#include <mutex>
#include <vector>

namespace platform {

namespace detail {
class TaskFrame;
}

enum class TaskClock { Scaled, Realtime };

// The main loop's queue of task continuations. The engine calls RunUpdateStep once per frame; every
// task continuation runs inside it, on the main thread. One scheduler is live at a time: constructing
// a second one throws std::logic_error. Destroying it destroys every task frame still suspended.
// Everything but PostFromAnyThread is for the main thread only.
class TaskScheduler {
public:
    TaskScheduler();
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    // The live scheduler, or null.
    static TaskScheduler* Current();

    // Resumes everything posted since the last step, every wait that is due, and whatever those post
    // in turn until the queue is empty. time: scaled game seconds; realTime: real seconds since start-up.
    void RunUpdateStep(double time, double realTime);

    // The clock timed waits measure from. RunUpdateStep sets it; the engine may also set it at the
    // start of a frame so that waits begun before this frame's update step count from this frame.
    double Time() const { return time_; }
    double RealTime() const { return realTime_; }
    void SetClock(double time, double realTime);

    void Post(std::coroutine_handle<> continuation);
    void Post(std::function<void()> action);
    // Safe from any thread; the action runs on the main thread at the next update step.
    void PostFromAnyThread(std::function<void()> action);

    // Wait primitives. Each resumes the handle in a later update step, never in the current one.
    void ResumeNextStep(std::coroutine_handle<> continuation);
    void ResumeAfter(std::coroutine_handle<> continuation, double seconds, TaskClock clock);
    // ready(context) is evaluated at each update step; the handle resumes at the first one where it
    // returns true. ready must not throw.
    void ResumeWhen(std::coroutine_handle<> continuation, bool (*ready)(void*) noexcept, void* context);

private:
    friend class detail::TaskFrame;

    struct Work {
        std::coroutine_handle<> continuation;
        std::function<void()> action;
    };
    struct Timer {
        double due;
        std::coroutine_handle<> continuation;
    };
    struct Condition {
        bool (*ready)(void*) noexcept;
        void* context;
        std::coroutine_handle<> continuation;
    };

    void Track(detail::TaskFrame& frame);
    void Untrack(detail::TaskFrame& frame);
    void Forget(std::coroutine_handle<> frame);
    void TakeInbox();
    void TakeDueTimers(std::vector<Timer>& timers, double now);
    void TakeReadyConditions();
    void Drain();

    static std::atomic<TaskScheduler*> current_;

    double time_ = 0.0;
    double realTime_ = 0.0;
    bool running_ = false;
    std::vector<Work> queue_;
    std::vector<std::coroutine_handle<>> nextStep_;
    std::vector<Timer> timers_;
    std::vector<Timer> realTimers_;
    std::vector<Condition> conditions_;
    detail::TaskFrame* frames_ = nullptr;  // every suspended-at-least-once task frame still alive

    std::mutex inboxMutex_;
    std::vector<std::function<void()>> inbox_;
};

}  // namespace platform
