#include "platform/ui/GraphicRaycaster.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/rendering/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasRegistry.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEventData.h"

namespace platform {
namespace {

// Overlay canvases: world units are screen pixels; a camera-space canvas is met at its plane.
glm::vec3 WorldPoint(const Canvas& root, glm::vec2 screen) {
    const Camera* camera = root.EventCamera();
    return camera ? camera->ScreenToWorldPoint({screen, root.planeDistance}) : glm::vec3(screen, 0.0f);
}

}  // namespace

const Camera* GraphicRaycaster::EventCamera() const {
    const Canvas* canvas = GetComponent<Canvas>();
    return canvas ? canvas->EventCamera() : nullptr;
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas || !canvas->IsActiveAndEnabled()) return;
    const Canvas& root = canvas->RootCanvas();
    const auto& roots = CanvasRegistry::RootCanvases();
    // A camera draws its canvas before the overlays go over the screen.
    renderOrder_ = root.EventCamera() ? -1 : static_cast<int>(std::find(roots.begin(), roots.end(), &root) - roots.begin());

    // The root's draw order, walked from the top; graphics of nested canvases belong to their own raycaster.
    const std::vector<Graphic*>& graphics = root.GraphicsInDrawOrder();
    int index = 0;
    for (size_t i = graphics.size(); i-- > 0;) {
        const Graphic& graphic = *graphics[i];
        if (!graphic.Raycast(eventData.position, EventCamera()) || graphic.GetCanvas() != canvas) continue;
        RaycastResult hit;
        hit.gameObject = &graphic.GetGameObject();
        hit.module = this;
        hit.index = index++;
        hit.depth = static_cast<int>(i);
        hit.sortingOrder = root.SortingOrder();
        hit.worldPosition = WorldPoint(root, eventData.position);
        hit.screenPosition = eventData.position;
        results.push_back(std::move(hit));
    }
}

}  // namespace platform
