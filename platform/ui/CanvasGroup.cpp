/*
 * Combines the settings of the enabled groups on an object and its ancestors. One upward walk
 * serves all three queries, each folding the visited groups into a product or a logical and; with
 * no group the result is alpha 1 or true.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"

namespace platform {
namespace {

// Visits the groups that reach the object, nearest first.
template <class Visit>
void ForEachReachingGroup(const GameObject& object, const Visit& visit) {
    for (const GameObject* current = &object; current;) {
        bool stop = false;
        for (const auto& component : current->Components()) {
            const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
            if (!group || !group->IsActiveAndEnabled()) continue;
            visit(*group);
            // Only noted here, so that other groups on the same object still count before the walk
            // ends. A disabled group never gets this far and cannot stop it.
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) return;
        const Transform* parent = current->GetTransform().Parent();
        current = parent ? &parent->GetGameObject() : nullptr;
    }
}

}  // namespace

float CanvasGroup::CombinedAlpha(const GameObject& object) {
    float alpha = 1.0f;
    // Two nested groups of alpha 0.5 give 0.25.
    ForEachReachingGroup(object, [&](const CanvasGroup& group) { alpha *= group.Alpha(); });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allowed = true;
    ForEachReachingGroup(object, [&](const CanvasGroup& group) { allowed = allowed && group.interactable; });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    bool allowed = true;
    ForEachReachingGroup(object, [&](const CanvasGroup& group) { allowed = allowed && group.blocksRaycasts; });
    return allowed;
}

}  // namespace platform
