#include "games/voxel/worlds/WorldBoundingsAdjustment.h"

#include "games/voxel/world/Chunk.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"

namespace games::voxel {
namespace {

// Sets one world coordinate of the node's position.
void PlaceOnAxis(platform::Transform* node, int axis, float value) {
    if (node == nullptr) return;
    glm::vec3 position = node->Position();
    position[axis] = value;
    node->SetPosition(position);
}

// The collider's object placed so that the box's face towards the world lies at `edge`.
void PlaceOutside(platform::BoxCollider* collider, int axis, float edge) {
    if (collider != nullptr) PlaceOnAxis(&collider->GetTransform(), axis, collider->size[axis] * 0.5f + edge);
}

}  // namespace

void WorldBoundingsAdjustment::AdjustBoundings(float northPosition, float eastPosition, float topPosition) {
    PlaceOnAxis(_northForceField.Get(), 2, northPosition);
    PlaceOutside(_northCollider.Get(), 2, northPosition);
    PlaceOnAxis(_eastForceField.Get(), 0, eastPosition);
    PlaceOutside(_eastCollider.Get(), 0, eastPosition);
    PlaceOutside(_topCollider.Get(), 1, topPosition);
}

void WorldBoundingsAdjustment::AdjustForceField(Vector3i worldSize) {
    platform::Transform* north = _northForceField.Get();
    if (north == nullptr) return;
    const glm::vec3 profile = north->LocalScale();
    const float sizeX = static_cast<float>(worldSize.x * Chunk::Size);
    const float sizeZ = static_cast<float>(worldSize.z * Chunk::Size);
    // The walls are centred on their sides, also for an odd number of chunks.
    for (platform::Transform* wall : {north, _southForceField.Get()}) {
        if (wall == nullptr) continue;
        wall->SetLocalScale({sizeX, profile.y, profile.z});
        PlaceOnAxis(wall, 0, sizeX * 0.5f);
    }
    for (platform::Transform* wall : {_eastForceField.Get(), _westForceField.Get()}) {
        if (wall == nullptr) continue;
        wall->SetLocalScale({sizeZ, profile.y, profile.z});
        PlaceOnAxis(wall, 2, sizeZ * 0.5f);
    }
}

}  // namespace games::voxel
