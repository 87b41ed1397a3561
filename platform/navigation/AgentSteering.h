#pragma once

#include <glm/vec3.hpp>

namespace platform {

// How an agent moves toward the next corner of its path in one step, on the ground plane: its
// velocity turns toward the corner at full speed, changing by at most `acceleration` per second, and
// near the end of the path it brakes so that it comes to rest where `stoppingDistance` is left.
struct AgentSteering {
    float speed = 3.5f;
    float acceleration = 8.0f;
    float stoppingDistance = 0.0f;
    bool autoBraking = true;

    struct Step {
        glm::vec3 velocity{0.0f};
        glm::vec3 offset{0.0f};
    };
    // `toCorner`: from the agent to the next corner; `remaining`: the path's length from the agent
    // to its end; `lastCorner`: the next corner is the end.
    Step Advance(glm::vec3 velocity, glm::vec3 toCorner, float remaining, bool lastCorner, float deltaTime) const;
};

}  // namespace platform
