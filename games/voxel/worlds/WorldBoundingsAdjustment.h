#pragma once

#include "games/voxel/world/Vector3i.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class BoxCollider;
class Transform;
}  // namespace platform

namespace games::voxel {

// The walls round a drawing: four force fields (the visible walls, each spanning its side in its
// local x) and the north, east and top colliders that keep the player inside; the south and west
// colliders stay along the origin sides where the scene puts them. All positions are world positions.
class WorldBoundingsAdjustment : public platform::Component {
public:
    // Scene data.
    platform::Ref<platform::Transform> _northForceField;
    platform::Ref<platform::BoxCollider> _northCollider;
    platform::Ref<platform::Transform> _eastForceField;
    platform::Ref<platform::BoxCollider> _eastCollider;
    platform::Ref<platform::BoxCollider> _topCollider;
    platform::Ref<platform::Transform> _westForceField;
    platform::Ref<platform::Transform> _southForceField;

    // The north wall at z = northPosition and the east wall at x = eastPosition, their colliders just
    // outside them, the top collider just above topPosition.
    void AdjustBoundings(float northPosition, float eastPosition, float topPosition);
    // Each wall as wide as its side of a world of `worldSize` chunks and centred on it; heights and
    // depths are the north wall's.
    void AdjustForceField(Vector3i worldSize);
};

}  // namespace games::voxel
