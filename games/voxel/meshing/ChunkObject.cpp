#include "games/voxel/meshing/ChunkObject.h"

#include "games/voxel/world/Chunk.h"

namespace games::voxel {

void ChunkObject::LateUpdate() {
    if (!_dirty) return;
    _dirty = false;
    if (_chunk != nullptr) _chunk->RefreshChunkMesh();
}

}  // namespace games::voxel
