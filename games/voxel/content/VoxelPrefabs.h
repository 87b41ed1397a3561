#pragma once

namespace platform {
class Engine;
}

namespace games::voxel {

// The prefab recipes of the voxel content: the block particles the block definitions name (a puff
// where a block appears, chips of the block's material where one breaks; each hands itself back to
// the scene's pool when done) and the character's tool model, a simple mesh in plain colours.
class VoxelPrefabs {
public:
    static constexpr const char* kBlockCreate = "Voxel/Particles/BlockCreate";
    static constexpr const char* kDestroyEarth = "Voxel/Particles/DestroyEarth";
    static constexpr const char* kDestroyStone = "Voxel/Particles/DestroyStone";
    static constexpr const char* kDestroyWood = "Voxel/Particles/DestroyWood";
    static constexpr const char* kDestroyLeaves = "Voxel/Particles/DestroyLeaves";
    static constexpr const char* kDestroyWater = "Voxel/Particles/DestroyWater";
    static constexpr const char* kDestroyBright = "Voxel/Particles/DestroyBright";
    static constexpr const char* kHammer = "Voxel/Tools/Hammer";
    // Seconds a particle effect lives before it goes back to the pool.
    static constexpr float kEffectSeconds = 1.0f;

    VoxelPrefabs() = delete;

    static void Register(platform::Engine& engine);
};

}  // namespace games::voxel
