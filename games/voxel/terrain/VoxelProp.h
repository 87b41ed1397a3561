#pragma once

#include <string_view>
#include <vector>

#include "games/voxel/world/Vector3i.h"

namespace games::voxel {

class World;

// A kind of decoration that a terrain generator gathers candidate positions for while it fills a world
// and builds once the world is meshed. The base gathers and builds nothing.
class VoxelProp {
public:
    enum class PropType { Tree = 0 };
    // "Tree".
    static std::string_view Name(PropType type);

    virtual ~VoxelProp() = default;

    // Offers a position (the block the prop would stand on).
    virtual void TryAdd(int wx, int wy, int wz);
    virtual void Draw(World& world);

    const std::vector<Vector3i>& Positions() const { return _position; }

protected:
    std::vector<Vector3i> _position;
};

}  // namespace games::voxel
