#pragma once

#include "platform/ui/BaseRaycaster.h"

namespace platform {

class Canvas;

// Finds the graphics of the canvas on its object under a pointer, topmost first: those whose nearest
// canvas is this one (a nested canvas needs a raycaster of its own). Disabling it makes the whole
// canvas let pointers through.
class GraphicRaycaster : public BaseRaycaster {
public:
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
    int SortOrderPriority() const override { return kUiPriority; }
    // The root canvas's place among the overlay root canvases, as of the last raycast; -1 for a
    // camera-space canvas, which is under them all.
    int RenderOrderPriority() const override { return renderOrder_; }
    // The world camera of a camera-space canvas; null for an overlay.
    const Camera* EventCamera() const override;

protected:
    bool RequiresRectTransform() const override { return true; }

private:
    int renderOrder_ = 0;
};

}  // namespace platform
