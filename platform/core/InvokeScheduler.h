#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Time.h"

namespace platform {

// Timed calls of component methods (Invoke, InvokeRepeating), fired after Update by scaled game time.
class InvokeScheduler {
public:
    using Thunk = void (*)(Component&, const MethodKey&);

    explicit InvokeScheduler(const FrameClock& clock) : clock_(clock) {}

    void Schedule(Component& owner, const MethodKey& method, Thunk thunk, float delay, float interval);
    // A null method cancels every call of the owner.
    void Cancel(const Component& owner, const MethodKey* method);
    bool Has(const Component& owner, const MethodKey* method) const;
    void Tick();

private:
    struct Entry {
        Component* owner;
        MethodKey method;
        Thunk thunk;
        double due;
        float interval;  // below zero: once
        bool cancelled;
    };
    static bool Matches(const Entry& entry, const Component& owner, const MethodKey* method);

    const FrameClock& clock_;
    std::vector<Entry> entries_;
};

}  // namespace platform
