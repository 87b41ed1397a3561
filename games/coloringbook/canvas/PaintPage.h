#pragma once

#include <memory>
#include <vector>

#include "games/coloringbook/canvas/PaintLayer.h"
#include "games/coloringbook/canvas/RegionMap.h"
#include "games/coloringbook/canvas/UndoHistory.h"

namespace platform {
class Texture2D;
}

namespace games::coloringbook {

// The painted pixels of one page with what painting needs around them: the region map strokes stay
// inside, the start picture the eraser brings back, the tiles changed since the display last took
// them, and the tiles of the running gesture (from the first finger down to the last finger up) as
// they were before it, which become its undo step.
class PaintPage {
public:
    // A page of that size over its start picture (white without one) and regions (one region without).
    PaintPage(int width, int height, const platform::Texture2D* startPicture, const platform::Texture2D* regionPicture);

    int Width() const { return layer_.Width(); }
    int Height() const { return layer_.Height(); }
    const PaintLayer& Layer() const { return layer_; }
    const RegionMap& Regions() const { return regions_; }
    const PaintLayer& Start() const { return start_; }

    // The tile a stroke writes to; the first write of the gesture keeps the tile as it was.
    PaintTile& BeginWrite(int tileIndex);
    // The change of the running gesture, which then ends; no tiles when nothing was painted.
    UndoStep EndGesture();
    // Puts the tiles of the step back as they were before it (undo) or after it (redo).
    void Apply(const UndoStep& step, bool undo);

    // The page as the start picture again, or as the picture (scaled to the page).
    void Clear();
    void Load(const platform::Texture2D& picture);

    // The tiles changed since the last call, each once.
    std::vector<int> TakeDirtyTiles();
    bool AllDirty() const { return allDirty_; }

private:
    void MarkDirty(int tileIndex);

    PaintLayer layer_;
    PaintLayer start_;
    RegionMap regions_;
    std::vector<PaintLayer::TilePtr> gestureBefore_;  // null: not touched by the gesture
    std::vector<int> gestureTiles_;
    std::vector<bool> dirty_;
    std::vector<int> dirtyTiles_;
    bool allDirty_ = true;
};

}  // namespace games::coloringbook
