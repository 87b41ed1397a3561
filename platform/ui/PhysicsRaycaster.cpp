/*
 * Casts a ray through the pointer and appends a result for each hit, in the order RaycastAll
 * returns them. EventCamera supplies the camera here and also to
 * PointerEventData::PressEventCamera.
 */
#include "platform/ui/PhysicsRaycaster.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/rendering/Camera.h"
#include "platform/ui/PointerEventData.h"

namespace platform {

const Camera* PhysicsRaycaster::EventCamera() const { return GetGameObject().GetComponent<Camera>(); }

void PhysicsRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    const Camera* camera = EventCamera();
    if (!camera) return;
    const Ray ray = camera->ScreenPointToRay(glm::vec3(eventData.position, 0.0f));
    // A layer has to be set in both masks: 0110 and 0011 in binary leave 0010, which is layer 1.
    const int mask = static_cast<int>(camera->cullingMask) & eventMask;
    int index = 0;
    // The reach is the depth between the two planes, so planes at 1 and 100 give 99.
    for (const RaycastHit& hit : Physics::RaycastAll(ray.origin, ray.direction, camera->farClipPlane - camera->nearClipPlane, mask)) {
        RaycastResult result;
        result.gameObject = &hit.collider->GetGameObject();
        result.module = this;
        result.distance = hit.distance;
        result.index = index++;
        result.worldPosition = hit.point;
        result.screenPosition = eventData.position;
        results.push_back(std::move(result));
    }
}

}  // namespace platform
