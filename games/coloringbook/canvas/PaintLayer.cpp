/*
 * Keeps a page as square tiles behind shared pointers and moves pixels between that form and flat
 * pictures. Tiles already handed out stay as they were, because a change either puts another tile
 * in the slot or goes through WritableTile, which copies a shared one first. Tiles are numbered
 * left to right, then bottom to top, so index % tilesX is a tile's column and index / tilesX its
 * row.
 */
#include "games/coloringbook/canvas/PaintLayer.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "platform/assets/Texture2D.h"

namespace games::coloringbook {
namespace {

constexpr int kSize = PaintTile::kSize;

// Rounds up: 64 pixels need one tile, 65 need two.
int TilesAlong(int pixels) { return (pixels + kSize - 1) / kSize; }

std::shared_ptr<PaintTile> FilledTile(platform::Color32 color) {
    auto tile = std::make_shared<PaintTile>();
    for (size_t i = 0; i < PaintTile::kBytes; i += 4) {
        tile->rgba[i] = color.r;
        tile->rgba[i + 1] = color.g;
        tile->rgba[i + 2] = color.b;
        tile->rgba[i + 3] = color.a;
    }
    return tile;
}

void CopyTile(const PaintTile& tile, int index, int tilesX, int width, int height, std::span<uint8_t> rgba) {
    const int left = (index % tilesX) * kSize;
    const int bottom = (index / tilesX) * kSize;
    // Cuts an edge tile to the page: at width 100 the second tile starts at 64 and gives 36
    // columns.
    const int columns = std::min(kSize, width - left);
    const int rows = std::min(kSize, height - bottom);
    for (int row = 0; row < rows; ++row) {
        std::memcpy(rgba.data() + (static_cast<size_t>(bottom + row) * width + left) * 4,
                    tile.rgba.data() + static_cast<size_t>(row) * kSize * 4, static_cast<size_t>(columns) * 4);
    }
}

}  // namespace

PaintLayer::PaintLayer(int width, int height, platform::Color32 fill)
    : width_(width), height_(height), tilesX_(TilesAlong(width)), tilesY_(TilesAlong(height)) {
    assert(width > 0 && height > 0);
    // Every slot points to the same tile, so a blank page holds the pixels of one tile until slots
    // are written.
    tiles_.assign(static_cast<size_t>(TileCount()), FilledTile(fill));
}

PaintTile& PaintLayer::WritableTile(int index) {
    TilePtr& tile = tiles_[static_cast<size_t>(index)];
    // The reference points into tiles_, so the copy takes the layer's slot while the other holders
    // keep the old tile.
    if (tile.use_count() > 1) tile = std::make_shared<PaintTile>(*tile);
    // Only this layer holds it now, so writing through it changes no one else's view.
    return const_cast<PaintTile&>(*tile);
}

// Nothing is clamped here, so x and y must lie on the page.
platform::Color32 PaintLayer::Pixel(int x, int y) const {
    const PaintTile& tile = *tiles_[static_cast<size_t>(TileIndexAt(x, y))];
    const uint8_t* p = tile.rgba.data() + (static_cast<size_t>(y % kSize) * kSize + x % kSize) * 4;
    return {p[0], p[1], p[2], p[3]};
}

void PaintLayer::Fill(platform::Color32 color) { std::fill(tiles_.begin(), tiles_.end(), FilledTile(color)); }

void PaintLayer::Load(const platform::Texture2D& picture) {
    const std::vector<uint8_t>& source = picture.Pixels();
    for (int index = 0; index < TileCount(); ++index) {
        auto tile = std::make_shared<PaintTile>();
        const int left = (index % tilesX_) * kSize;
        const int bottom = (index / tilesX_) * kSize;
        for (int row = 0; row < kSize; ++row) {
            // Pixels past the page repeat its last row and column, which keeps the lookup inside
            // the source picture.
            const int y = std::min(bottom + row, height_ - 1);
            // Multiplies in 64 bits before dividing: row 300 of 600 reads row 600 of a 1200-row
            // picture.
            const int sourceY = static_cast<int>(static_cast<int64_t>(y) * picture.Height() / height_);
            for (int column = 0; column < kSize; ++column) {
                const int x = std::min(left + column, width_ - 1);
                const int sourceX = static_cast<int>(static_cast<int64_t>(x) * picture.Width() / width_);
                std::memcpy(tile->rgba.data() + (static_cast<size_t>(row) * kSize + column) * 4,
                            source.data() + (static_cast<size_t>(sourceY) * picture.Width() + sourceX) * 4, 4);
            }
        }
        tiles_[static_cast<size_t>(index)] = std::move(tile);
    }
}

void PaintLayer::UploadTiles(platform::Texture2D& picture, std::span<const int> tileIndices) const {
    assert(picture.Width() == width_ && picture.Height() == height_);
    for (int index : tileIndices) {
        const int left = (index % tilesX_) * kSize;
        const int bottom = (index / tilesX_) * kSize;
        // The size is cut at the page edge, but the stride stays that of a full tile row.
        picture.LoadRawTextureRegion(left, bottom, std::min(kSize, width_ - left), std::min(kSize, height_ - bottom),
                                     tiles_[static_cast<size_t>(index)]->rgba, static_cast<size_t>(kSize) * 4);
    }
}

std::vector<uint8_t> FlattenTiles(std::span<const PaintLayer::TilePtr> tiles, int width, int height) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    const int tilesX = TilesAlong(width);
    assert(tiles.size() == static_cast<size_t>(tilesX * TilesAlong(height)));
    for (size_t index = 0; index < tiles.size(); ++index) CopyTile(*tiles[index], static_cast<int>(index), tilesX, width, height, rgba);
    return rgba;
}

}  // namespace games::coloringbook
