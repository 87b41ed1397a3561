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
    // The root canvas's place among the root canvases, as of the last raycast.
    int RenderOrderPriority() const override { return renderOrder_; }

protected:
    bool RequiresRectTransform() const override { return true; }

private:
    int renderOrder_ = 0;
};

}  // namespace platform
