#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/RaycastResult.h"

namespace platform {

class Camera;
class PointerEventData;

// Finds the objects under a pointer for the event system. The enabled raycasters are asked in turn
// and their hits merged: a raycaster of a higher sort-order priority comes first (UI graphics, then
// 2D colliders, then 3D colliders), then a higher sorting order, a later render order, a higher
// depth, a shorter distance. Subclasses that override OnEnable or OnDisable call the base version.
class BaseRaycaster : public Component {
public:
    static constexpr int kUiPriority = 200;
    static constexpr int kPhysics2DPriority = 100;
    static constexpr int kPhysics3DPriority = 0;

    // Appends the hits under the pointer, nearest first.
    virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) = 0;
    virtual int SortOrderPriority() const = 0;
    // Among raycasters of one priority and sorting order, a higher value is on top.
    virtual int RenderOrderPriority() const { return 0; }
    // The camera that turns screen points into this raycaster's space; none for overlay canvases.
    virtual const Camera* EventCamera() const { return nullptr; }

    // The enabled raycasters, in the order they were enabled.
    static const std::vector<BaseRaycaster*>& Raycasters();
    // Whether `a` comes before `b` in the merged hits.
    static bool Compare(const RaycastResult& a, const RaycastResult& b);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
