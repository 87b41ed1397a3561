#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "games/voxel/meshing/BlockTraits.h"
#include "games/voxel/world/Block.h"
#include "games/voxel/world/Vector3i.h"

namespace games::voxel {

class World;

// The flood pass behind ChunkRenderer::LightningFloodArea: from every cell of the 12 x 12 columns
// around a position, light spills into darker open cells, 51 levels per step, in the recursive order
// up, down, z + 1, z - 1, x + 1, x - 1 (a step down passes on the cell's light from before the step).
// The flood reaches at most four cells from where it starts, so it runs on a copy of the 20 x 20
// columns around the position with its recursion marks beside it, and writes the raised cells back
// through the world's light setter. Main loop only.
class LightFlood {
public:
    void FloodArea(World& world, Vector3i worldPos);

    // Every cell the last pass raised, once per raise, in order.
    std::span<const Vector3i> LightningBlocks() const { return raised_; }
    void Free();

private:
    // The copy: 20 x 20 columns (the area and four more on each side), four more layers above and below.
    static constexpr int Reach = 4;
    static constexpr int Width = 12 + 2 * Reach;
    static constexpr int Layer = Width * Width;
    // Cell flags.
    static constexpr uint8_t Stop = 1;     // solid, the world's bound, Unknown or outside
    static constexpr uint8_t Visited = 2;  // on the recursion's path
    static constexpr uint8_t Changed = 4;  // raised by this pass
    static constexpr uint8_t NotRead = 0xFF;
    // Each step costs 51; a cell is raised only to 52 or more, and only above what it holds.
    static constexpr int StepLoss = Block::MinLight;
    static constexpr int LeastRaise = 52;

    void Load(World& world);
    // Stop for a solid, WorldBound or Unknown type, else 0 (looked up once per type and pass).
    uint8_t StopOf(uint8_t type);
    void Flood(int index, int x, int y, int z, uint8_t light, bool firstStep);
    // A step into a neighbour given `light`; left out when the neighbour would stop at once (too little
    // light to pass on, no darker cell, or a stop or visited cell).
    void Spread(int index, int x, int y, int z, uint8_t light) {
        if (light >= LeastRaise + StepLoss && lights_[index] < light - StepLoss && (flags_[index] & (Stop | Visited)) == 0) {
            Flood(index, x, y, z, light, false);
        }
    }
    int IndexOf(int x, int y, int z) const { return (x - x0_) + Width * (z - z0_) + Layer * (y + Reach); }

    BlockTraits traits_;
    std::array<uint8_t, 256> stops_{};
    int x0_ = 0;
    int z0_ = 0;
    std::vector<uint8_t> lights_;
    std::vector<uint8_t> flags_;
    std::vector<int> changed_;
    std::vector<Vector3i> raised_;
};

}  // namespace games::voxel
