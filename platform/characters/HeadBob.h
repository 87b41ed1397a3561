#pragma once

#include <glm/vec3.hpp>

namespace platform {

// Sways a first-person camera while its character walks: sideways by up to horizontalBobRange and up
// and down by up to verticalBobRange around its rest position, one sideways sway every two step
// intervals at a speed of 1 (faster when faster), the vertical one verticalToHorizontalRatio times
// as often.
class HeadBob {
public:
    float horizontalBobRange = 0.1f;
    float verticalBobRange = 0.1f;
    float verticalToHorizontalRatio = 2.0f;

    void Setup(glm::vec3 restPosition, float stepInterval);
    // The camera's local position after walking at `speed` for `deltaTime`.
    glm::vec3 DoHeadBob(float speed, float deltaTime);

private:
    glm::vec3 restPosition_{0.0f};
    float stepInterval_ = 1.0f;
    float cycleX_ = 0.0f;  // 0..2: one sway
    float cycleY_ = 0.0f;
};

}  // namespace platform
