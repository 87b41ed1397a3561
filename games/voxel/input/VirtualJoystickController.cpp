/*
 * Turns a drag on the stick into a knob offset, two axis values from -1 to 1 and the Moved event.
 * Awake measures the knob, which fixes its reach; a press stores the knob's screen centre, and
 * each drag is measured from there and passed to Move. Releasing undoes the offset and raises
 * Dropped.
 */
#include "games/voxel/input/VirtualJoystickController.h"

#include <cmath>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/rendering/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/util/EngineLog.h"

namespace games::voxel {

void VirtualJoystickController::Awake() {
    horizontalAxis_.Register();
    verticalAxis_.Register();
    const platform::Image* image = _image.Get();
    if (!image) {
        platform::EngineLog::Error("VirtualJoystickController: no knob image is set; the stick does not move");
        return;
    }
    radius_ = image->GetRectTransform().GetRect().width * 0.5f;
    // Written as a negated comparison so that a NaN reach is caught as well as zero or a negative
    // one; Move tests it the same way.
    if (!(Limit() > 0.0f)) {
        platform::EngineLog::Warning(fmt::format(
            "VirtualJoystickController: the knob's reach is {} (half its width {} times _maxRadius {}); the stick does not move", Limit(),
            radius_, _maxRadius));
    }
}

void VirtualJoystickController::OnDestroy() {
    horizontalAxis_.Unregister();
    verticalAxis_.Unregister();
}

void VirtualJoystickController::OnPointerDown(platform::PointerEventData&) {
    if (const platform::Image* image = _image.Get()) {
        // Taken once per press: the knob moves during the drag, so measuring from its current
        // position would feed its own movement back into the offset.
        screenPosition_ = platform::RectTransformUtility::WorldToScreenPoint(_uiCamera.Get(), image->GetTransform().Position());
    }
}

void VirtualJoystickController::OnDrag(platform::PointerEventData& eventData) {
    // Fractions are cut toward zero, so (12.7, -3.9) becomes (12, -3).
    const glm::vec2 offset = glm::trunc(eventData.position - screenPosition_);
    Move({offset, 0.0f});
}

void VirtualJoystickController::Move(glm::vec3 delta) {
    platform::Image* image = _image.Get();
    const float limit = Limit();
    if (!image || !(limit > 0.0f)) return;
    // With a limit of 50, an offset of (60, 80) has length 100 and becomes (30, 40), giving axes
    // of 0.6 and 0.8. A zero offset is never normalized, as it cannot exceed a positive limit.
    if (glm::length(delta) > limit) delta = glm::normalize(delta) * limit;
    image->GetTransform().SetLocalPosition(delta);
    horizontalAxis_.Update(delta.x / limit);
    verticalAxis_.Update(delta.y / limit);
    Moved.Invoke(glm::vec2(delta));
}

void VirtualJoystickController::OnPointerUp(platform::PointerEventData&) {
    if (platform::Image* image = _image.Get()) image->GetTransform().SetLocalPosition(glm::vec3(0.0f));
    horizontalAxis_.Update(0.0f);
    verticalAxis_.Update(0.0f);
    Dropped.Invoke();
}

}  // namespace games::voxel
