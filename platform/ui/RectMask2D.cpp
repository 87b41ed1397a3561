#include "platform/ui/RectMask2D.h"

#include "platform/ui/CanvasRegistry.h"
#include "platform/ui/RectTransformUtility.h"

namespace platform {

bool RectMask2D::ContainsScreenPoint(glm::vec2 screenPoint, const Camera* eventCamera) const {
    return RectTransformUtility::RectangleContainsScreenPoint(GetRectTransform(), screenPoint, eventCamera);
}

// Graphics keep the masks above them until the hierarchy version moves on.
void RectMask2D::OnEnable() { CanvasRegistry::MarkHierarchyChanged(); }

void RectMask2D::OnDisable() { CanvasRegistry::MarkHierarchyChanged(); }

}  // namespace platform
