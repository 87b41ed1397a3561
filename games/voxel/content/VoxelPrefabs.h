#pragma once

namespace platform {
class Engine;
}

namespace games::voxel {

// The prefab recipes of the voxel content: the block particles the block definitions name (a puff
// where a block appears, chips of the block's material where one breaks; each hands itself back to
// the scene's pool when done), the character's tool model (a simple mesh in plain colours with its
// swing "Take 001" and a burst of sparks, a CharacterTool) and the face marker (a cube a little larger
// than a block in the transparent "_MainColor" of the face-marker shader, clear until a block is
// highlighted).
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
    static constexpr const char* kFaceMarker = "Voxel/FaceMarker";
    // The tool's swing.
    static constexpr float kToolSwingSeconds = 0.5f;
    static constexpr float kFaceMarkerSize = 1.02f;
    // Seconds a particle effect lives before it goes back to the pool.
    static constexpr float kEffectSeconds = 1.0f;

    VoxelPrefabs() = delete;

    static void Register(platform::Engine& engine);
};

}  // namespace games::voxel
