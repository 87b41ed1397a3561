#pragma once

#include <memory>
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "games/voxel/character/IBlockListener.h"
#include "games/voxel/world/ColoringBlockEdits.h"
#include "games/voxel/world/VoxelColoringColorNumberData.h"
#include "games/voxel/worlds/WorldSceneController.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform {
class BoxCollider;
class GameObject;
}  // namespace platform

namespace games::voxel {

class FlyButtonHandler;
class JumpButtonHandler;
class TerrainGenerator;
class VoxelColoringEditorPlayerSkills;
class VoxelColoringEditorToolSelectionWrapper;
class WorldBoundingsAdjustment;

// The coloring-model editor: the author walks or flies through a drawing's world and builds numbered,
// coloured and material blocks from three palettes; buttons rewrite the whole model (colours back to
// numbers, numbers and colours swapped, numbered blocks or light markers removed). The model is saved
// as the drawing's ordinary world file on the back press and on every pause. A new model starts as an
// empty painter or coloring world. The author respawns at the pose found at the scene's first opening
// for the drawing.
class VoxelColoringEditorWorldController : public WorldSceneController, public IBlockListener {
public:
    // Scene data. The player's view is _player, its cover _loadingScreen.
    platform::Ref<VoxelColoringEditorPlayerSkills> character;
    platform::Ref<VoxelColoringEditorToolSelectionWrapper> toolSelectionController;
    float blockListInitialDelay = 1.5f;
    // The model being edited; it becomes the world data.
    std::shared_ptr<const VoxelColoringColorNumberData> colorConfiguration;
    platform::Ref<WorldBoundingsAdjustment> worldBoundings;
    platform::Ref<TerrainGenerator> painterTerrainGenerator;
    platform::Ref<TerrainGenerator> coloringTerrainGenerator;
    platform::Ref<platform::BoxCollider> painterFloor;
    // The confirmation of the colour reset and the swap.
    platform::Ref<platform::GameObject> popup;
    platform::Ref<platform::GameObject> numberRemovalPopup;
    platform::Ref<JumpButtonHandler> jump;
    platform::Ref<FlyButtonHandler> fly;
    platform::Ref<platform::GameObject> playerBody;

    // The respawn pose, kept across openings of the scene for the same drawing.
    static glm::vec3 SpawnPosition() { return spawnPosition_; }
    static glm::vec3 SpawnOrientation() { return spawnOrientation_; }

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    // The spawn orientation forced on the view, then the spawn position.
    void RespawnPlayer() override;

    // The button handlers. The batch edits visit every block of the world and mark the chunks they
    // change dirty.
    void ResetColor();
    void SwapColor();
    void RemoveAllNumberedBlocks();
    void RemoveLightBlocks();
    void ShowPopup();
    void ClosePopup();
    void ShowNumberRemovalConfirmation();
    void CloseNumberRemovalConfirmation();
    // Jump mode: walls on, respawn below the ground, body on layer 2, the painter floor on.
    void JumpEnable();
    // Fly mode: walls off, no respawn, body on layer 18, the painter floor off.
    void FlyEnable();

    void OnBlockCreated(BlockType /*type*/) override {}
    void OnBlockRemoved(BlockType /*type*/) override {}
    void OnBlockChanged(BlockType /*type*/) override {}

protected:
    // Walls and force field round the model, the painter floor placed or hidden, the cover fading.
    void StartGame() override;

private:
    // The batch edits of the made world; none before the enable step made it.
    std::optional<ColoringBlockEdits> BlockEdits() const;
    bool IsPainterModel() const { return colorConfiguration && colorConfiguration->IsVoxelPainter(); }
    // Anti-aliasing off and 60 frames a second; the editor does not put them back.
    static void SetupQuality();
    void BuildWorld();
    void AddRespawnListener();
    void RemoveRespawnListener();
    void SetPainterFloorActive(bool active);
    void SetWorldBoundingsActive(bool active);
    void StartFirstBlockAnimation() {}

    platform::Routine StartRoutine();
    // Keeps the player where it was when the routine started, until stopped.
    platform::Routine FreezePlayer();

    static inline glm::vec3 spawnPosition_{0.0f};
    static inline glm::vec3 spawnOrientation_{0.0f};
    static inline std::string spawnWorldId_;

    platform::Event<>::ListenerId respawnListener_ = 0;
};

}  // namespace games::voxel
