#pragma once

#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace platform {

// A point on a navigation mesh and the polygon it lies in (0: none).
struct NavMeshLocation {
    uint64_t polygon = 0;
    glm::vec3 position{0.0f};
};

// One baked navigation mesh (a single Detour tile) with the query object its users share. Queries run
// on the main loop only.
class NavMeshData {
public:
    // Takes the tile that dtCreateNavMeshData made; null when Detour refuses it.
    static std::unique_ptr<NavMeshData> FromTile(unsigned char* tile, int size);
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    // The nearest point of the mesh to `point` within the box of `halfExtents` around it.
    bool FindNearest(glm::vec3 point, glm::vec3 halfExtents, NavMeshLocation& location) const;

    dtNavMeshQuery& Query() const { return *query_; }
    const dtQueryFilter& Filter() const { return *filter_; }

private:
    NavMeshData();

    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    std::unique_ptr<dtQueryFilter> filter_;
};

}  // namespace platform
