#pragma once

namespace games::giftaroo {

// One stage of the spawner: how long it lasts and how fast items fall during it.
struct ObjectSpawnerConfigEntry {
    float duration = 0.0f;  // seconds
    float objectsPerSecond = 1.0f;
};

}  // namespace games::giftaroo
