/*
 * Runs task continuations and posted actions one step at a time. Waits collect in lists of their
 * own; a step moves what is due into queue_, behind work already posted, and Drain then runs the
 * queue to its end. Frames that have suspended are linked through frames_, so that destroying the
 * scheduler destroys them, and destroying a frame early withdraws its waits. The inbox takes work
 * from other threads under its mutex.
 */
#include "platform/tasks/TaskScheduler.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "platform/tasks/TaskErrors.h"
#include "platform/tasks/TaskFrame.h"
#include "platform/util/EngineLog.h"

namespace platform {

std::atomic<TaskScheduler*> TaskScheduler::current_{nullptr};

TaskScheduler::TaskScheduler() {
    TaskScheduler* expected = nullptr;
    // The exchange succeeds only from null. A constructor that throws runs no destructor, so the
    // refused second scheduler leaves the live one in current_.
    if (!current_.compare_exchange_strong(expected, this)) {
        throw std::logic_error("TaskScheduler: another scheduler is already live; only one main loop runs tasks");
    }
}

TaskScheduler::~TaskScheduler() {
    // Cleared first: a task started while the frames are being destroyed then fails at its first
    // wait instead of joining the list being emptied.
    current_.store(nullptr);
    // Each frame's promise unlinks itself from frames_ as it is destroyed.
    while (frames_) frames_->self_.destroy();
}

TaskScheduler* TaskScheduler::Current() { return current_.load(); }

void TaskScheduler::SetClock(double time, double realTime) {
    if (std::isnan(time) || std::isnan(realTime)) {
        EngineLog::Error("TaskScheduler.SetClock: the time is not a number; the clock is unchanged");
        return;
    }
    time_ = time;
    realTime_ = realTime;
}

void TaskScheduler::RunUpdateStep(double time, double realTime) {
    // A nested step would clear queue_ while the outer Drain is still walking it by index.
    if (running_) {
        EngineLog::Error("TaskScheduler.RunUpdateStep: called from inside an update step; ignored");
        return;
    }
    if (std::isnan(time) || std::isnan(realTime)) {
        EngineLog::Error("TaskScheduler.RunUpdateStep: the time is not a number; the step is skipped");
        return;
    }
    time_ = time;
    realTime_ = realTime;
    running_ = true;
    // Everything due is gathered before Drain runs any continuation, so a wait begun during Drain
    // lands in a list already read and cannot resume before the next step.
    TakeInbox();
    for (std::coroutine_handle<> continuation : nextStep_) queue_.push_back({continuation, {}});
    nextStep_.clear();
    TakeDueTimers(timers_, time_);
    TakeDueTimers(realTimers_, realTime_);
    TakeReadyConditions();
    Drain();
    running_ = false;
}

void TaskScheduler::Post(std::coroutine_handle<> continuation) {
    if (!continuation) {
        EngineLog::Error("TaskScheduler.Post: the coroutine handle is null; ignored");
        return;
    }
    queue_.push_back({continuation, {}});
}

void TaskScheduler::Post(std::function<void()> action) {
    if (!action) {
        EngineLog::Error("TaskScheduler.Post: the action is empty; ignored");
        return;
    }
    queue_.push_back({{}, std::move(action)});
}

void TaskScheduler::PostFromAnyThread(std::function<void()> action) {
    if (!action) {
        EngineLog::Error("TaskScheduler.PostFromAnyThread: the action is empty; ignored");
        return;
    }
    std::lock_guard lock(inboxMutex_);
    inbox_.push_back(std::move(action));
}

void TaskScheduler::ResumeNextStep(std::coroutine_handle<> continuation) { nextStep_.push_back(continuation); }

// The due time counts from the clock as last set: 0.5 seconds asked for at 10.0 resumes in the
// first step whose time is at least 10.5.
void TaskScheduler::ResumeAfter(std::coroutine_handle<> continuation, double seconds, TaskClock clock) {
    if (clock == TaskClock::Scaled) {
        timers_.push_back({time_ + seconds, continuation});
    } else {
        realTimers_.push_back({realTime_ + seconds, continuation});
    }
}

void TaskScheduler::ResumeWhen(std::coroutine_handle<> continuation, bool (*ready)(void*) noexcept, void* context) {
    conditions_.push_back({ready, context, continuation});
}

void TaskScheduler::Track(detail::TaskFrame& frame) {
    frame.owner_ = this;
    frame.previous_ = nullptr;
    frame.next_ = frames_;
    if (frames_) frames_->previous_ = &frame;
    frames_ = &frame;
}

void TaskScheduler::Untrack(detail::TaskFrame& frame) {
    Forget(frame.self_);
    if (frame.previous_) {
        frame.previous_->next_ = frame.next_;
    } else {
        frames_ = frame.next_;
    }
    if (frame.next_) frame.next_->previous_ = frame.previous_;
    frame.owner_ = nullptr;
    frame.previous_ = frame.next_ = nullptr;
}

void TaskScheduler::Forget(std::coroutine_handle<> frame) {
    // A frame destroyed before its owner's end (TaskOwner) must not be resumed by a wait it left behind.
    std::erase(nextStep_, frame);
    std::erase_if(timers_, [&](const Timer& timer) { return timer.continuation == frame; });
    std::erase_if(realTimers_, [&](const Timer& timer) { return timer.continuation == frame; });
    std::erase_if(conditions_, [&](const Condition& condition) { return condition.continuation == frame; });
    // Queued entries are blanked, not erased, since Drain may be walking queue_ by index; it skips
    // an entry with neither handle nor action.
    for (Work& work : queue_) {
        if (work.continuation == frame) work.continuation = {};
    }
}

void TaskScheduler::TakeInbox() {
    // The lock covers only the move. The actions run later, in Drain, without it, so one of them
    // can call PostFromAnyThread without deadlock.
    std::lock_guard lock(inboxMutex_);
    for (std::function<void()>& action : inbox_) queue_.push_back({{}, std::move(action)});
    inbox_.clear();
}

// Compacts in place: at now = 2.0, due times 1.0, 3.0, 2.0 queue the first and third in the order
// they were added, not by due time, and 3.0 moves to slot 0.
void TaskScheduler::TakeDueTimers(std::vector<Timer>& timers, double now) {
    size_t kept = 0;
    for (const Timer& timer : timers) {
        if (timer.due <= now) {
            queue_.push_back({timer.continuation, {}});
        } else {
            timers[kept++] = timer;
        }
    }
    timers.resize(kept);
}

void TaskScheduler::TakeReadyConditions() {
    // A predicate may start tasks that add conditions; those are first checked at the next step.
    const size_t count = conditions_.size();
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        // Copied, because a predicate that starts a waiting task can grow conditions_ and move its
        // elements.
        const Condition condition = conditions_[i];
        if (condition.ready(condition.context)) {
            queue_.push_back({condition.continuation, {}});
        } else {
            conditions_[kept++] = condition;
        }
    }
    conditions_.erase(conditions_.begin() + static_cast<std::ptrdiff_t>(kept), conditions_.begin() + static_cast<std::ptrdiff_t>(count));
}

void TaskScheduler::Drain() {
    // Indexed, because running work may post more work and grow the queue.
    for (size_t i = 0; i < queue_.size(); ++i) {
        // Moved out, since work that posts more may reallocate queue_ and would otherwise destroy
        // the action being called.
        Work work = std::move(queue_[i]);
        detail::CallGuarded("Unhandled error in posted action", [&] {
            if (work.continuation) {
                work.continuation.resume();
            } else if (work.action) {
                work.action();
            }
        });
    }
    queue_.clear();
}

}  // namespace platform
