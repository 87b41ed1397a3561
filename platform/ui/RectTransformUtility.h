#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace platform {

class Camera;
class RectTransform;

// Screen-point conversions for UI rectangles. Screen points are in pixels from the screen's
// bottom-left corner, y up. On a screen-space overlay canvas world units are screen pixels, and the
// camera is none; a camera-space canvas is reached through its camera (Canvas::EventCamera).
class RectTransformUtility {
public:
    RectTransformUtility() = delete;

    // The point of the rectangle's plane under the screen point, in world units; false when the plane
    // is edge-on to the screen.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint, const Camera* camera,
                                                   glm::vec3& worldPoint);
    // The same in the rectangle's local units (the pivot is the origin).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint, const Camera* camera,
                                                   glm::vec2& localPoint);
    // Whether the screen point falls inside the rectangle (its minimum edges in, its maximum edges out).
    static bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint, const Camera* camera = nullptr);
    static glm::vec2 WorldToScreenPoint(const Camera* camera, glm::vec3 worldPoint);
};

}  // namespace platform
