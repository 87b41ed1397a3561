#pragma once

#include <vector>

#include "platform/physics2d/Physics2D.h"
#include "platform/ui/BaseRaycaster.h"

namespace platform {

class Collider2D;

// Finds the 2D colliders under a pointer for the event system, after the UI: the screen point is
// turned into a world point by the camera on the raycaster's object and every collider holding it
// is a hit, the lowest z first. Without a camera, world units are screen pixels.
class Physics2DRaycaster : public BaseRaycaster {
public:
    // Layers whose objects take pointer events (bit n for layer n).
    int eventMask = Physics2D::kAllLayers;

    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
    int SortOrderPriority() const override { return kPhysics2DPriority; }

private:
    std::vector<Collider2D*> hits_;
};

}  // namespace platform
