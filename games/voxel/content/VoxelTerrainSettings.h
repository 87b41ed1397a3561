#pragma once

#include <string>

#include "platform/animation/AnimationCurve.h"
#include "platform/util/Json.h"

namespace platform {
class GameObject;
}

namespace games::voxel {

class TerrainGenerator;

// How a free-build world is generated on its first visit (content): {"generator": "Isle" | "FlatLand"
// | "SquareBlock" | "Plane", "seed": text, "dirtHeight": n, "waterHeight": n, "curve": [[time,
// value], ...], "createProps": bool (default true)}. The curve serves the generators that use one.
struct VoxelTerrainSettings {
    enum class Generator { Isle, FlatLand, SquareBlock, Plane };

    Generator generator = Generator::Isle;
    std::string seed;
    int dirtHeight = 0;
    int waterHeight = 0;
    platform::AnimationCurve curve;
    bool createProps = true;

    // Throws JsonError naming what is wrong.
    static VoxelTerrainSettings Parse(const platform::Json& json);

    // Adds the generator to the object with these settings and returns it.
    TerrainGenerator& AddGenerator(platform::GameObject& object) const;
};

}  // namespace games::voxel
