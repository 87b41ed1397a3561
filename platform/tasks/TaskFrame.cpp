/*
 * Keeps a task's frame in up to two intrusive lists, its scheduler's and its owner object's, so
 * that either can destroy it while it is suspended. A frame joins the scheduler's list at its
 * first suspension and leaves both when its promise is destroyed.
 */
#include "platform/tasks/TaskFrame.h"

#include <stdexcept>

#include "platform/tasks/TaskOwner.h"
#include "platform/tasks/TaskScheduler.h"

namespace platform {

TaskOwner::~TaskOwner() {
    while (frames_) {
        detail::TaskFrame* frame = frames_;
        if (frame->self_) {
            frame->self_.destroy();  // a suspended frame; it unlinks itself
        } else {
            frame->LeaveOwner();  // has never suspended: it is running its first part and ends on its own
        }
    }
}

}  // namespace platform

namespace platform::detail {

TaskFrame::~TaskFrame() {
    if (owner_) owner_->Untrack(*this);
    LeaveOwner();
}

void TaskFrame::LeaveOwner() {
    if (!taskOwner_) return;
    if (previousOwned_) {
        previousOwned_->nextOwned_ = nextOwned_;
    } else {
        taskOwner_->frames_ = nextOwned_;
    }
    if (nextOwned_) nextOwned_->previousOwned_ = previousOwned_;
    taskOwner_ = nullptr;
    previousOwned_ = nextOwned_ = nullptr;
}

// A new frame goes to the head, where a null previousOwned_ tells LeaveOwner to move frames_
// itself.
void TaskFrame::BelongTo(TaskOwner& taskOwner) {
    taskOwner_ = &taskOwner;
    nextOwned_ = taskOwner.frames_;
    if (nextOwned_) nextOwned_->previousOwned_ = this;
    taskOwner.frames_ = this;
}

TaskScheduler& TaskFrame::Suspending(std::coroutine_handle<> self) {
    // Only the first suspension registers the frame; the throw comes before any link is made, so
    // the frame stays untracked.
    if (!owner_) {
        TaskScheduler* scheduler = TaskScheduler::Current();
        if (!scheduler) {
            throw std::logic_error("Task: cannot wait without a live TaskScheduler to resume the task");
        }
        self_ = self;
        scheduler->Track(*this);
    }
    return *owner_;
}

}  // namespace platform::detail
