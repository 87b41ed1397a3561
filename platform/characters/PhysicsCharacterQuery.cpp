#include "platform/characters/PhysicsCharacterQuery.h"

namespace platform {

bool PhysicsCharacterQuery::Sweep(const CharacterCapsule& capsule, glm::vec3 direction, float distance, CharacterSweepHit& hit) const {
    // Straight up or down, only the leading end ball can meet anything first: the rest of the
    // capsule moves through room it filled already. One ball sweeps past fewer triangles.
    glm::vec3 from = capsule.Bottom();
    glm::vec3 to = capsule.Top();
    if (direction.x == 0.0f && direction.z == 0.0f) from = to = direction.y < 0.0f ? capsule.Bottom() : capsule.Top();
    RaycastHit found;
    if (!Physics::CapsuleCast(from, to, capsule.radius, direction, found, distance, layerMask_, QueryTriggerInteraction::Ignore, &self_)) {
        return false;
    }
    hit = CharacterSweepHit{found.distance, found.point, found.normal, found.collider};
    return true;
}

glm::vec3 PhysicsCharacterQuery::Depenetration(const CharacterCapsule& capsule) const {
    if (Physics::ComputeCapsulePenetrations(capsule.Bottom(), capsule.Top(), capsule.radius, penetrations_, layerMask_, &self_) == 0) {
        return glm::vec3(0.0f);
    }
    // The deepest first; the rounds of recovery take the others.
    return penetrations_.front().direction * penetrations_.front().distance;
}

bool PhysicsCharacterQuery::SurfaceBelow(glm::vec3 from, float distance, glm::vec3& normal) const {
    RaycastHit found;
    if (!Physics::Raycast(from, glm::vec3(0.0f, -1.0f, 0.0f), found, distance, layerMask_, QueryTriggerInteraction::Ignore)) return false;
    normal = found.normal;
    return true;
}

}  // namespace platform
