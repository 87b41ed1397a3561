/*
 * Moves one index through a list of steps: those below applied_ are done, the rest undone. Undo
 * and Redo return pointers into that list, so use them before the next Record or Clear.
 */
#include "games/coloringbook/canvas/UndoHistory.h"

namespace games::coloringbook {

void UndoHistory::Record(UndoStep step) {
    while (steps_.size() > applied_) {
        bytes_ -= steps_.back().Bytes();
        steps_.pop_back();
    }
    bytes_ += step.Bytes();
    steps_.push_back(std::move(step));
    ++applied_;
    // Oldest first; a single step larger than the whole budget is not kept either.
    size_t dropped = 0;
    while (bytes_ > budget_ && dropped < steps_.size()) bytes_ -= steps_[dropped++].Bytes();
    steps_.erase(steps_.begin(), steps_.begin() + static_cast<std::ptrdiff_t>(dropped));
    // The undone steps went first, so each one dropped here was applied; a step over the budget by
    // itself leaves applied_ at 0.
    applied_ -= dropped;
}

const UndoStep* UndoHistory::Undo() {
    if (applied_ == 0) return nullptr;
    return &steps_[--applied_];
}

const UndoStep* UndoHistory::Redo() {
    if (!HasRedo()) return nullptr;
    return &steps_[applied_++];
}

void UndoHistory::Clear() {
    steps_.clear();
    applied_ = 0;
    bytes_ = 0;
}

}  // namespace games::coloringbook
