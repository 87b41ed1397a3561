#include "platform/rendering/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace platform {
namespace {

struct CameraList {
    std::vector<Camera*> enabled;  // in enabling order
    std::vector<Camera*> byDepth;
    bool sorted = true;
};

CameraList& Cameras() {
    static CameraList list;
    return list;
}

}  // namespace

Camera* Camera::Main() {
    for (Camera* camera : Cameras().enabled) {
        if (camera->GetGameObject().CompareTag(kMainCameraTag)) return camera;
    }
    return nullptr;
}

const std::vector<Camera*>& Camera::AllCameras() {
    CameraList& list = Cameras();
    if (!list.sorted) {
        list.byDepth = list.enabled;
        std::stable_sort(list.byDepth.begin(), list.byDepth.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
        list.sorted = true;
    }
    return list.byDepth;
}

void Camera::OnEnable() {
    CameraList& list = Cameras();
    if (std::find(list.enabled.begin(), list.enabled.end(), this) == list.enabled.end()) list.enabled.push_back(this);
    list.sorted = false;
}

void Camera::OnDisable() {
    CameraList& list = Cameras();
    std::erase(list.enabled, this);
    std::erase(list.byDepth, this);
}

Rect Camera::PixelRect() const {
    const DeviceProfile& device = Engine::Current().Device();
    const float screenWidth = static_cast<float>(device.screenWidth);
    const float screenHeight = static_cast<float>(device.screenHeight);
    const float xMin = std::clamp(rect.x, 0.0f, 1.0f);
    const float yMin = std::clamp(rect.y, 0.0f, 1.0f);
    const float xMax = std::clamp(rect.x + rect.width, xMin, 1.0f);
    const float yMax = std::clamp(rect.y + rect.height, yMin, 1.0f);
    return Rect::MinMaxRect(xMin * screenWidth, yMin * screenHeight, xMax * screenWidth, yMax * screenHeight);
}

float Camera::Aspect() const {
    const Rect pixels = PixelRect();
    return pixels.width > 0.0f && pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
}

glm::vec3 Camera::ScreenToViewportPoint(glm::vec3 screen) const {
    const Rect pixels = PixelRect();
    const float width = pixels.width > 0.0f ? pixels.width : 1.0f;
    const float height = pixels.height > 0.0f ? pixels.height : 1.0f;
    return {(screen.x - pixels.x) / width, (screen.y - pixels.y) / height, screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(glm::vec3 viewport) const {
    const Rect pixels = PixelRect();
    return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z};
}

glm::vec2 Camera::HalfExtentsAt(float distance) const {
    const float halfHeight = orthographic ? orthographicSize : distance * std::tan(glm::radians(fieldOfView) * 0.5f);
    return {halfHeight * Aspect(), halfHeight};
}

glm::vec3 Camera::ViewportToWorldPoint(glm::vec3 viewport) const {
    const glm::vec2 half = HalfExtentsAt(viewport.z);
    const glm::vec3 local((viewport.x * 2.0f - 1.0f) * half.x, (viewport.y * 2.0f - 1.0f) * half.y, viewport.z);
    const Transform& transform = GetTransform();
    return transform.Position() + transform.Rotation() * local;
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
    const Transform& transform = GetTransform();
    const glm::vec3 local = glm::inverse(transform.Rotation()) * (world - transform.Position());
    const glm::vec2 half = HalfExtentsAt(local.z);
    if (half.x == 0.0f || half.y == 0.0f) return {0.5f, 0.5f, local.z};
    return {local.x / half.x * 0.5f + 0.5f, local.y / half.y * 0.5f + 0.5f, local.z};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Ray Camera::ScreenPointToRay(glm::vec3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(glm::vec3 viewport) const {
    const glm::vec3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    const glm::vec3 direction = orthographic ? GetTransform().Forward()
                                             : glm::normalize(nearPoint - GetTransform().Position());
    return {nearPoint, direction};
}

}  // namespace platform
