#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "games/voxel/world/BlockType.h"

namespace logger {
class TbLogger;
}

namespace games::voxel {

class World;

// World-wide type rewrites of colour-by-number drawings: numbered blocks One..Sixteen (128..143) and
// their painted colour blocks ColorOne..ColorSixteen (144..159). Every rewrite visits the cells in
// the byte store's order (x fastest, then y, then z), writes through the byte store, marks the chunk of every changed block
// dirty and returns the number of blocks it changed.
class ColoringBlockEdits {
public:
    ColoringBlockEdits(World& world, logger::TbLogger& logger) : world_(world), logger_(logger) {}

    // Every colour block back to its numbered block.
    int ColorToNumber();
    // Numbered blocks become their colour blocks and colour blocks their numbered ones, so two swaps
    // restore the drawing.
    int SwapNumbersAndColors();
    // Numbered blocks become Air.
    int RemoveNumbered();
    // Light blocks become Air.
    int RemoveLights();

    // Adds the numbered blocks of colour number n to counts[n - 1]. A number without an entry in
    // `counts` is skipped; one log line names the numbers skipped.
    void AddNumberedBlockCounts(std::vector<int32_t>& counts) const;

    // Restores the numbered and colour blocks from a world file (the three block extents with their
    // sign bits cleared, then two bytes per block): every cell whose type in the file is 128..159
    // takes that type. A file whose extents differ from the world's is refused with a log line before
    // any block changes; a file that ends early logs "[VoxelColoring] Reset Exception: {0}" at Info
    // and leaves the cells whose bytes it holds restored. False when it did not read to the end.
    bool RestoreFromWorldFile(std::span<const uint8_t> file);

private:
    // Visits every cell; `rewrite` returns the new type, or the same one to leave it.
    int Rewrite(const std::function<voxel::BlockType(voxel::BlockType)>& rewrite);
    // Visits every cell in the byte store's order until `visit` returns false; false when it stopped.
    bool VisitCells(const std::function<bool(int, int, int)>& visit) const;
    void SetType(int wx, int wy, int wz, voxel::BlockType type);

    World& world_;
    logger::TbLogger& logger_;
};

}  // namespace games::voxel
