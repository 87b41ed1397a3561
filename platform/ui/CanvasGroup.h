#pragma once

#include <algorithm>

#include "platform/core/Component.h"

namespace platform {

class GameObject;

// Fades and blocks a UI subtree as one. Groups nest: what a graphic or a selectable sees is the
// combination of the enabled groups on its object and above it, up to and including the first
// group that ignores its parent groups.
class CanvasGroup : public Component {
public:
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = std::clamp(alpha, 0.0f, 1.0f); }

    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The product of the alphas of the groups that reach the object.
    static float CombinedAlpha(const GameObject& object);
    // Whether every group that reaches the object is interactable.
    static bool AllowsInteraction(const GameObject& object);
    // Whether every group that reaches the object blocks raycasts (lets the object be hit).
    static bool AllowsRaycasts(const GameObject& object);

private:
    float alpha_ = 1.0f;
};

}  // namespace platform
