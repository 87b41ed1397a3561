#include "platform/navigation/AgentSteering.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace platform {

namespace {

glm::vec3 Flat(glm::vec3 v) { return {v.x, 0.0f, v.z}; }

glm::vec3 ClampLength(glm::vec3 v, float limit) {
    const float length = glm::length(v);
    return length > limit && length > 0.0f ? v * (limit / length) : v;
}

}  // namespace

AgentSteering::Step AgentSteering::Advance(glm::vec3 velocity, glm::vec3 toCorner, float remaining, bool lastCorner,
                                           float deltaTime) const {
    const float toStop = std::max(remaining - stoppingDistance, 0.0f);
    const glm::vec3 direction = Flat(toCorner);
    float desiredSpeed = speed;
    // The speed from which braking at `acceleration` ends at rest exactly where the agent stops.
    if (autoBraking) desiredSpeed = std::min(desiredSpeed, std::sqrt(2.0f * acceleration * toStop));
    const float directionLength = glm::length(direction);
    const glm::vec3 desired = directionLength > 0.0f ? direction * (desiredSpeed / directionLength) : glm::vec3(0.0f);
    Step step;
    step.velocity = Flat(velocity) + ClampLength(desired - Flat(velocity), acceleration * deltaTime);
    step.offset = step.velocity * deltaTime;
    // The last stretch is straight: never past the point where the agent stops.
    if (lastCorner) step.offset = ClampLength(step.offset, toStop);
    return step;
}

}  // namespace platform
