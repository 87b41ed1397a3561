#pragma once

#include <string>

#include "platform/core/Component.h"

namespace games::voxel {

// A scene's world seed setting; no generator reads it (each takes the seed of its own _seed).
class WorldConfig : public platform::Component {
public:
    static inline std::string WorldSeed = "Legolas";

    // Serialized.
    std::string _worldSeed;
};

}  // namespace games::voxel
