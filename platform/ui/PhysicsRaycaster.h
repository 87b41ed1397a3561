#pragma once

#include <vector>

#include "platform/physics/Physics.h"
#include "platform/ui/BaseRaycaster.h"

namespace platform {

// Finds the 3D colliders under a pointer for the event system, after the UI and the 2D colliders: a
// ray from the camera on the raycaster's object through the screen point, as far as its far plane,
// meets them nearest first, on the layers the camera draws and the mask lets through. Without a
// camera it finds nothing.
class PhysicsRaycaster : public BaseRaycaster {
public:
    // Layers whose objects take pointer events (bit n for layer n).
    int eventMask = Physics::kAllLayers;

    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
    int SortOrderPriority() const override { return kPhysics3DPriority; }
    const Camera* EventCamera() const override;
};

}  // namespace platform
