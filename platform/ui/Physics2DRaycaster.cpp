#include "platform/ui/Physics2DRaycaster.h"

#include "platform/core/GameObject.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/ui/PointerEventData.h"

namespace platform {

void Physics2DRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    const glm::vec3 world = screenToWorld ? screenToWorld(eventData.position) : glm::vec3(eventData.position, 0.0f);
    Physics2D::OverlapPointNonAlloc(glm::vec2(world), hits_, eventMask);
    int index = 0;
    for (Collider2D* collider : hits_) {
        RaycastResult hit;
        hit.gameObject = &collider->GetGameObject();
        hit.module = this;
        hit.distance = collider->GetTransform().Position().z - world.z;
        hit.index = index++;
        hit.worldPosition = glm::vec3(world.x, world.y, collider->GetTransform().Position().z);
        hit.screenPosition = eventData.position;
        results.push_back(std::move(hit));
    }
}

}  // namespace platform
