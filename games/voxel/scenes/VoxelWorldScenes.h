#pragma once

namespace platform {
class Engine;
class SceneBuilder;
}  // namespace platform

namespace games::voxel {

// Registers the world scenes "VoxelPlayer" (free-build), "VoxelColoring" (first-person colour-by-number)
// and "VoxelPainter" (colour-by-number on a model seen from outside), and the chunk prefab.
void RegisterVoxelWorldScenes(platform::Engine& engine);

// The prefab of a chunk object, which the world controllers make their chunks from.
inline constexpr const char* kChunkPrefab = "VoxelChunk";

class WorldBoundingsAdjustment;

// The walls round a drawing ("WorldBoundings"): a force field on each side, spanning it in its local x
// (the east and west ones turned a quarter), and the solid colliders just outside; the north, east and
// top ones follow the drawing's size, the south and west ones stay along the origin.
WorldBoundingsAdjustment& BuildColoringWalls(platform::SceneBuilder& builder);

}  // namespace games::voxel
