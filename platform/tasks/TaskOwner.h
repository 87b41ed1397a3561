#pragma once

namespace platform {

namespace detail {
class TaskFrame;
}

// Base of objects whose member coroutines must not outlive them: a task started by a member function
// of a TaskOwner belongs to that object, and when the object is destroyed every such task still
// suspended is destroyed with it, so it never resumes on a dead object. Its awaiters are not resumed.
// An owner must not be destroyed from inside one of its own running tasks.
class TaskOwner {
public:
    TaskOwner() = default;
    // A copy owns none of the original's tasks.
    TaskOwner(const TaskOwner&) {}
    TaskOwner& operator=(const TaskOwner&) { return *this; }
    ~TaskOwner();

private:
    friend class detail::TaskFrame;
    detail::TaskFrame* frames_ = nullptr;
};

}  // namespace platform
