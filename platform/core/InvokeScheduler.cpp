/*
 * Keeps timed method calls in one list and runs the due ones on each Tick. Cancelling only marks
 * an entry, and Tick erases marked ones after its loop, so a call may schedule or cancel others.
 * Entries hold plain owner pointers, so an owner's calls must be cancelled before it dies.
 */
#include "platform/core/InvokeScheduler.h"

#include "platform/core/HookCall.h"
#include "platform/util/EngineLog.h"

namespace platform {

void InvokeScheduler::Schedule(Component& owner, const MethodKey& method, Thunk thunk, float delay, float interval) {
    const bool repeating = interval >= 0.0f;
    if (repeating && interval < 0.00001f) {
        EngineLog::Error("InvokeRepeating: the interval must be greater than zero on '" + owner.GetGameObject().Name() + "'");
        return;
    }
    entries_.push_back(Entry{&owner, method, thunk, clock_.time + std::max(delay, 0.0f), repeating ? interval : -1.0f, false});
}

bool InvokeScheduler::Matches(const Entry& entry, const Component& owner, const MethodKey* method) {
    return !entry.cancelled && entry.owner == &owner && (!method || entry.method == *method);
}

void InvokeScheduler::Cancel(const Component& owner, const MethodKey* method) {
    for (Entry& entry : entries_) {
        if (Matches(entry, owner, method)) entry.cancelled = true;
    }
}

bool InvokeScheduler::Has(const Component& owner, const MethodKey* method) const {
    for (const Entry& entry : entries_) {
        if (Matches(entry, owner, method)) return true;
    }
    return false;
}

void InvokeScheduler::Tick() {
    // Calls scheduled by a handler land past this count and wait for the next Tick, even with no
    // delay.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].cancelled || entries_[i].due > clock_.time) continue;
        if (entries_[i].interval < 0.0f) {
            entries_[i].cancelled = true;
        } else {
            // Steps from the old due time, so the rhythm does not drift. A late call catches up
            // once per Tick: due 1.0, interval 0.5, time 2.2 leaves 1.5, still due next Tick.
            entries_[i].due += entries_[i].interval;
        }
        // Copy out: the call may schedule more and move the vector.
        const Entry entry = entries_[i];
        CallHook(*entry.owner, "Invoke", [&] { entry.thunk(*entry.owner, entry.method); });
    }
    std::erase_if(entries_, [](const Entry& entry) { return entry.cancelled; });
}

}  // namespace platform
