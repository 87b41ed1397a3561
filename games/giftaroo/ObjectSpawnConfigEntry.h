#pragma once

#include <string>

namespace games::giftaroo {

// One kind of item the spawner can draw: its weight among the others and the prefab it copies.
struct ObjectSpawnConfigEntry {
    float weight = 1.0f;
    std::string objectsToSpawn;
};

}  // namespace games::giftaroo
