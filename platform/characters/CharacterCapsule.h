#pragma once

#include <glm/vec3.hpp>

namespace platform {

// An upright capsule in world space: `height` from the bottom of its lower cap to the top of its
// upper one (at least twice the radius), around `center`.
struct CharacterCapsule {
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;

    // The centres of the two caps.
    glm::vec3 Bottom() const { return center - glm::vec3(0.0f, HalfSegment(), 0.0f); }
    glm::vec3 Top() const { return center + glm::vec3(0.0f, HalfSegment(), 0.0f); }
    float HalfSegment() const { return height * 0.5f > radius ? height * 0.5f - radius : 0.0f; }
};

}  // namespace platform
