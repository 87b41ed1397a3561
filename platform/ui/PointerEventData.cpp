/*
 * Finds the camera through the raycaster stored with the press; without a raycaster it is null.
 */
#include "platform/ui/PointerEventData.h"

#include "platform/ui/BaseRaycaster.h"

namespace platform {

const Camera* PointerEventData::PressEventCamera() const {
    const BaseRaycaster* module = pointerPressRaycast.module.Get();
    return module ? module->EventCamera() : nullptr;
}

}  // namespace platform
