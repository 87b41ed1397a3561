#include "games/coloringbook/ScreenAnchoredEffect.h"

#include "platform/core/GameObject.h"
#include "platform/rendering/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace games::coloringbook {

void ScreenAnchoredEffect::LateUpdate() {
    const platform::RectTransform* rect = anchor.Get();
    const platform::Camera* view = camera.Get();
    if (!rect || !view) return;
    const glm::vec2 screen = platform::RectTransformUtility::WorldToScreenPoint(nullptr, rect->Position());
    // At the object's own distance in front of the camera, so only x and y follow the anchor.
    const float depth = GetTransform().Position().z - view->GetTransform().Position().z;
    GetTransform().SetPosition(view->ScreenToWorldPoint({screen.x, screen.y, depth}));
}

}  // namespace games::coloringbook
