#pragma once

#include <vector>

#include "platform/characters/CharacterCollisionQuery.h"
#include "platform/physics/Physics.h"

namespace platform {

// A character controller's sweeps and overlaps through the physics queries: solid colliders on
// the layers of `layerMask`, the controller's own collider left out. `scratch` holds the overlaps
// found, so that moves reuse its storage.
class PhysicsCharacterQuery : public CharacterCollisionQuery {
public:
    PhysicsCharacterQuery(const Collider& self, int layerMask, std::vector<Penetration>& scratch)
        : self_(self), layerMask_(layerMask), penetrations_(scratch) {}

    bool Sweep(const CharacterCapsule& capsule, glm::vec3 direction, float distance, CharacterSweepHit& hit) const override;
    glm::vec3 Depenetration(const CharacterCapsule& capsule) const override;
    bool SurfaceBelow(glm::vec3 from, float distance, glm::vec3& normal) const override;

private:
    const Collider& self_;
    int layerMask_;
    std::vector<Penetration>& penetrations_;
};

}  // namespace platform
