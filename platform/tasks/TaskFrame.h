#pragma once

#include <coroutine>

namespace platform {

class TaskOwner;
class TaskScheduler;

namespace detail {

// The part of every task promise that ties its frame to the scheduler it suspends on, so that the
// scheduler can destroy frames still suspended when it goes away. A frame that never suspends never
// touches a scheduler.
class TaskFrame {
public:
    TaskFrame() = default;
    ~TaskFrame();
    TaskFrame(const TaskFrame&) = delete;
    TaskFrame& operator=(const TaskFrame&) = delete;

    // The scheduler that will resume this frame; called right before it suspends. Throws
    // std::logic_error when no scheduler is live, which the task sees as an error of its co_await.
    TaskScheduler& Suspending(std::coroutine_handle<> self);
    // Ties the frame to the object whose member coroutine it is; the object destroys it if it outlives it.
    void BelongTo(TaskOwner& taskOwner);
    void LeaveOwner();

private:
    friend class platform::TaskScheduler;
    friend class platform::TaskOwner;

    std::coroutine_handle<> self_;
    TaskScheduler* owner_ = nullptr;
    TaskFrame* previous_ = nullptr;
    TaskFrame* next_ = nullptr;
    TaskOwner* taskOwner_ = nullptr;
    TaskFrame* previousOwned_ = nullptr;
    TaskFrame* nextOwned_ = nullptr;
};

}  // namespace detail
}  // namespace platform
