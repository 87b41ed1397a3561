/*
 * Connects a chunk's two meshes to the components that draw and collide with them. Awake hands the
 * meshes over once, and rebuilds refill the same mesh objects. LateUpdate asks the chunk for a
 * rebuild when marked, and MeshesBuilt then passes the collision mesh to the collider again. The
 * material set is static and lasts until Clear.
 */
#include "games/voxel/meshing/ChunkObject.h"

#include <string>

#include "games/voxel/rendering/ChunkMeshRenderer.h"
#include "games/voxel/world/BaseWorldController.h"
#include "games/voxel/world/Chunk.h"
#include "games/voxel/world/VoxelColoringColorNumberData.h"
#include "platform/core/GameObject.h"
#include "platform/rendering/MeshFilter.h"
#include "platform/rendering/MeshRenderer.h"
#include "platform/util/EngineLog.h"

namespace games::voxel {
namespace {

template <class T>
T& GetOrAdd(platform::GameObject& object) {
    if (T* component = object.GetComponent<T>()) return *component;
    return object.AddComponent<T>();
}

}  // namespace

ChunkObject::ChunkObject() : chunkMesh_(std::make_shared<platform::Mesh>()), chunkCollider_(std::make_shared<platform::Mesh>()) {}

void ChunkObject::Awake() {
    platform::GameObject& object = GetGameObject();
    GetOrAdd<platform::MeshFilter>(object).sharedMesh = chunkMesh_;
    // Looks for the base type, so a renderer of another kind already on the object is kept.
    platform::MeshRenderer* renderer = object.GetComponent<platform::MeshRenderer>();
    if (renderer == nullptr) renderer = &object.AddComponent<ChunkMeshRenderer>();
    renderer->sharedMaterials = SharedMaterials();
    collider_ = &GetOrAdd<platform::MeshCollider>(object);
    // Covers meshes built before the collider was known, when MeshesBuilt had nothing to set.
    MeshesBuilt();
}

void ChunkObject::LateUpdate() {
    if (!_dirty) return;
    // Cleared first, so that a mark set during the rebuild lasts until the next frame. Without a
    // chunk the mark is dropped.
    _dirty = false;
    if (_chunk != nullptr) _chunk->RefreshChunkMesh();
}

void ChunkObject::MeshesBuilt() {
    // A collider of no triangles would only complain.
    if (platform::MeshCollider* collider = collider_.Get())
        collider->SetSharedMesh(chunkCollider_->IndexCount() > 0 ? chunkCollider_ : nullptr);
}

const std::vector<std::shared_ptr<platform::Material>>& ChunkObject::SharedMaterials() {
    // An empty set also counts as built, so missing world data is logged once and not by each
    // chunk object. Clear ends the life of the returned reference.
    if (!materials_) materials_ = BuildMaterials();
    return *materials_;
}

void ChunkObject::Clear() { materials_.reset(); }

std::vector<std::shared_ptr<platform::Material>> ChunkObject::BuildMaterials() {
    const std::shared_ptr<const WorldData>& data = BaseWorldController::WorldData();
    if (!data) {
        platform::EngineLog::Error("[Voxel] ChunkObject: no world data to take the chunk materials from; the chunks are not drawn");
        return {};
    }
    const std::string world = "[Voxel] ChunkObject: the world data '" + data->WorldId() + "'";
    // A missing material stays in the list as null, so that positions still match the sub-mesh
    // numbers.
    std::vector<std::shared_ptr<platform::Material>> materials{data->OpaqueMaterial(), data->TransparentMaterial()};
    if (!materials[0]) platform::EngineLog::Error(world + " has no opaque material; solid blocks draw in magenta");
    if (!materials[1]) platform::EngineLog::Error(world + " has no transparent material; water draws in magenta");
    if (const auto* drawing = dynamic_cast<const VoxelColoringColorNumberData*>(data.get())) {
        std::shared_ptr<platform::Material> number = drawing->NumberMaterial();
        if (!number) {
            platform::EngineLog::Warning(world + " has no number material; its numbered blocks draw with the opaque material");
            number = materials[0];
        }
        materials.push_back(std::move(number));
    }
    return materials;
}

}  // namespace games::voxel
