/*
 * Keeps a tally per colour of the numbered blocks left to paint, which a world scan raises,
 * painting lowers and the queries read; Reset must come first, because the vector's length is the
 * number of colours.
 */
#include "games/voxel/worlds/ColorNumberCounts.h"

#include <algorithm>

#include "games/voxel/world/ColoringBlockEdits.h"

namespace games::voxel {

void ColorNumberCounts::AddNumberedBlocks(World& world, logger::TbLogger& logger) {
    // Adds to the existing counts, so a second scan without Reset counts the blocks twice.
    ColoringBlockEdits(world, logger).AddNumberedBlockCounts(numberOfBlocksOfEachNumber_);
}

bool ColorNumberCounts::Painted(BlockType type) {
    const int index = static_cast<int>(type) - static_cast<int>(BlockType::ColorOne);
    if (index < 0 || index >= ColourCount()) return false;
    // With two blocks left this returns false, with one left true.
    return --numberOfBlocksOfEachNumber_[static_cast<size_t>(index)] < 1;
}

int ColorNumberCounts::FindFirstIndexNotCompleted() const {
    const auto open =
        std::find_if(numberOfBlocksOfEachNumber_.begin(), numberOfBlocksOfEachNumber_.end(), [](int count) { return count > 0; });
    return open == numberOfBlocksOfEachNumber_.end() ? -1 : static_cast<int>(open - numberOfBlocksOfEachNumber_.begin());
}

bool ColorNumberCounts::CheckCompleteness(const std::function<void(int)>& markFinished) const {
    int complete = 0;
    for (int index = 0; index < ColourCount(); ++index) {
        if (numberOfBlocksOfEachNumber_[static_cast<size_t>(index)] != 0) continue;
        markFinished(index);
        ++complete;
    }
    // With no colours, 0 == 0 makes this true.
    return complete == ColourCount();
}

}  // namespace games::voxel
