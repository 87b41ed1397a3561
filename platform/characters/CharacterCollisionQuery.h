#pragma once

#include <glm/vec3.hpp>

#include "platform/characters/CharacterCapsule.h"

namespace platform {

class Collider;

// Where a swept capsule first touches a collider.
struct CharacterSweepHit {
    float distance = 0.0f;  // along the sweep
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};  // of the surface, toward the capsule
    Collider* collider = nullptr;
};

// What a character controller asks of the world while it moves: the colliders it collides with
// (solid, on the layers it collides with, not its own).
class CharacterCollisionQuery {
public:
    virtual ~CharacterCollisionQuery() = default;
    // The first collider the capsule touches moving `distance` along the unit `direction`; none for
    // one it overlaps already.
    virtual bool Sweep(const CharacterCapsule& capsule, glm::vec3 direction, float distance, CharacterSweepHit& hit) const = 0;
    // The smallest move that takes the capsule out of what it overlaps, roughly (zero when nothing).
    virtual glm::vec3 Depenetration(const CharacterCapsule& capsule) const = 0;
    // The normal of the first surface straight below `from` within `distance`.
    virtual bool SurfaceBelow(glm::vec3 from, float distance, glm::vec3& normal) const = 0;
};

}  // namespace platform
