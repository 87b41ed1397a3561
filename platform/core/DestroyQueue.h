#pragma once

#include <vector>

#include "platform/core/Ref.h"

namespace platform {

// Destroys requested at any time run at the end of the frame (or once their delay has passed).
class DestroyQueue {
public:
    void Schedule(Object& object, double dueTime);
    // Destroys everything due at `now`, including what those destroys request in turn.
    void Process(double now);
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        Ref<Object> target;
        double due;
    };
    std::vector<Entry> entries_;
};

}  // namespace platform
