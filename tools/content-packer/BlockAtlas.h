#pragma once

#include <memory>

namespace platform {
class Texture2D;
}

namespace tools {

// The voxel worlds' block atlas: 8 x 8 square tiles of block faces, drawn as 16 x 16 "texels" of
// flat colour each (the blocky look a child knows), with a fixed-seed noise for texture, so the
// bytes are the same on every run. Tile (column, row) counts rows from the bottom of the picture, as
// texture coordinates do: its lower-left texture coordinate is (column / 8, row / 8). Tiles no face
// uses stay transparent.
class BlockAtlas {
public:
    static constexpr int kTiles = 8;
    static constexpr int kTexels = 16;
    static constexpr int kMaxTileSize = 256;

    // tileSize: pixels per tile side, a multiple of kTexels up to kMaxTileSize (PackError otherwise).
    static std::shared_ptr<platform::Texture2D> Draw(int tileSize);
};

}  // namespace tools
