#pragma once

#include <memory>
#include <string>

#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/navigation/NavMeshData.h"
#include "platform/navigation/NavMeshGeometry.h"

namespace platform {

// Bakes a navigation mesh with Recast: the triangles are voxelized, the surfaces the agent can stand
// on (facing up within its slope, with its height free above them) are kept, shrunk by its radius,
// split into regions and traced into polygons that Detour then searches. Runs on the main loop.
class NavMeshBuilder {
public:
    // Null, with a log line naming `owner`, when the settings or the geometry make no mesh.
    static std::unique_ptr<NavMeshData> Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
                                              const std::string& owner);
};

}  // namespace platform
