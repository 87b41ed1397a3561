/*
 * Empties both static lists in place, so references handed out earlier stay valid.
 */
#include "games/voxel/meshing/ChunkCollider.h"

namespace games::voxel {

void ChunkCollider::Free() {
    vertices_ = {};
    triangles_ = {};
}

}  // namespace games::voxel
