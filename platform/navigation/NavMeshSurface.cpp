/*
 * Enabling only marks the surface for baking and registers it; NavigationWorld calls BuildNavMesh
 * later. Disabling drops the mesh.
 */
#include "platform/navigation/NavMeshSurface.h"

#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavMeshGeometry.h"
#include "platform/navigation/NavigationWorld.h"

namespace platform {

NavMeshSurface::NavMeshSurface() = default;

NavMeshSurface::~NavMeshSurface() = default;

void NavMeshSurface::OnEnable() {
    bakePending_ = true;
    NavigationWorld::Current().AddSurface(*this);
}

void NavMeshSurface::OnDisable() {
    bakePending_ = false;
    data_.reset();
    NavigationWorld::Current().RemoveSurface(*this);
}

// Clearing the flag spares a second bake in the next step. The revision rises even when the bake
// fails, since the old mesh is gone then too.
void NavMeshSurface::BuildNavMesh() {
    bakePending_ = false;
    data_ = NavMeshBuilder::Build(NavMeshGeometry::Collect(GetGameObject()), buildSettings, GetGameObject().Name());
    NavigationWorld::Current().MeshesChanged();
}

}  // namespace platform
