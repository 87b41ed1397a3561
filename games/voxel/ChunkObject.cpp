/*
 * Refreshes a chunk's mesh at most once per frame, however often it was marked dirty.
 */
#include "games/voxel/ChunkObject.h"

#include "games/voxel/Chunk.h"

namespace games::voxel {

void ChunkObject::LateUpdate() {
    if (!_dirty) return;
    // Cleared before the refresh, so a mark set while refreshing survives until the next frame.
    _dirty = false;
    if (_chunk != nullptr) _chunk->RefreshChunkMesh();
}

}  // namespace games::voxel
