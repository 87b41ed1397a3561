/*
 * Keeps plain, non-owning pointers to its members and advances them by index. While a step runs,
 * Remove only blanks an entry and Add only appends, so no entry changes place under the loop; the
 * blanks are swept out afterwards.
 */
#include "platform/core/SteppedList.h"

#include <algorithm>
#include <typeinfo>

#include "platform/di/TypeName.h"
#include "platform/util/EngineLog.h"
#include "platform/util/ErrorDescription.h"

namespace platform {

void SteppedList::Add(FrameStepped& member) {
    if (!Contains(member)) members_.push_back(&member);
}

void SteppedList::Remove(FrameStepped& member) {
    const auto found = std::find(members_.begin(), members_.end(), &member);
    if (found == members_.end()) return;
    if (stepping_) {
        *found = nullptr;  // erased when the step ends, so indexes stay valid meanwhile
    } else {
        members_.erase(found);
    }
}

bool SteppedList::Contains(const FrameStepped& member) const {
    return std::find(members_.begin(), members_.end(), &member) != members_.end();
}

void SteppedList::Step(float deltaTime) {
    stepping_ = true;
    // The count is fixed here: with two members, a third added by the first lands at index 2 and
    // waits. A member removed and added again during the step also gets a new place at the end.
    const size_t count = members_.size();
    for (size_t i = 0; i < count; ++i) {
        FrameStepped* member = members_[i];
        if (!member) continue;
        try {
            member->Advance(deltaTime);
        } catch (...) {
            EngineLog::Error(std::string("Exception in the ") + stepName_ + " step of " + DemangleTypeName(typeid(*member).name()) + ": " +
                             DescribeError(std::current_exception()));
        }
    }
    stepping_ = false;
    std::erase(members_, nullptr);
}

}  // namespace platform
