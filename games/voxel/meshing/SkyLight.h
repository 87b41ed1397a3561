#pragma once

#include <cstdint>
#include <span>
#include <unordered_set>
#include <vector>

#include "games/voxel/meshing/BlockTraits.h"
#include "games/voxel/world/BlockType.h"
#include "games/voxel/world/Vector3i.h"

namespace games::voxel {

class World;

// The sky-light passes behind ChunkRenderer::UpdateHeightColumn and UpdateHeightMap, and the list of
// the Light blocks they met. Each column is worked on a copy of its cells and written back once, with
// the block setters' effects (records, and a dirty mark for every chunk whose light was changed on the
// way, even where a cell ends as it started). Cells outside the world are never written.
// Main loop only.
class SkyLight {
public:
    // Re-lights one column from the top: lit down to the surface, Height marker above it.
    void UpdateColumn(World& world, int x, int z);
    // Darkens and re-lights the 10 x 10 columns around worldPos, then lights around every known Light
    // block.
    void UpdateArea(World& world, Vector3i worldPos);

    // The Light blocks met so far, each once, in the order first met; emptied by Free (and when a pass
    // runs on another world).
    std::span<const Vector3i> LightBlocks() const { return lightBlocks_; }
    void Free();

private:
    struct Cell {
        BlockType type;
        uint8_t light;
        // The light changed at least once during the pass.
        bool touched;
    };

    // Copies column (x, z) into cells_; index SY holds the world's bound above the top.
    void Load(World& world, int x, int z);
    void Commit(World& world, int x, int z);
    void SetLight(int y, int light);
    void SetType(int y, BlockType type);
    bool IsOpen(int y) { return traits_.IsOpen(cells_[y].type); }
    bool IsFilled(int y) { return !IsOpen(y); }
    void MarkLightBlock(World& world, int x, int y, int z);
    void LightAround(World& world, Vector3i position);
    // Forgets the light blocks of another world.
    void Bind(World& world);

    BlockTraits traits_;
    std::vector<Cell> cells_;
    std::vector<Cell> original_;
    int height_ = 0;

    const World* world_ = nullptr;
    std::vector<Vector3i> lightBlocks_;
    std::unordered_set<int64_t> lightBlockKeys_;
};

}  // namespace games::voxel
