#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "games/voxel/meshing/ChunkMeshSource.h"
#include "platform/assets/Mesh.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/MeshCollider.h"
#include "platform/rendering/Material.h"

namespace games::voxel {

class Chunk;

// The scene object that shows one chunk: owns its render mesh and collision mesh and rebuilds both,
// at most once per frame, in the late phase after it was marked dirty (however often it was marked).
// It draws the render mesh through the object's mesh filter and renderer (a ChunkMeshRenderer) and
// collides through its mesh collider, each added when the object has none; the renderer's materials
// are the set that every chunk object of the open world shares.
class ChunkObject : public platform::Component {
public:
    ChunkObject();

    // The creation step: the meshes handed to the filter and the collider, the shared material set to
    // the renderer (built first when there is none).
    void Awake() override;
    // When dirty: clears the flag and rebuilds the chunk's meshes (Chunk::RefreshChunkMesh).
    void LateUpdate() override;

    void SetDirty() { _dirty = true; }
    bool Dirty() const { return _dirty; }
    // The chunk shown; set by Chunk::SetChunkObject. The chunk outlives its object.
    void SetChunk(Chunk* chunk) { _chunk = chunk; }
    Chunk* GetChunk() const { return _chunk; }

    platform::Mesh& ChunkMesh() { return *chunkMesh_; }
    platform::Mesh& ChunkCollider() { return *chunkCollider_; }
    // What the meshes were built from (kept by the mesher).
    ChunkMeshSource& MeshSource() { return meshSource_; }
    // Told by the mesher after it rebuilt the meshes: the collider takes the new collision mesh (none
    // while the chunk has no solid face).
    void MeshesBuilt();

    // The materials of the chunks' sub-meshes in order (solid, water, then coloring blocks), built from
    // BaseWorldController::WorldData() by the first chunk object made after Clear(): two, or three for
    // a colour-by-number drawing.
    static const std::vector<std::shared_ptr<platform::Material>>& SharedMaterials();
    // Forgets the set, so that the next chunk object builds it again from the world data of its time.
    static void Clear();

private:
    static std::vector<std::shared_ptr<platform::Material>> BuildMaterials();

    Chunk* _chunk = nullptr;
    bool _dirty = false;
    std::shared_ptr<platform::Mesh> chunkMesh_;
    std::shared_ptr<platform::Mesh> chunkCollider_;
    ChunkMeshSource meshSource_;
    platform::Ref<platform::MeshCollider> collider_;

    static inline std::optional<std::vector<std::shared_ptr<platform::Material>>> materials_;
};

}  // namespace games::voxel
