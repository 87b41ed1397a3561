#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/math/Color32.h"

namespace platform {
class Texture2D;
}

namespace games::coloringbook {

// One square of a paint layer: kSize x kSize RGBA pixels, rows bottom to top. Edge tiles are full
// squares too; their pixels past the page are never shown.
struct PaintTile {
    static constexpr int kSize = 64;
    static constexpr size_t kBytes = static_cast<size_t>(kSize) * kSize * 4;
    std::vector<uint8_t> rgba = std::vector<uint8_t>(kBytes);
};

// The RGBA pixels of a page as tiles shared copy-on-write: a snapshot or an undo step keeps the tiles
// as they are for the price of a pointer, and the next change of a shared tile copies it first.
// Pixel (0, 0) is the lower-left one, as in Texture2D.
class PaintLayer {
public:
    using TilePtr = std::shared_ptr<const PaintTile>;

    PaintLayer(int width, int height, platform::Color32 fill);

    int Width() const { return width_; }
    int Height() const { return height_; }
    int TilesX() const { return tilesX_; }
    int TilesY() const { return tilesY_; }
    int TileCount() const { return tilesX_ * tilesY_; }
    int TileIndexAt(int x, int y) const { return (y / PaintTile::kSize) * tilesX_ + x / PaintTile::kSize; }

    const TilePtr& Tile(int index) const { return tiles_[static_cast<size_t>(index)]; }
    // The tile to change, copied first while anything else still shares it.
    PaintTile& WritableTile(int index);
    void SetTile(int index, TilePtr tile) { tiles_[static_cast<size_t>(index)] = std::move(tile); }
    // Every tile, shared: what the layer shows now, whatever it later becomes.
    const std::vector<TilePtr>& Tiles() const { return tiles_; }

    platform::Color32 Pixel(int x, int y) const;
    void Fill(platform::Color32 color);
    // The picture scaled to the layer (nearest pixel).
    void Load(const platform::Texture2D& picture);
    // The given tiles into the same place of a picture of the layer's size.
    void UploadTiles(platform::Texture2D& picture, std::span<const int> tileIndices) const;

private:
    int width_;
    int height_;
    int tilesX_;
    int tilesY_;
    std::vector<TilePtr> tiles_;
};

// A copy of tiles (as a snapshot holds them) into one RGBA picture of the page's size.
std::vector<uint8_t> FlattenTiles(std::span<const PaintLayer::TilePtr> tiles, int width, int height);

}  // namespace games::coloringbook
