/*
 * Rewrites the local position as the one recorded in Awake plus _offset, so offsets never add up.
 */
#include "games/voxel/npc/ForceOffset.h"

#include "platform/core/Transform.h"

namespace games::voxel {

void ForceOffset::Awake() { _initialPosition = GetTransform().LocalPosition(); }

void ForceOffset::LateUpdate() { GetTransform().SetLocalPosition(_initialPosition + _offset); }

}  // namespace games::voxel
