#pragma once

#include <cstddef>
#include <vector>

namespace platform {

class Component;

// The enabled components, in the order they were enabled: those waiting for Start and those that
// receive the per-frame hooks. Removal leaves a hole that the end of the frame closes, so a hook may
// enable, disable or destroy components while the list is walked.
class BehaviourRegistry {
public:
    void Add(Component& component);
    void Remove(Component& component);

    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void BroadcastApplicationPause(bool paused);
    void Compact();

    size_t ActiveCount() const { return active_.size() - activeHoles_; }

private:
    template <class Hook>
    void RunOnActive(const char* name, const Hook& hook);
    static void CompactList(std::vector<Component*>& list, size_t& holes, size_t Component::*index);

    std::vector<Component*> active_;
    std::vector<Component*> pendingStart_;
    size_t activeHoles_ = 0;
    size_t pendingHoles_ = 0;
};

}  // namespace platform
