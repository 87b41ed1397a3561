#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/navigation/NavMeshData.h"

namespace platform {

// Marks the meshes of its object and its active children (their mesh filters) as the ground that
// navigation agents walk on: while the surface is active and enabled, a navigation mesh is baked
// from them for an agent of `buildSettings` before the next navigation step (so a scene's surfaces
// bake once the scene is loaded), and agents find their way on it. Obstacles are meshes under the
// surface like the ground: what stands higher than the agent climbs, or slopes more than it walks,
// is left out. The baked mesh follows the ground within a voxel (it lies up to voxelSize / 2 above
// it). Moved or changed meshes take effect with BuildNavMesh.
class NavMeshSurface : public Component {
public:
    NavMeshSurface();
    ~NavMeshSurface() override;

    NavMeshBuildSettings buildSettings;

    // Bakes again now from the meshes as they are; on failure (logged) the surface has no mesh.
    void BuildNavMesh();
    // Null while nothing was baked or the bake failed.
    const std::shared_ptr<NavMeshData>& Data() const { return data_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationWorld;

    std::shared_ptr<NavMeshData> data_;
    bool bakePending_ = false;
};

}  // namespace platform
