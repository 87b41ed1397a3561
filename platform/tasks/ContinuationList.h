#pragma once

#include <coroutine>

namespace platform {

class TaskScheduler;

namespace detail {

class ContinuationList;

// A task suspended until some result is ready. It lives in the waiting task's frame, so waiting
// allocates nothing, and it leaves its list by itself if that frame is destroyed first.
class Continuation {
public:
    Continuation() = default;
    ~Continuation();
    Continuation(const Continuation&) = delete;
    Continuation& operator=(const Continuation&) = delete;

private:
    friend class ContinuationList;

    std::coroutine_handle<> handle_;
    TaskScheduler* scheduler_ = nullptr;
    ContinuationList* list_ = nullptr;
    Continuation* previous_ = nullptr;
    Continuation* next_ = nullptr;
};

// The tasks waiting for one result, in the order they started waiting.
class ContinuationList {
public:
    ContinuationList() = default;
    ~ContinuationList();
    ContinuationList(const ContinuationList&) = delete;
    ContinuationList& operator=(const ContinuationList&) = delete;

    void Add(Continuation& continuation, std::coroutine_handle<> handle, TaskScheduler& scheduler);
    // Posts every waiting task to its scheduler, in order, and empties the list.
    void PostAll();

private:
    friend class Continuation;

    void Remove(Continuation& continuation);

    Continuation* first_ = nullptr;
    Continuation* last_ = nullptr;
};

}  // namespace detail
}  // namespace platform
