#pragma once

#include <memory>
#include <string>
#include <vector>

#include "games/voxel/content/VoxelWorldList.h"
#include "games/voxel/world/BlockBaseList.h"
#include "gamesframework/audio/AudioData.h"

namespace platform {
class AudioClip;
class Engine;
class Sprite;
class Texture2D;
}  // namespace platform

namespace games::voxel {

// The voxel games' fixed content, read from the engine's content by address while a recipe builds: the
// block atlas, the block definitions, the shipped worlds with their icons, palettes and generator
// settings, and the sounds. A missing address gives null and one engine-log warning.
class VoxelContent {
public:
    static constexpr const char* kOwner = "Voxel";

    static constexpr const char* kBlockAtlas = "Voxel/BlockAtlas";
    static constexpr const char* kBlocks = "Voxel/Blocks";
    static constexpr const char* kWorlds = "Voxel/Worlds";

    static constexpr const char* kCreateBlockSound = "Voxel/Sounds/CreateBlock";
    static constexpr const char* kDestroyBlockSound = "Voxel/Sounds/DestroyBlock";
    static constexpr const char* kWaterSplashSound = "Voxel/Sounds/WaterSplash";
    static constexpr const char* kVictorySound = "Voxel/Sounds/Victory";
    static constexpr const char* kColorCompleteSound = "Voxel/Sounds/ColorComplete";
    static constexpr const char* kChangeBlockSound = "Voxel/Sounds/ChangeBlock";
    static constexpr const char* kWrongColorSound = "Voxel/Sounds/WrongColor";
    static constexpr const char* kMusic = "Voxel/Sounds/Music";

    // The movement panels' button pictures.
    static constexpr const char* kJumpButton = "Voxel/Buttons/Jump";
    static constexpr const char* kFlyButton = "Voxel/Buttons/Fly";
    static constexpr const char* kFlyUpButton = "Voxel/Buttons/FlyUp";
    static constexpr const char* kFlyDownButton = "Voxel/Buttons/FlyDown";
    static constexpr const char* kWalkButton = "Voxel/Buttons/Walk";
    // The stick's base and knob, which also make the long-press ring.
    static constexpr const char* kJoystickBase = "Voxel/UI/JoystickBase";
    static constexpr const char* kJoystickKnob = "Voxel/UI/JoystickKnob";

    // The palettes' arrow, which slides a palette out and in.
    static constexpr const char* kPaletteArrow = "Voxel/UI/PaletteArrow";

    // The colour palettes' pictures: the swatch tinted with each colour and the finished colour's mark.
    static constexpr const char* kColorSwatch = "Voxel/UI/ColorSwatch";
    static constexpr const char* kPaletteCheck = "Voxel/UI/PaletteCheck";

    // The ids the voxel worlds' sound table plays the colour-by-number effects by: a block painted
    // right, a wrong colour, a colour finished, the drawing finished.
    static constexpr const char* kChangeBlockId = "change_block";
    static constexpr const char* kWrongColorId = "wrong_color";
    static constexpr const char* kColorCompleteId = "color_complete";
    static constexpr const char* kVictoryId = "victory";

    VoxelContent() = delete;

    // The data types of the block definitions and the world list, and the prefabs of the particles
    // and the tool (VoxelPrefabs): once at start-up, before the game's content is read.
    static void Register(platform::Engine& engine);

    // The 8 x 8 tile atlas of the block faces, for the chunk materials; read with point filtering so
    // the tiles keep their blocky texels, and clamped.
    static std::shared_ptr<platform::Texture2D> BlockAtlas();
    // The block definitions every shipped world uses.
    static std::shared_ptr<const BlockBaseList> Blocks();
    // The shipped worlds in selection order.
    static std::shared_ptr<const VoxelWorldList> Worlds();
    static std::shared_ptr<platform::Sprite> Sprite(const std::string& address);
    static std::shared_ptr<platform::AudioClip> Clip(const std::string& address);
    // The voxel worlds' sound table: the colour-by-number effects by their ids.
    static std::vector<gamesframework::AudioData> WorldSounds();
};

}  // namespace games::voxel
