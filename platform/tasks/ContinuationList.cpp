/*
 * Links suspended tasks through nodes that the list does not own, and hands them to their
 * schedulers in order. Add appends, PostAll takes from the front, and a node or list destroyed
 * early undoes its links.
 */
#include "platform/tasks/ContinuationList.h"

#include "platform/tasks/TaskScheduler.h"

namespace platform::detail {

Continuation::~Continuation() {
    if (list_) list_->Remove(*this);
}

// Tasks still waiting are not posted; unlinking them keeps their destructors from reaching into a
// list that is gone.
ContinuationList::~ContinuationList() {
    while (first_) Remove(*first_);
}

void ContinuationList::Add(Continuation& continuation, std::coroutine_handle<> handle, TaskScheduler& scheduler) {
    if (continuation.list_) continuation.list_->Remove(continuation);
    continuation.handle_ = handle;
    continuation.scheduler_ = &scheduler;
    continuation.list_ = this;
    continuation.previous_ = last_;
    continuation.next_ = nullptr;
    if (last_) {
        last_->next_ = &continuation;
    } else {
        first_ = &continuation;
    }
    last_ = &continuation;
}

// The node must be in this list: one with null links from elsewhere would clear first_ and last_.
void ContinuationList::Remove(Continuation& continuation) {
    if (continuation.previous_) {
        continuation.previous_->next_ = continuation.next_;
    } else {
        first_ = continuation.next_;
    }
    if (continuation.next_) {
        continuation.next_->previous_ = continuation.previous_;
    } else {
        last_ = continuation.previous_;
    }
    continuation.list_ = nullptr;
    continuation.previous_ = continuation.next_ = nullptr;
}

void ContinuationList::PostAll() {
    while (first_) {
        Continuation& continuation = *first_;
        // Unlinked before it is posted, so first_ moves on and the node's destructor finds no list
        // to leave.
        Remove(continuation);
        continuation.scheduler_->Post(continuation.handle_);
    }
}

}  // namespace platform::detail
