#include "platform/tasks/TaskFrame.h"

#include <stdexcept>

#include "platform/tasks/TaskScheduler.h"

namespace platform::detail {

TaskFrame::~TaskFrame() {
    if (owner_) owner_->Untrack(*this);
}

TaskScheduler& TaskFrame::Suspending(std::coroutine_handle<> self) {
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
