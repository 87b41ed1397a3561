#pragma once

namespace platform {
class Engine;
}

namespace games::voxel {

// The prefab recipes of the free-build world's animals: blocky skinned models (a body, a head and
// legs on bones) with their animator, sound, blob shadow, body and behaviours. Each stands idle first,
// then idles or wanders about its start point; the chicken may also take to following the object
// tagged kFollowTag.
class NPCPrefabs {
public:
    static constexpr const char* kSheep = "Voxel/NPCs/Sheep";
    static constexpr const char* kPig = "Voxel/NPCs/Pig";
    static constexpr const char* kChicken = "Voxel/NPCs/Chicken";
    static constexpr const char* kSheepSound = "Voxel/Sounds/Sheep";
    static constexpr const char* kPigSound = "Voxel/Sounds/Pig";
    static constexpr const char* kChickenSound = "Voxel/Sounds/Chicken";
    static constexpr const char* kFollowTag = "Player";

    NPCPrefabs() = delete;

    static void Register(platform::Engine& engine);
};

}  // namespace games::voxel
