/*
 * Lets a pack travel through the grid as IGridCellData; the pack may be null, which MemoryPackCell
 * checks.
 */
#pragma once

#include <memory>
#include <utility>

#include "gamesframework/grids/IGridCellData.h"

namespace games::memory {

class MemoryPack;

// The record behind one pack button.
class MemoryPackCellData : public gamesframework::IGridCellData {
public:
    // The memory:: qualifier is needed because the method MemoryPack hides the class name in here.
    explicit MemoryPackCellData(std::shared_ptr<memory::MemoryPack> memoryPack) : memoryPack_(std::move(memoryPack)) {}

    const std::shared_ptr<memory::MemoryPack>& MemoryPack() const { return memoryPack_; }

private:
    std::shared_ptr<memory::MemoryPack> memoryPack_;
};

}  // namespace games::memory
