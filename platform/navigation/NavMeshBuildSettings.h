#pragma once

namespace platform {

// The agent a navigation mesh is baked for, in world units and degrees: the mesh keeps `agentRadius`
// away from walls and ledges, needs `agentHeight` of headroom, climbs steps up to `agentClimb` and
// slopes up to `agentSlope`. `voxelSize` is the horizontal cell of the bake (the vertical one is half
// of it): smaller follows the geometry closer and takes longer.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentSlope = 45.0f;
    float agentClimb = 0.4f;
    float voxelSize = 0.5f / 3.0f;
};

}  // namespace platform
