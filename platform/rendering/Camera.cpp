/*
 * Converts points between the world, the viewport (0 to 1 across the camera's rectangle) and
 * screen pixels, and builds the matching matrices. PixelRect and HalfExtentsAt are the base: the
 * first places the picture on the target, the second gives the size of the view at a distance.
 * Camera space looks along +z throughout, so the point conversions and the matrices must change
 * together. Enabling and disabling maintain the list that Main and AllCameras read, and command
 * buffers wait in one list per camera event.
 */
#include "platform/rendering/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/EnabledList.h"
#include "platform/core/EngineServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/rendering/CommandBuffer.h"
#include "platform/rendering/FiniteMatrix.h"
#include "platform/rendering/ICameraRenderHandler.h"
#include "platform/rendering/RenderTexture.h"
#include "platform/services/DeviceProfile.h"
#include "platform/util/EngineLog.h"

namespace platform {

// The first match in the enabled list's own order wins, whatever its depth; null when no enabled
// camera has the tag.
Camera* Camera::Main() {
    for (Camera* camera : EnabledList<Camera>::Items()) {
        if (camera->GetGameObject().CompareTag(kMainCameraTag)) return camera;
    }
    return nullptr;
}

const std::vector<Camera*>& Camera::AllCameras() {
    // Sorted on every call, as depth is a field anyone may change.
    return EnabledList<Camera>::SortedBy([](const Camera& a, const Camera& b) { return a.depth < b.depth; });
}

template <class Call>
void Camera::SendToRenderHandlers(Call call) const {
    // A copy: a handler may add or remove components.
    const std::vector<ICameraRenderHandler*> handlers = GetGameObject().GetComponents<ICameraRenderHandler>();
    for (ICameraRenderHandler* handler : handlers) {
        // The handler interface need not derive from Component, hence the cast. The state is read
        // just before each call, so a handler that an earlier one disabled is skipped.
        const auto* component = dynamic_cast<const Component*>(handler);
        if (component && component->IsActiveAndEnabled()) call(*handler);
    }
}

void Camera::SendPreCull() const {
    SendToRenderHandlers([](ICameraRenderHandler& handler) { handler.OnPreCull(); });
}

void Camera::SendPreRender() const {
    SendToRenderHandlers([](ICameraRenderHandler& handler) { handler.OnPreRender(); });
}

void Camera::OnEnable() { EnabledList<Camera>::Add(*this); }

void Camera::OnDisable() { EnabledList<Camera>::Remove(*this); }

Rect Camera::PixelRect() const {
    const DeviceProfile& device = EngineServices::Current().Device();
    const float screenWidth = static_cast<float>(targetTexture ? targetTexture->Width() : device.screenWidth);
    const float screenHeight = static_cast<float>(targetTexture ? targetTexture->Height() : device.screenHeight);
    // A rectangle that is not a number draws nowhere.
    if (!std::isfinite(rect.x) || !std::isfinite(rect.y) || !std::isfinite(rect.width) || !std::isfinite(rect.height)) return Rect();
    const float xMin = std::clamp(rect.x, 0.0f, 1.0f);
    const float yMin = std::clamp(rect.y, 0.0f, 1.0f);
    // The lower bound xMin turns a negative width into an empty rectangle. With x 0.5 and width
    // 0.75 on a target 800 wide, the right edge stops at 1, giving pixels 400 to 800.
    const float xMax = std::clamp(rect.x + rect.width, xMin, 1.0f);
    const float yMax = std::clamp(rect.y + rect.height, yMin, 1.0f);
    return Rect::MinMaxRect(xMin * screenWidth, yMin * screenHeight, xMax * screenWidth, yMax * screenHeight);
}

float Camera::Aspect() const {
    if (aspect_ > 0.0f) return aspect_;
    const Rect pixels = PixelRect();
    // An empty rectangle counts as square, which keeps zero and not a number out of the view's
    // width.
    return pixels.width > 0.0f && pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
}

void Camera::SetAspect(float aspect) {
    // The negated comparison also refuses not a number, which a plain aspect <= 0 would let
    // through.
    if (!(aspect > 0.0f) || !std::isfinite(aspect)) {
        EngineLog::Error("Camera.SetAspect: the aspect " + std::to_string(aspect) +
                         " is not a positive number; the camera keeps its aspect");
        return;
    }
    aspect_ = aspect;
}

glm::vec3 Camera::ScreenToViewportPoint(glm::vec3 screen) const {
    const Rect pixels = PixelRect();
    // An empty rectangle divides by 1 instead of zero. The z passes through unchanged, as
    // ViewportToWorldPoint reads it as the distance ahead.
    const float width = pixels.width > 0.0f ? pixels.width : 1.0f;
    const float height = pixels.height > 0.0f ? pixels.height : 1.0f;
    return {(screen.x - pixels.x) / width, (screen.y - pixels.y) / height, screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(glm::vec3 viewport) const {
    const Rect pixels = PixelRect();
    return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z};
}

glm::vec2 Camera::HalfExtentsAt(float distance) const {
    // The field of view is the full vertical angle in degrees: at 90 and distance 10 the half
    // height is 10. An orthographic view ignores the distance.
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
    // In the camera's own plane a perspective view has no size, so the centre stands in for a
    // division by zero. Behind the camera the half extents turn negative and mirror x and y;
    // callers tell by the negative z.
    if (half.x == 0.0f || half.y == 0.0f) return {0.5f, 0.5f, local.z};
    return {local.x / half.x * 0.5f + 0.5f, local.y / half.y * 0.5f + 0.5f, local.z};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Ray Camera::ScreenPointToRay(glm::vec3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(glm::vec3 viewport) const {
    const glm::vec3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    // Orthographic rays are all parallel; perspective rays fan out from the camera, which needs a
    // near plane other than zero to give a direction.
    const glm::vec3 direction = orthographic ? GetTransform().Forward() : glm::normalize(nearPoint - GetTransform().Position());
    return {nearPoint, direction};
}

glm::mat4 Camera::WorldToCameraMatrix() const {
    const Transform& transform = GetTransform();
    // Moves first, then turns back. The z is not negated: points ahead keep a positive z, which
    // ProjectionMatrix copies into w.
    return glm::mat4_cast(glm::inverse(transform.Rotation())) * glm::translate(glm::mat4(1.0f), -transform.Position());
}

// A matrix that was set replaces the computed one and does not follow the camera's movement.
glm::mat4 Camera::cullingMatrix() const { return cullingMatrix_ ? *cullingMatrix_ : ProjectionMatrix() * WorldToCameraMatrix(); }

void Camera::SetCullingMatrix(const glm::mat4& matrix) {
    if (!Finite(matrix)) {
        EngineLog::Error("Camera.SetCullingMatrix: the matrix of '" + GetGameObject().Name() + "' is not finite; refused");
        return;
    }
    cullingMatrix_ = matrix;
}

glm::mat4 Camera::ProjectionMatrix() const {
    // Columns: x' = x / halfWidth, y' = y / halfHeight, and z' spreading near..far over -w..w.
    const float nearPlane = nearClipPlane;
    const float farPlane = farClipPlane;
    const float range = farPlane - nearPlane;
    glm::mat4 projection(0.0f);
    if (orthographic) {
        const glm::vec2 half = HalfExtentsAt(1.0f);
        projection[0][0] = 1.0f / half.x;
        projection[1][1] = 1.0f / half.y;
        projection[2][2] = 2.0f / range;
        projection[3][2] = -(farPlane + nearPlane) / range;
        projection[3][3] = 1.0f;
    } else {
        const glm::vec2 half = HalfExtentsAt(1.0f);  // at distance 1: the tangents of the half angles
        projection[0][0] = 1.0f / half.x;
        projection[1][1] = 1.0f / half.y;
        // Indices are column, then row. With near 1 and far 3 this is 2 and the offset below is
        // -3: z = 1 gives -1 over w = 1, and z = 3 gives 3 over w = 3, so depth runs from -1 to 1.
        // Near and far must differ.
        projection[2][2] = (farPlane + nearPlane) / range;
        projection[2][3] = 1.0f;
        projection[3][2] = -2.0f * farPlane * nearPlane / range;
    }
    return projection;
}

std::vector<std::shared_ptr<CommandBuffer>>* Camera::BuffersOf(CameraEvent event, const char* caller) {
    const int index = static_cast<int>(event);
    // An enum can hold a value outside its named ones, so the index is checked before it reaches
    // the array.
    if (index >= 0 && index < kCameraEventCount) return &commandBuffers_[static_cast<size_t>(index)];
    EngineLog::Error(std::string("Camera.") + caller + ": the event " + std::to_string(index) + " of '" + GetGameObject().Name() +
                     "' is not a camera event; ignored");
    return nullptr;
}

void Camera::AddCommandBuffer(CameraEvent event, std::shared_ptr<CommandBuffer> buffer) {
    if (!buffer) {
        EngineLog::Error("Camera.AddCommandBuffer: the buffer for '" + GetGameObject().Name() + "' is null; ignored");
        return;
    }
    if (auto* buffers = BuffersOf(event, "AddCommandBuffer")) buffers->push_back(std::move(buffer));
}

void Camera::RemoveCommandBuffer(CameraEvent event, const std::shared_ptr<CommandBuffer>& buffer) {
    // Erases every entry with this pointer, so a buffer added twice to the event goes completely.
    if (auto* buffers = BuffersOf(event, "RemoveCommandBuffer")) std::erase(*buffers, buffer);
}

void Camera::RemoveCommandBuffers(CameraEvent event) {
    if (auto* buffers = BuffersOf(event, "RemoveCommandBuffers")) buffers->clear();
}

void Camera::RemoveAllCommandBuffers() {
    for (auto& buffers : commandBuffers_) buffers.clear();
}

// Returns the live list, not a copy: adding or removing buffers while iterating over it can
// invalidate the iteration. An unknown event yields a shared empty list, without the error that
// BuffersOf logs.
const std::vector<std::shared_ptr<CommandBuffer>>& Camera::GetCommandBuffers(CameraEvent event) const {
    static const std::vector<std::shared_ptr<CommandBuffer>> none;
    const int index = static_cast<int>(event);
    return index >= 0 && index < kCameraEventCount ? commandBuffers_[static_cast<size_t>(index)] : none;
}

// Counts entries, so one buffer added to two events counts twice.
int Camera::CommandBufferCount() const {
    size_t count = 0;
    for (const auto& buffers : commandBuffers_) count += buffers.size();
    return static_cast<int>(count);
}

}  // namespace platform
