#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/rendering/Camera.h"

namespace gamesframework {

// Sizes the orthographic camera on its object so that the view shows UnitsSize world units across
// (Landscape) or up (Portrait), and publishes the view's size and nine anchor points (z = 0). The
// results are computed once, when the handler wakes.
class ViewportHandler : public platform::Component {
public:
    enum class Constraint { Landscape = 0, Portrait = 1 };

    float UnitsSize = 1.0f;
    Constraint constraint = Constraint::Portrait;
    // Its object's camera, found when it wakes.
    platform::Ref<platform::Camera> camera;

    // The last handler created; null once it is destroyed.
    static ViewportHandler* Instance();

    // Finds the camera, becomes the instance, then computes the resolution.
    void Awake() override;

    // Refused with an error, changing nothing, without a camera or with a UnitsSize that is not a
    // positive number.
    void ComputeResolution();

    float Width() const { return width_; }
    float Height() const { return height_; }
    glm::vec3 BottomLeft() const { return bottomLeft_; }
    glm::vec3 BottomCenter() const { return bottomCenter_; }
    glm::vec3 BottomRight() const { return bottomRight_; }
    glm::vec3 MiddleLeft() const { return middleLeft_; }
    glm::vec3 MiddleCenter() const { return middleCenter_; }
    glm::vec3 MiddleRight() const { return middleRight_; }
    glm::vec3 TopLeft() const { return topLeft_; }
    glm::vec3 TopCenter() const { return topCenter_; }
    glm::vec3 TopRight() const { return topRight_; }

private:
    float width_ = 0.0f;
    float height_ = 0.0f;
    glm::vec3 bottomLeft_{0.0f};
    glm::vec3 bottomCenter_{0.0f};
    glm::vec3 bottomRight_{0.0f};
    glm::vec3 middleLeft_{0.0f};
    glm::vec3 middleCenter_{0.0f};
    glm::vec3 middleRight_{0.0f};
    glm::vec3 topLeft_{0.0f};
    glm::vec3 topCenter_{0.0f};
    glm::vec3 topRight_{0.0f};
};

}  // namespace gamesframework
