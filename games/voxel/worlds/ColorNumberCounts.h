#pragma once

#include <functional>
#include <vector>

#include "games/voxel/world/BlockType.h"

namespace logger {
class TbLogger;
}

namespace games::voxel {

class World;

// The numbered blocks still to paint in a colour-by-number drawing, per colour (index = colour number
// − 1), and the completeness rule: a colour is complete when its count is exactly 0, the drawing when
// every colour is.
class ColorNumberCounts {
public:
    // One zero per colour.
    void Reset(int colourCount) { numberOfBlocksOfEachNumber_.assign(static_cast<size_t>(colourCount), 0); }
    // Adds the world's numbered blocks to the counts of their colours; numbers without a colour are
    // skipped (one log line).
    void AddNumberedBlocks(World& world, logger::TbLogger& logger);

    // A block was painted with colour `type` (ColorOne..): its colour's count falls by one. True when
    // that count is now below 1. A type outside the drawing's colours changes nothing.
    bool Painted(BlockType type);
    // The first index whose count is above 0, −1 when none.
    int FindFirstIndexNotCompleted() const;
    // `markFinished` for every index whose count is exactly 0, in order; true when that is every colour.
    bool CheckCompleteness(const std::function<void(int)>& markFinished) const;

    int ColourCount() const { return static_cast<int>(numberOfBlocksOfEachNumber_.size()); }
    const std::vector<int>& NumberOfBlocksOfEachNumber() const { return numberOfBlocksOfEachNumber_; }

private:
    std::vector<int> numberOfBlocksOfEachNumber_;
};

}  // namespace games::voxel
