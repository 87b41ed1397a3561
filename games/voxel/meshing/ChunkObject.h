#pragma once

#include "games/voxel/meshing/ChunkMeshSource.h"
#include "platform/assets/Mesh.h"
#include "platform/core/Component.h"

namespace games::voxel {

class Chunk;

// The scene object that shows one chunk: owns its render mesh and collision mesh and rebuilds both,
// at most once per frame, in the late phase after it was marked dirty (however often it was marked).
class ChunkObject : public platform::Component {
public:
    // When dirty: clears the flag and rebuilds the chunk's meshes (Chunk::RefreshChunkMesh).
    void LateUpdate() override;

    void SetDirty() { _dirty = true; }
    bool Dirty() const { return _dirty; }
    // The chunk shown; set by Chunk::SetChunkObject. The chunk outlives its object.
    void SetChunk(Chunk* chunk) { _chunk = chunk; }
    Chunk* GetChunk() const { return _chunk; }

    platform::Mesh& ChunkMesh() { return chunkMesh_; }
    platform::Mesh& ChunkCollider() { return chunkCollider_; }
    // What the meshes were built from (kept by the mesher).
    ChunkMeshSource& MeshSource() { return meshSource_; }

private:
    Chunk* _chunk = nullptr;
    bool _dirty = false;
    platform::Mesh chunkMesh_;
    platform::Mesh chunkCollider_;
    ChunkMeshSource meshSource_;
};

}  // namespace games::voxel
