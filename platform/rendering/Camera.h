#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Ray.h"
#include "platform/math/Rect.h"
#include "platform/rendering/CameraEvent.h"

namespace platform {

class CommandBuffer;
class RenderTexture;

// What a camera clears its viewport to before it draws. There is no sky: Skybox clears like SolidColor.
enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// A view into the scene from its object's position, looking along the object's forward (+z) with
// its up (+y), onto a rectangle of the screen. Screen points are pixels from the screen's bottom
// left; viewport points run 0..1 over the camera's rectangle; the z of a screen or viewport point
// is the distance in front of the camera, in world units. The object's scale is not part of the view.
class Camera : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    bool orthographic = false;
    // Half the view's height in world units, for an orthographic camera.
    float orthographicSize = 5.0f;
    // The vertical field of view in degrees, for a perspective camera.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // The part of the screen drawn into, in fractions of the screen (clamped to it; not a number: none).
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};
    // Cameras draw in increasing depth.
    float depth = 0.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    // Bit n set: objects on layer n are drawn.
    uint32_t cullingMask = 0xFFFFFFFFu;
    // Drawn into instead of the screen; its size then stands for the screen's in the conversions.
    std::shared_ptr<RenderTexture> targetTexture;

    // The first enabled camera whose object is tagged "MainCamera"; null when there is none.
    static Camera* Main();
    // The enabled cameras by depth (ties in the order they were enabled).
    static const std::vector<Camera*>& AllCameras();

    // The rectangle of the screen (of the target texture, when set) the camera draws into, in pixels.
    Rect PixelRect() const;
    // Width over height the view is made for: the one set, else the pixel rectangle's (1 when it
    // is empty).
    float Aspect() const;
    // Fixes the aspect apart from the pixel rectangle (a view squeezed into half the screen); a
    // value that is not positive and finite is refused with a log line.
    void SetAspect(float aspect);
    // Back to the pixel rectangle's aspect.
    void ResetAspect() { aspect_ = 0.0f; }

    glm::vec3 ScreenToViewportPoint(glm::vec3 screen) const;
    glm::vec3 ViewportToScreenPoint(glm::vec3 viewport) const;
    glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const;
    glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    // From the near plane through the screen point.
    Ray ScreenPointToRay(glm::vec3 screen) const;
    Ray ViewportPointToRay(glm::vec3 viewport) const;

    // World to camera space: undoes the object's position and rotation (not its scale), so the view
    // looks along +z with +y up.
    glm::mat4 WorldToCameraMatrix() const;
    // Camera space to clip space: the view's width and height to -w..w, z from the near to the far
    // plane to -w..w (w = z for a perspective camera, 1 for an orthographic one). With the pixel
    // rectangle it maps a world point where WorldToScreenPoint puts it.
    glm::mat4 ProjectionMatrix() const;
    // World to clip space as culling sees it: the projection times the view, unless set (a wider or
    // farther volume than the one drawn). Bounds wholly outside it are not drawn.
    glm::mat4 cullingMatrix() const;
    void SetCullingMatrix(const glm::mat4& matrix);
    void ResetCullingMatrix() { cullingMatrix_.reset(); }

    // Command buffers run at their event every frame the camera draws, in the order added; a buffer
    // added twice to one event runs twice. Null buffers are refused with a log line.
    void AddCommandBuffer(CameraEvent event, std::shared_ptr<CommandBuffer> buffer);
    void RemoveCommandBuffer(CameraEvent event, const std::shared_ptr<CommandBuffer>& buffer);
    void RemoveCommandBuffers(CameraEvent event);
    void RemoveAllCommandBuffers();
    const std::vector<std::shared_ptr<CommandBuffer>>& GetCommandBuffers(CameraEvent event) const;
    int CommandBufferCount() const;

    // Run by the render backend around its culling, for the ICameraRenderHandlers of the object.
    void SendPreCull() const;
    void SendPreRender() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    template <class Call>
    void SendToRenderHandlers(Call call) const;

    // Half the view's width and height at the given distance in front of the camera.
    glm::vec2 HalfExtentsAt(float distance) const;
    // Null (after a log line) for an event outside CameraEvent.
    std::vector<std::shared_ptr<CommandBuffer>>* BuffersOf(CameraEvent event, const char* caller);

    std::array<std::vector<std::shared_ptr<CommandBuffer>>, kCameraEventCount> commandBuffers_;
    std::optional<glm::mat4> cullingMatrix_;
    float aspect_ = 0.0f;  // 0: follow the pixel rectangle
};

}  // namespace platform
