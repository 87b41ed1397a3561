/*
 * Asks Physics2D for the colliders at the pointer's world point and appends a result for each, in
 * the order of the query. Results already in the list stay, and hits_ is a member so that its
 * storage can be reused.
 */
#include "platform/ui/Physics2DRaycaster.h"

#include "platform/core/GameObject.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/rendering/Camera.h"
#include "platform/ui/PointerEventData.h"

namespace platform {

void Physics2DRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    const Camera* camera = GetGameObject().GetComponent<Camera>();
    const glm::vec3 screen(eventData.position, 0.0f);
    const glm::vec3 world = camera ? camera->ScreenToWorldPoint(screen) : screen;
    Physics2D::OverlapPointNonAlloc(glm::vec2(world), hits_, eventMask);
    int index = 0;
    for (Collider2D* collider : hits_) {
        RaycastResult hit;
        hit.gameObject = &collider->GetGameObject();
        hit.module = this;
        // Counted along world z alone: from a point at z -10, colliders at 2 and 5 get 12 and 15.
        hit.distance = collider->GetTransform().Position().z - world.z;
        hit.index = index++;
        hit.worldPosition = glm::vec3(world.x, world.y, collider->GetTransform().Position().z);
        hit.screenPosition = eventData.position;
        results.push_back(std::move(hit));
    }
}

}  // namespace platform
