/*
 * Keeps components in two lists, those waiting for Start and those started, and runs their hooks
 * in list order. Add picks the list by whether the component has started, and RunStarts moves
 * waiting ones to the active list. Each component stores its index in each list, so removal needs
 * no search. Removal leaves a null hole, which keeps indices steady during a pass; Compact closes
 * the holes and must run between passes.
 */
#include "platform/core/BehaviourRegistry.h"

#include "platform/core/Component.h"
#include "platform/core/HookCall.h"

namespace platform {
namespace {

constexpr size_t kNotListed = SIZE_MAX;

void Append(std::vector<Component*>& list, Component& component, size_t& index) {
    index = list.size();
    list.push_back(&component);
}

void Unlist(std::vector<Component*>& list, size_t& index, size_t& holes) {
    if (index == kNotListed) return;
    list[index] = nullptr;
    index = kNotListed;
    ++holes;
}

}  // namespace

// Adding a listed component again changes nothing. One that has already started goes straight back
// to the active list, so its Start does not run twice.
void BehaviourRegistry::Add(Component& component) {
    if (component.started_) {
        if (component.registryIndex_ == kNotListed) Append(active_, component, component.registryIndex_);
    } else if (component.pendingStartIndex_ == kNotListed) {
        Append(pendingStart_, component, component.pendingStartIndex_);
    }
}

void BehaviourRegistry::Remove(Component& component) {
    Unlist(active_, component.registryIndex_, activeHoles_);
    Unlist(pendingStart_, component.pendingStartIndex_, pendingHoles_);
}

void BehaviourRegistry::RunStarts() {
    // Starts may enable further components; they start in this same pass.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* component = pendingStart_[i];
        if (!component) continue;
        // All bookkeeping is done before the hook, so a Remove called from inside Start finds the
        // component in the active list and unlists it there.
        pendingStart_[i] = nullptr;
        component->pendingStartIndex_ = kNotListed;
        component->started_ = true;
        Append(active_, *component, component->registryIndex_);
        CallHook(*component, "Start", [&] { component->Start(); });
    }
    // Every slot is null by now, either started above or unlisted, so no component still holds an
    // index into this list.
    pendingStart_.clear();
    pendingHoles_ = 0;
}

template <class Hook>
void BehaviourRegistry::RunOnActive(const char* name, const Hook& hook) {
    // The count is fixed up front, so components added by a hook wait for the next pass; those
    // removed by a hook are null and skipped.
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        if (Component* component = active_[i]) CallHook(*component, name, [&] { hook(*component); });
    }
}

void BehaviourRegistry::RunFixedUpdate() {
    RunOnActive("FixedUpdate", [](Component& c) { c.FixedUpdate(); });
}

void BehaviourRegistry::RunUpdate() {
    RunOnActive("Update", [](Component& c) { c.Update(); });
}

void BehaviourRegistry::RunLateUpdate() {
    RunOnActive("LateUpdate", [](Component& c) { c.LateUpdate(); });
}

void BehaviourRegistry::BroadcastApplicationPause(bool paused) {
    RunOnActive("OnApplicationPause", [paused](Component& c) { c.OnApplicationPause(paused); });
    // Components that have not started are told too. The size is read anew each round, so ones
    // queued by a hook meanwhile are included.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        if (Component* component = pendingStart_[i]) {
            CallHook(*component, "OnApplicationPause", [&] { component->OnApplicationPause(paused); });
        }
    }
}

// Slides live entries down in order and rewrites their stored indices: [A, null, B] becomes [A,
// B], with B's index going from 2 to 1. Writing while iterating works because kept never passes
// the slot being read.
void BehaviourRegistry::CompactList(std::vector<Component*>& list, size_t& holes, size_t Component::*index) {
    if (holes == 0) return;
    size_t kept = 0;
    for (Component* component : list) {
        if (!component) continue;
        component->*index = kept;
        list[kept++] = component;
    }
    list.resize(kept);
    holes = 0;
}

void BehaviourRegistry::Compact() {
    CompactList(active_, activeHoles_, &Component::registryIndex_);
    CompactList(pendingStart_, pendingHoles_, &Component::pendingStartIndex_);
}

}  // namespace platform
