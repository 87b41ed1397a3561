/*
 * Turns screen points into points on a UI rectangle's plane by intersecting a ray with that plane,
 * and projects world points back to the screen. The conversions build on one another: the
 * containment test uses the local conversion, which uses the world one, so a plane seen edge-on
 * makes all three return false.
 */
#include "platform/ui/RectTransformUtility.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/math/Ray.h"
#include "platform/rendering/Camera.h"
#include "platform/ui/RectTransform.h"

namespace platform {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint, const Camera* camera,
                                                              glm::vec3& worldPoint) {
    // Overlay canvases: world units are screen pixels, and the screen looks along +z; otherwise the
    // camera's ray through the point.
    const Ray ray = camera ? camera->ScreenPointToRay({screenPoint, 0.0f}) : Ray{glm::vec3(screenPoint, 0.0f), {0.0f, 0.0f, 1.0f}};
    const glm::vec3 origin = ray.origin;
    const glm::vec3 direction = ray.direction;
    const glm::vec3 normal = rect.Forward();
    const float facing = glm::dot(direction, normal);
    if (std::abs(facing) < 1e-6f) return false;
    // The distance may be negative, so a plane behind the ray's origin still gives a point.
    // Without a camera, screen point (200, 100) on an unrotated rectangle at z = 5 gives distance
    // 5 and world point (200, 100, 5).
    const float distance = glm::dot(rect.Position() - origin, normal) / facing;
    worldPoint = origin + direction * distance;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint, const Camera* camera,
                                                              glm::vec2& localPoint) {
    glm::vec3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    localPoint = glm::vec2(rect.InverseTransformPoint(world));
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint, const Camera* camera) {
    glm::vec2 local;
    // The local point has the pivot as origin, as GetRect does, so the two compare directly.
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) && rect.GetRect().Contains(local);
}

glm::vec2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, glm::vec3 worldPoint) {
    return camera ? glm::vec2(camera->WorldToScreenPoint(worldPoint)) : glm::vec2(worldPoint);
}

}  // namespace platform
