#pragma once

#include <vector>

#include "platform/core/FrameStepped.h"

namespace platform {

// The members of one engine step, advanced in the order they joined. Members may join or leave while
// the step runs: one that leaves is not advanced again, one that joins is advanced from the next step
// on. An exception from a member is logged and the step goes on.
class SteppedList {
public:
    explicit SteppedList(const char* stepName) : stepName_(stepName) {}

    void Add(FrameStepped& member);
    void Remove(FrameStepped& member);
    bool Contains(const FrameStepped& member) const;

    void Step(float deltaTime);

private:
    const char* stepName_;
    std::vector<FrameStepped*> members_;
    bool stepping_ = false;
};

}  // namespace platform
