#pragma once

#include <cstddef>
#include <vector>

#include "games/coloringbook/canvas/PaintLayer.h"

namespace games::coloringbook {

// One change of the page: the tiles it touched, as they were before and after.
struct UndoStep {
    struct TileChange {
        int index = 0;
        PaintLayer::TilePtr before;
        PaintLayer::TilePtr after;
    };
    std::vector<TileChange> tiles;

    // What keeping the step may cost: both copies of each tile, counted even while still shared.
    size_t Bytes() const { return tiles.size() * 2 * PaintTile::kBytes; }
};

// The steps of the page in order, with the position between those applied and those undone. The
// steps' bytes stay within a budget: recording drops the oldest steps first.
class UndoHistory {
public:
    static constexpr size_t kDefaultBudget = size_t{96} << 20;

    explicit UndoHistory(size_t budgetBytes = kDefaultBudget) : budget_(budgetBytes) {}

    // The step an undo would revert; null before the first step and once everything is undone.
    const UndoStep* ActiveStep() const { return applied_ == 0 ? nullptr : &steps_[applied_ - 1]; }
    bool HasRedo() const { return applied_ < steps_.size(); }
    size_t StepCount() const { return steps_.size(); }
    size_t Bytes() const { return bytes_; }

    // Drops the steps that were undone, then adds this one as the active step.
    void Record(UndoStep step);
    // The step to revert (it becomes undone), or null.
    const UndoStep* Undo();
    // The step to apply again, or null.
    const UndoStep* Redo();
    void Clear();

private:
    size_t budget_;
    std::vector<UndoStep> steps_;
    size_t applied_ = 0;
    size_t bytes_ = 0;
};

}  // namespace games::coloringbook
