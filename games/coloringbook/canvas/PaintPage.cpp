/*
 * Tracks the changed tiles of a page twice, for undo and for the display. Strokes write through
 * BeginWrite, which remembers the old tile; EndGesture pairs the old tiles with the current ones,
 * and Apply puts either side back by swapping pointers. Separately, MarkDirty gathers tile indices
 * until TakeDirtyTiles hands them over and starts afresh.
 */
#include "games/coloringbook/canvas/PaintPage.h"

#include <numeric>

#include "platform/assets/Texture2D.h"

namespace games::coloringbook {
namespace {

constexpr platform::Color32 kWhite{255, 255, 255, 255};

PaintLayer StartLayer(int width, int height, const platform::Texture2D* startPicture) {
    PaintLayer layer(width, height, kWhite);
    if (startPicture) layer.Load(*startPicture);
    return layer;
}

RegionMap RegionsOf(int width, int height, const platform::Texture2D* regionPicture) {
    return regionPicture ? RegionMap(width, height, *regionPicture) : RegionMap(width, height);
}

}  // namespace

// The other members are built from layer_, so it must stay declared first. Copying it to start_
// shares the tiles, not the pixels.
PaintPage::PaintPage(int width, int height, const platform::Texture2D* startPicture, const platform::Texture2D* regionPicture)
    : layer_(StartLayer(width, height, startPicture)),
      start_(layer_),
      regions_(RegionsOf(width, height, regionPicture)),
      gestureBefore_(static_cast<size_t>(layer_.TileCount())),
      dirty_(static_cast<size_t>(layer_.TileCount())) {}

PaintTile& PaintPage::BeginWrite(int tileIndex) {
    PaintLayer::TilePtr& before = gestureBefore_[static_cast<size_t>(tileIndex)];
    if (!before) {
        // Must come before WritableTile: this extra pointer makes the tile shared, so the write
        // goes to a copy and the old pixels survive.
        before = layer_.Tile(tileIndex);
        gestureTiles_.push_back(tileIndex);
    }
    MarkDirty(tileIndex);
    return layer_.WritableTile(tileIndex);
}

UndoStep PaintPage::EndGesture() {
    UndoStep step;
    step.tiles.reserve(gestureTiles_.size());
    for (int index : gestureTiles_) {
        PaintLayer::TilePtr& before = gestureBefore_[static_cast<size_t>(index)];
        step.tiles.push_back({index, std::move(before), layer_.Tile(index)});
        before = nullptr;
    }
    gestureTiles_.clear();
    return step;
}

void PaintPage::Apply(const UndoStep& step, bool undo) {
    for (const UndoStep::TileChange& change : step.tiles) {
        // Bypasses BeginWrite, so an undo or redo does not become part of a gesture.
        layer_.SetTile(change.index, undo ? change.before : change.after);
        MarkDirty(change.index);
    }
}

void PaintPage::Clear() {
    layer_ = start_;
    allDirty_ = true;
}

void PaintPage::Load(const platform::Texture2D& picture) {
    layer_.Load(picture);
    allDirty_ = true;
}

std::vector<int> PaintPage::TakeDirtyTiles() {
    std::vector<int> tiles;
    if (allDirty_) {
        tiles.resize(static_cast<size_t>(layer_.TileCount()));
        std::iota(tiles.begin(), tiles.end(), 0);
    } else {
        tiles = std::move(dirtyTiles_);
    }
    dirtyTiles_.clear();
    // The flags are reset with the list; a flag left set would keep its tile from being queued
    // again.
    dirty_.assign(dirty_.size(), false);
    allDirty_ = false;
    return tiles;
}

void PaintPage::MarkDirty(int tileIndex) {
    // While allDirty_ is set, TakeDirtyTiles returns every index anyway, so single marks are not
    // needed.
    if (allDirty_ || dirty_[static_cast<size_t>(tileIndex)]) return;
    dirty_[static_cast<size_t>(tileIndex)] = true;
    dirtyTiles_.push_back(tileIndex);
}

}  // namespace games::coloringbook
