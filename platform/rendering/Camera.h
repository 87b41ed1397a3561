#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/math/Ray.h"
#include "platform/math/Rect.h"

namespace platform {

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
    // The part of the screen drawn into, in fractions of the screen (clamped to it).
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};
    // Cameras draw in increasing depth.
    float depth = 0.0f;

    // The first enabled camera whose object is tagged "MainCamera"; null when there is none.
    static Camera* Main();
    // The enabled cameras by depth (ties in the order they were enabled).
    static const std::vector<Camera*>& AllCameras();

    // The screen rectangle the camera draws into, in pixels.
    Rect PixelRect() const;
    // Width over height of the pixel rectangle; 1 when it is empty.
    float Aspect() const;

    glm::vec3 ScreenToViewportPoint(glm::vec3 screen) const;
    glm::vec3 ViewportToScreenPoint(glm::vec3 viewport) const;
    glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const;
    glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    // From the near plane through the screen point.
    Ray ScreenPointToRay(glm::vec3 screen) const;
    Ray ViewportPointToRay(glm::vec3 viewport) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    // Half the view's width and height at the given distance in front of the camera.
    glm::vec2 HalfExtentsAt(float distance) const;
};

}  // namespace platform
