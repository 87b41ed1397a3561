/*
 * Keeps destroy requests with their due times and carries out those that are due; a target that
 * has already been destroyed reads null and is simply dropped.
 */
#include "platform/core/DestroyQueue.h"

namespace platform {

void DestroyQueue::Schedule(Object& object, double dueTime) { entries_.push_back(Entry{Ref<Object>(&object), dueTime}); }

void DestroyQueue::Process(double now) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].due > now) continue;
        Object* target = entries_[i].target.Get();
        // Cleared before the destroy, which may add entries and move the list; the erase below
        // drops entries with a null target.
        entries_[i].target = nullptr;
        if (target) Object::DestroyImmediate(target);
    }
    std::erase_if(entries_, [](const Entry& entry) { return !entry.target; });
}

}  // namespace platform
