/*
 * Brings components in step with their objects: Refresh compares the state a component should have
 * with its awoken_ and enableCalled_ flags and runs only the hooks for the difference. The tree
 * versions do this over a snapshot of the subtree. TearDown takes the same path, but sets
 * destroying_ first, so Refresh can then only disable. Flags change before the hook they stand
 * for, because a hook may re-enter Refresh.
 */
#include "platform/core/ComponentLifecycle.h"

#include "platform/core/BehaviourRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/EngineServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/HookCall.h"

namespace platform {
namespace {

// Depth-first, an object's own components before those of its children, so a parent's Awake runs
// before a child's.
void CollectComponents(GameObject& root, std::vector<Ref<Component>>& out) {
    for (const auto& component : root.Components()) out.emplace_back(component.get());
    for (size_t i = 0; i < root.GetTransform().ChildCount(); ++i) CollectComponents(root.GetTransform().GetChild(i).GetGameObject(), out);
}

// The tree's components as they are now: hooks may move, add or destroy objects while the visit runs.
template <class Visit>
void ForEachComponentInTree(GameObject& root, const Visit& visit) {
    std::vector<Ref<Component>> components;
    CollectComponents(root, components);
    for (const Ref<Component>& component : components) {
        // A component destroyed by an earlier hook reads null and is skipped; one added during the
        // visit is not in the snapshot.
        if (Component* alive = component.Get()) visit(*alive);
    }
}

}  // namespace

void ComponentLifecycle::MarkTreeDestroyed(GameObject& root) {
    root.MarkDestroyed();
    for (auto& child : root.children_) MarkTreeDestroyed(*child);
}

void ComponentLifecycle::Refresh(Component& component) {
    const Ref<Component> alive(&component);  // a hook may destroy the component (or its object) at once
    if (!component.awoken_ && component.gameObject_->EffectivelyActive() && !component.destroying_) {
        component.awoken_ = true;
        CallHook(component, "Awake", [&] { component.Awake(); });
        if (!alive) return;
    }
    // Worked out after Awake, which may have changed the answer: if Awake calls SetEnabled(false),
    // both sides are false below and OnEnable never runs.
    const bool shouldBeEnabled =
        component.awoken_ && component.enabled_ && !component.destroying_ && component.gameObject_->EffectivelyActive();
    if (shouldBeEnabled == component.enableCalled_) return;

    // Set before the hook: an OnEnable that disables its own component makes a nested Refresh see
    // true against false, and OnDisable runs at once.
    component.enableCalled_ = shouldBeEnabled;
    BehaviourRegistry& registry = EngineServices::Current().Behaviours();
    if (shouldBeEnabled) {
        registry.Add(component);
        CallHook(component, "OnEnable", [&] { component.OnEnable(); });
    } else {
        registry.Remove(component);
        CallHook(component, "OnDisable", [&] { component.OnDisable(); });
        if (alive) component.StopAllCoroutines();
    }
}

void ComponentLifecycle::RefreshTree(GameObject& root) {
    ForEachComponentInTree(root, [](Component& component) { Refresh(component); });
}

void ComponentLifecycle::TearDown(GameObject& root) {
    // EffectivelyActive looks up through the parents, so this one flag makes the whole subtree
    // inactive, and the refresh disables all of it before the first OnDestroy.
    root.destroying_ = true;
    RefreshTree(root);
    ForEachComponentInTree(root, [](Component& component) { TearDown(component); });
    MarkTreeDestroyed(root);
}

void ComponentLifecycle::TearDown(Component& component) {
    component.destroying_ = true;
    Refresh(component);
    // A component that never woke gets no OnDestroy.
    if (component.awoken_) CallHook(component, "OnDestroy", [&] { component.OnDestroy(); });
    component.StopAllCoroutines();
    component.CancelInvoke();
    component.MarkDestroyed();
}

}  // namespace platform
