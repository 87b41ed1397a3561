/*
 * Offsets a rest position by two sine waves whose phases advance with speed times time, so a
 * faster walk bobs faster.
 */
#include "platform/characters/HeadBob.h"

#include <cmath>
#include <numbers>

namespace platform {

namespace {

// One full period of Sway, so wrapping a phase here causes no jump.
constexpr float kCycle = 2.0f;

float Sway(float cycle) { return std::sin(std::numbers::pi_v<float> * cycle); }

}  // namespace

void HeadBob::Setup(glm::vec3 restPosition, float stepInterval) {
    restPosition_ = restPosition;
    stepInterval_ = stepInterval > 0.0f ? stepInterval : 1.0f;
    cycleX_ = 0.0f;
    cycleY_ = 0.0f;
}

glm::vec3 HeadBob::DoHeadBob(float speed, float deltaTime) {
    const glm::vec3 position = restPosition_ + glm::vec3(Sway(cycleX_) * horizontalBobRange, Sway(cycleY_) * verticalBobRange, 0.0f);
    // Advanced after the position is taken, so the first call after Setup returns the rest
    // position.
    const float advance = speed * deltaTime / stepInterval_;
    cycleX_ = std::fmod(cycleX_ + advance, kCycle);
    cycleY_ = std::fmod(cycleY_ + advance * verticalToHorizontalRatio, kCycle);
    return position;
}

}  // namespace platform
