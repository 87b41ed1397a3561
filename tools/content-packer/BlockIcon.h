#pragma once

#include <memory>

#include <glm/vec2.hpp>

namespace platform {
class Texture2D;
}

namespace tools {

// A palette icon: one block seen from above a corner, its top face and its two front faces painted
// with atlas tiles (tile (column, row) with rows from the bottom, as BlockAtlas lays them out), the
// sides shaded darker than the top, on a transparent square of `size` pixels.
class BlockIcon {
public:
    static constexpr int kMinSize = 16;
    static constexpr int kMaxSize = 512;

    // PackError for a size outside kMinSize..kMaxSize or a tile outside the atlas.
    static std::shared_ptr<platform::Texture2D> Draw(const platform::Texture2D& atlas, glm::ivec2 topTile, glm::ivec2 sideTile, int size);
};

}  // namespace tools
