/*
 * Wraps a Detour mesh and one query object bound to it, and frees both together. FromTile is the
 * only way to make an instance, so a caller never gets one whose mesh or query is missing.
 */
#include "platform/navigation/NavMeshData.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

namespace platform {

namespace {

// Upper bound on the nodes one path search may use; a search that runs out gives a partial path.
constexpr int kQueryNodes = 2048;

}  // namespace

NavMeshData::NavMeshData() : filter_(std::make_unique<dtQueryFilter>()) {}

// The query points into the mesh, so it goes first. Either may be null after a failed FromTile.
NavMeshData::~NavMeshData() {
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

std::unique_ptr<NavMeshData> NavMeshData::FromTile(unsigned char* tile, int size) {
    std::unique_ptr<NavMeshData> data(new NavMeshData());
    data->mesh_ = dtAllocNavMesh();
    if (!data->mesh_ || dtStatusFailed(data->mesh_->init(tile, size, DT_TILE_FREE_DATA))) {
        dtFree(tile);  // the mesh frees only a tile it took
        return nullptr;
    }
    data->query_ = dtAllocNavMeshQuery();
    // From here the mesh owns the tile, so destroying data frees it; a dtFree here would free it
    // twice.
    if (!data->query_ || dtStatusFailed(data->query_->init(data->mesh_, kQueryNodes))) return nullptr;
    return data;
}

bool NavMeshData::FindNearest(glm::vec3 point, glm::vec3 halfExtents, NavMeshLocation& location) const {
    dtPolyRef polygon = 0;
    float nearest[3];
    // Detour reports success with polygon 0 when the box holds nothing, and `location` then stays
    // as it was.
    if (dtStatusFailed(query_->findNearestPoly(&point.x, &halfExtents.x, filter_.get(), &polygon, nearest)) || polygon == 0) return false;
    location.polygon = polygon;
    location.position = glm::vec3(nearest[0], nearest[1], nearest[2]);
    return true;
}

}  // namespace platform
