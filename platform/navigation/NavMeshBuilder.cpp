/*
 * Turns world-space triangles into a single Detour tile, or into null and a log line. Build checks
 * settings and geometry first, because MakeConfig divides by the voxel size and reads the first
 * vertex. One rcConfig then carries the sizes, mostly counted in cells, through Voxelize and
 * Trace, which fill the shared RecastParts in turn: heightfield, compact heightfield, contours,
 * polygons, detail. MakeTile packs the last two into Detour's own format, after which the
 * intermediate parts can be freed.
 */
#include "platform/navigation/NavMeshBuilder.h"

#include <cmath>
#include <cstring>
#include <vector>

#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include "platform/util/EngineLog.h"

namespace platform {

namespace {

// Detour's default query filter accepts a polygon only if it carries at least one flag bit, so a
// polygon left at 0 would never be found or crossed.
constexpr unsigned short kWalkableFlag = 1;
// Detour's own limit per polygon; dtCreateNavMeshData refuses a larger value.
constexpr int kMaxVerticesPerPolygon = 6;
// A bake past this many cells a side would take seconds and a lot of memory.
constexpr int kMaxGridCells = 4096;

// Owns Recast's intermediate results, so every early return frees them. An allocation may fail and
// leave null, which the free functions accept; a copy would free twice.
struct RecastParts {
    rcHeightfield* solid = rcAllocHeightfield();
    rcCompactHeightfield* compact = rcAllocCompactHeightfield();
    rcContourSet* contours = rcAllocContourSet();
    rcPolyMesh* polygons = rcAllocPolyMesh();
    rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();

    RecastParts() = default;
    RecastParts(const RecastParts&) = delete;
    RecastParts& operator=(const RecastParts&) = delete;
    ~RecastParts() {
        rcFreePolyMeshDetail(detail);
        rcFreePolyMesh(polygons);
        rcFreeContourSet(contours);
        rcFreeCompactHeightfield(compact);
        rcFreeHeightField(solid);
    }
    bool Allocated() const { return solid && compact && contours && polygons && detail; }
};

// The finite check is needed besides the ranges: infinity passes "above zero" and would later be
// converted to int. Radius, climb and slope may be 0, but height and voxel size may not.
bool ValidSettings(const NavMeshBuildSettings& s) {
    const bool finite = std::isfinite(s.agentRadius) && std::isfinite(s.agentHeight) && std::isfinite(s.agentSlope) &&
                        std::isfinite(s.agentClimb) && std::isfinite(s.voxelSize);
    return finite && s.voxelSize > 0.0f && s.agentRadius >= 0.0f && s.agentHeight > 0.0f && s.agentClimb >= 0.0f && s.agentSlope >= 0.0f &&
           s.agentSlope < 90.0f;
}

rcConfig MakeConfig(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings) {
    rcConfig config;
    std::memset(&config, 0, sizeof(config));
    config.cs = settings.voxelSize;
    config.ch = settings.voxelSize * 0.5f;
    config.walkableSlopeAngle = settings.agentSlope;
    // Rounding is toward caution: height and radius go up, climb goes down. With the default
    // voxelSize, ch is about 0.083, so a climb of 0.4 is 4.8 cells and becomes 4, about 0.33
    // units. Recast needs a height of at least 3 cells.
    config.walkableHeight = std::max(3, static_cast<int>(std::ceil(settings.agentHeight / config.ch)));
    config.walkableClimb = static_cast<int>(std::floor(settings.agentClimb / config.ch));
    config.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / config.cs));
    config.maxEdgeLen = static_cast<int>(12.0f / config.cs);
    config.maxSimplificationError = 1.3f;
    // Both areas count cells, so they shrink with voxelSize: isolated regions under 64 cells are
    // dropped, and regions under 400 are merged into neighbours where possible.
    config.minRegionArea = 8 * 8;
    config.mergeRegionArea = 20 * 20;
    config.maxVertsPerPoly = kMaxVerticesPerPolygon;
    config.detailSampleDist = 6.0f * config.cs;
    config.detailSampleMaxError = config.ch;
    // Needs at least one vertex, and reads the vec3 array as packed floats.
    rcCalcBounds(&geometry.vertices[0].x, static_cast<int>(geometry.vertices.size()), config.bmin, config.bmax);
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
    return config;
}

// Voxelizes the triangles and keeps the spans an agent can stand on and walk between.
bool Voxelize(rcContext& context, const NavMeshGeometry& geometry, const rcConfig& config, RecastParts& parts) {
    const float* vertices = &geometry.vertices[0].x;
    const int vertexCount = static_cast<int>(geometry.vertices.size());
    const int triangleCount = static_cast<int>(geometry.triangles.size() / 3);
    if (!rcCreateHeightfield(&context, *parts.solid, config.width, config.height, config.bmin, config.bmax, config.cs, config.ch))
        return false;
    // Recast marks only the triangles within the slope. The others keep area 0, not walkable, but
    // are still rasterized, so walls and steep faces block the space they fill.
    std::vector<unsigned char> areas(triangleCount, 0);
    rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, vertices, vertexCount, geometry.triangles.data(), triangleCount,
                            areas.data());
    if (!rcRasterizeTriangles(&context, vertices, vertexCount, geometry.triangles.data(), areas.data(), triangleCount, *parts.solid,
                              config.walkableClimb)) {
        return false;
    }
    // This filter can make spans walkable again, such as a low kerb, so it has to run before the
    // two that take away ledges and spans without headroom.
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *parts.solid);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *parts.solid);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *parts.solid);
    return rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *parts.solid, *parts.compact);
}

// Shrinks the walkable area by the agent's radius and traces it into polygons with height detail.
bool Trace(rcContext& context, const rcConfig& config, RecastParts& parts) {
    // Each step reads what the one before it wrote, and the first failure ends the chain. Erosion
    // comes first so that regions and contours already keep the agent's distance from walls; the
    // regions are grown from the distance field. The 0 is the border size, as there are no
    // neighbouring tiles.
    return rcErodeWalkableArea(&context, config.walkableRadius, *parts.compact) && rcBuildDistanceField(&context, *parts.compact) &&
           rcBuildRegions(&context, *parts.compact, 0, config.minRegionArea, config.mergeRegionArea) &&
           rcBuildContours(&context, *parts.compact, config.maxSimplificationError, config.maxEdgeLen, *parts.contours) &&
           rcBuildPolyMesh(&context, *parts.contours, config.maxVertsPerPoly, *parts.polygons) &&
           rcBuildPolyMeshDetail(&context, *parts.polygons, *parts.compact, config.detailSampleDist, config.detailSampleMaxError,
                                 *parts.detail);
}

// The params only borrow the Recast arrays; dtCreateNavMeshData copies them into one new block,
// which FromTile takes over. It fails when there are no polygons.
std::unique_ptr<NavMeshData> MakeTile(const rcConfig& config, const NavMeshBuildSettings& settings, RecastParts& parts) {
    rcPolyMesh& polygons = *parts.polygons;
    for (int i = 0; i < polygons.npolys; ++i) {
        if (polygons.areas[i] == RC_WALKABLE_AREA) polygons.flags[i] = kWalkableFlag;
    }
    dtNavMeshCreateParams params;
    std::memset(&params, 0, sizeof(params));
    params.verts = polygons.verts;
    params.vertCount = polygons.nverts;
    params.polys = polygons.polys;
    params.polyAreas = polygons.areas;
    params.polyFlags = polygons.flags;
    params.polyCount = polygons.npolys;
    params.nvp = polygons.nvp;
    params.detailMeshes = parts.detail->meshes;
    params.detailVerts = parts.detail->verts;
    params.detailVertsCount = parts.detail->nverts;
    params.detailTris = parts.detail->tris;
    params.detailTriCount = parts.detail->ntris;
    // World units here, unlike the cell counts of the same names in rcConfig.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentClimb;
    rcVcopy(params.bmin, polygons.bmin);
    rcVcopy(params.bmax, polygons.bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    params.buildBvTree = true;
    unsigned char* tile = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &tile, &size)) return nullptr;
    return NavMeshData::FromTile(tile, size);
}

}  // namespace

std::unique_ptr<NavMeshData> NavMeshBuilder::Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
                                                   const std::string& owner) {
    if (!ValidSettings(settings)) {
        EngineLog::Error("NavMeshSurface '" + owner +
                         "': the agent settings make no navigation mesh (sizes above zero, a slope below 90 degrees)");
        return nullptr;
    }
    if (geometry.Empty()) {
        EngineLog::Warning("NavMeshSurface '" + owner + "': no mesh to bake a navigation mesh from");
        return nullptr;
    }
    const rcConfig config = MakeConfig(geometry, settings);
    // Checked before the heightfield is allocated. At the default voxelSize, 4096 cells are about
    // 682 units. The config's height is the grid's extent along z, not upward.
    if (config.width > kMaxGridCells || config.height > kMaxGridCells) {
        EngineLog::Error("NavMeshSurface '" + owner + "': the meshes span " + std::to_string(config.width) + " x " +
                         std::to_string(config.height) + " cells, more than " + std::to_string(kMaxGridCells) + " a side; raise voxelSize");
        return nullptr;
    }
    rcContext context(false);
    RecastParts parts;
    std::unique_ptr<NavMeshData> data;
    // Allocated has to come first, since the steps dereference the parts. A failure in any step
    // leaves data null and ends in the warning below.
    if (parts.Allocated() && Voxelize(context, geometry, config, parts) && Trace(context, config, parts))
        data = MakeTile(config, settings, parts);
    if (!data) EngineLog::Warning("NavMeshSurface '" + owner + "': the meshes hold no surface an agent can walk on");
    return data;
}

}  // namespace platform
