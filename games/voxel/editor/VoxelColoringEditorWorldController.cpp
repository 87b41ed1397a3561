/*
 * Runs the editor scene from opening to closing. OnEnable settles the model, mesher and palettes,
 * enables the scene and connects the author's skills; StartRoutine then creates the world while
 * the player is held in place, and OnDisable undoes the connections and frees the chunk resources.
 * The button handlers work on the live world through a short-lived ColoringBlockEdits. Jump and
 * fly mode switch walls, respawn listener, body layer and painter floor together, so a change to
 * one mode usually needs its mirror in the other.
 */
#include "games/voxel/editor/VoxelColoringEditorWorldController.h"

#include "games/voxel/character/FirstPersonController.h"
#include "games/voxel/character/FlyButtonHandler.h"
#include "games/voxel/character/JumpButtonHandler.h"
#include "games/voxel/editor/VoxelColoringEditorPlayerSkills.h"
#include "games/voxel/editor/VoxelColoringEditorToolSelectionWrapper.h"
#include "games/voxel/meshing/ChunkCollider.h"
#include "games/voxel/meshing/ChunkRenderer.h"
#include "games/voxel/world/Chunk.h"
#include "games/voxel/world/ColoringBlockEdits.h"
#include "games/voxel/world/World.h"
#include "games/voxel/worlds/ColoringMesherSetup.h"
#include "games/voxel/worlds/WorldBoundingsAdjustment.h"
#include "gamesframework/shell/IBackButtonPresenter.h"
#include "platform/core/EngineServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/services/QualitySettings.h"

namespace games::voxel {

void VoxelColoringEditorWorldController::OnEnable() {
    // A model set in the scene wins; otherwise the current world data is used if it is of the
    // coloring type. The cast gives null for other data, which is why later uses test the pointer.
    if (!colorConfiguration) colorConfiguration = std::dynamic_pointer_cast<const VoxelColoringColorNumberData>(WorldData());
    SetWorldData(colorConfiguration);
    if (colorConfiguration) _worldSize = colorConfiguration->WorldSize();
    SetUpColoringMesher(colorConfiguration, true);
    if (toolSelectionController) toolSelectionController->Init(colorConfiguration);
    // World size, mesher and generator are all chosen before EnableScene, and GetWorld is asked
    // for the world only after it.
    _terrainGenerator = IsPainterModel() ? painterTerrainGenerator : coloringTerrainGenerator;
    EnableScene();
    SetupQuality();

    const std::string worldId = colorConfiguration ? colorConfiguration->WorldId() : std::string();
    // The pose is static and tied to the world id. Opening drawing A twice keeps A's first pose;
    // opening B replaces it, and going back to A records a new one.
    if (spawnWorldId_ != worldId && _player) {
        spawnPosition_ = _player->Position();
        spawnOrientation_ = glm::vec3(0.0f);
        spawnWorldId_ = worldId;
    }
    if (VoxelColoringEditorPlayerSkills* author = character.Get()) {
        if (World* world = GetWorld()) author->Init(*world);
        AddRespawnListener();
        author->RegisterBlockListener(*this);
    }
    DisableWorldCurvature();
}

void VoxelColoringEditorWorldController::Start() { StartCoroutine(StartRoutine()); }

void VoxelColoringEditorWorldController::OnDisable() {
    // The registered action runs ahead of both the base class's teardown and the cleanup below.
    if (OnDisableAction()) OnDisableAction()();
    BaseWorldController::OnDisable();
    ChunkRenderer::Free();
    ChunkCollider::Free();
    // The next world meshes without the model's colours.
    ResetColoringMesher();
    if (VoxelColoringEditorPlayerSkills* author = character.Get()) author->UnregisterBlockListener(*this);
    RemoveRespawnListener();
}

// The orientation goes through the first-person controller when the player has one, and straight
// to the transform otherwise; the position is set last in both cases.
void VoxelColoringEditorWorldController::RespawnPlayer() {
    if (!_player) return;
    if (auto* controller = _player->GetGameObject().GetComponent<FirstPersonController>()) {
        controller->ForceOrientation(spawnOrientation_);
    } else {
        _player->SetEulerAngles(spawnOrientation_);
    }
    _player->SetPosition(spawnPosition_);
}

// The popup closes even when there is no world to edit, so the author is not left with an open
// dialog.
void VoxelColoringEditorWorldController::ResetColor() {
    if (auto edits = BlockEdits()) edits->ColorToNumber();
    ClosePopup();
}

void VoxelColoringEditorWorldController::SwapColor() {
    if (auto edits = BlockEdits()) edits->SwapNumbersAndColors();
    ClosePopup();
}

void VoxelColoringEditorWorldController::RemoveAllNumberedBlocks() {
    if (auto edits = BlockEdits()) edits->RemoveNumbered();
    CloseNumberRemovalConfirmation();
}

void VoxelColoringEditorWorldController::RemoveLightBlocks() {
    if (auto edits = BlockEdits()) edits->RemoveLights();
}

void VoxelColoringEditorWorldController::ShowPopup() {
    if (popup) popup->SetActive(true);
}

void VoxelColoringEditorWorldController::ClosePopup() {
    if (popup) popup->SetActive(false);
}

void VoxelColoringEditorWorldController::ShowNumberRemovalConfirmation() {
    if (numberRemovalPopup) numberRemovalPopup->SetActive(true);
}

void VoxelColoringEditorWorldController::CloseNumberRemovalConfirmation() {
    if (numberRemovalPopup) numberRemovalPopup->SetActive(false);
}

void VoxelColoringEditorWorldController::JumpEnable() {
    SetWorldBoundingsActive(true);
    AddRespawnListener();
    if (playerBody) playerBody->SetLayer(VoxelColoringEditorPlayerSkills::kJumpBodyLayer);
    if (IsPainterModel()) SetPainterFloorActive(true);
    // Each mode informs the other mode's button handler: jumping calls the fly handler, and flying
    // calls the jump handler.
    if (fly) fly->JumpEnable();
}

void VoxelColoringEditorWorldController::FlyEnable() {
    SetWorldBoundingsActive(false);
    RemoveRespawnListener();
    if (playerBody) playerBody->SetLayer(VoxelColoringEditorPlayerSkills::kFlyBodyLayer);
    if (IsPainterModel()) SetPainterFloorActive(false);
    if (jump) jump->FlyEnable();
}

void VoxelColoringEditorWorldController::StartGame() {
    const Vector3i chunks = _worldSize;
    // The world size counts chunks, while walls and floor are measured in blocks. Three chunks
    // along x give 3 * Chunk::Size blocks, and the floor's centre then lies at 1.5 * Chunk::Size.
    const Vector3i blocks{chunks.x * Chunk::Size, chunks.y * Chunk::Size, chunks.z * Chunk::Size};
    if (WorldBoundingsAdjustment* walls = worldBoundings.Get()) {
        // The arguments are depth, width, height, in that order; the force field below takes
        // chunks instead of blocks.
        walls->AdjustBoundings(static_cast<float>(blocks.z), static_cast<float>(blocks.x), static_cast<float>(blocks.y));
        walls->AdjustForceField(chunks);
    }
    if (IsPainterModel()) {
        if (platform::BoxCollider* floor = painterFloor.Get()) {
            // With centre 0.25 and size 1 the box reaches from -0.25 to 0.75 on its local z axis,
            // which keeps scale 1. Local y is stretched by the world's z extent, as suits a floor
            // object turned to lie flat.
            floor->center = {0.0f, 0.0f, 0.25f};
            floor->size = {1.0f, 1.0f, 1.0f};
            platform::Transform& transform = floor->GetTransform();
            transform.SetLocalScale({static_cast<float>(blocks.x), static_cast<float>(blocks.z), 1.0f});
            // The world's centre, also for an odd number of chunks.
            transform.SetPosition({static_cast<float>(blocks.x) * 0.5f, 0.0f, static_cast<float>(blocks.z) * 0.5f});
        }
    } else {
        SetPainterFloorActive(false);
    }
    Invoke(&VoxelColoringEditorWorldController::StartFirstBlockAnimation, blockListInitialDelay);
    WorldSceneController::StartGame();
}

// An empty result makes the calling button handler skip its edit; both a world and a logger are
// needed.
std::optional<ColoringBlockEdits> VoxelColoringEditorWorldController::BlockEdits() const {
    World* world = GetWorld();
    if (!world || !logger_) return std::nullopt;
    return ColoringBlockEdits(*world, *logger_);
}

void VoxelColoringEditorWorldController::SetupQuality() {
    platform::QualitySettings& quality = platform::EngineServices::Current().Quality();
    quality.SetAntiAliasing(0);
    quality.SetTargetFrameRate(WorldSceneSettings::TargetFrameRate);
}

void VoxelColoringEditorWorldController::BuildWorld() {
    if (character && GetWorld()) character->Init(*GetWorld());
}

void VoxelColoringEditorWorldController::AddRespawnListener() {
    VoxelColoringEditorPlayerSkills* author = character.Get();
    // An id of 0 means no listener is held. The test keeps OnEnable followed by JumpEnable from
    // registering twice, which would respawn the player twice per event.
    if (!author || respawnListener_ != 0) return;
    respawnListener_ = author->RespawnPlayer.AddListener([self = platform::Ref<VoxelColoringEditorWorldController>(this)] {
        if (self) self->RespawnPlayer();
    });
}

void VoxelColoringEditorWorldController::RemoveRespawnListener() {
    if (VoxelColoringEditorPlayerSkills* author = character.Get()) author->RespawnPlayer.RemoveListener(respawnListener_);
    // Back to 0 so that AddRespawnListener can register again; otherwise jump mode after fly mode
    // would have no respawn.
    respawnListener_ = 0;
}

void VoxelColoringEditorWorldController::SetWorldBoundingsActive(bool active) {
    if (WorldBoundingsAdjustment* walls = worldBoundings.Get()) walls->GetGameObject().SetActive(active);
}

void VoxelColoringEditorWorldController::SetPainterFloorActive(bool active) {
    if (platform::BoxCollider* floor = painterFloor.Get()) floor->GetGameObject().SetActive(active);
}

// The back button stays hidden from the second frame until the world is created and the player
// placed.
platform::Routine VoxelColoringEditorWorldController::StartRoutine() {
    co_await platform::NextFrame();
    if (backButtonPresenter_) backButtonPresenter_->Hide();
    co_await platform::WaitForSeconds{1.0f};
    BuildWorld();
    // The hold runs beside CreateWorld, so the player cannot drift or fall while the world is
    // being made. It must stop before RespawnPlayer, or its next pass would pull the player back
    // from the spawn position.
    const platform::Coroutine freeze = StartCoroutine(FreezePlayer());
    co_await CreateWorld();
    if (World* world = GetWorld()) world->SetWorldTransform(&GetTransform());
    StopCoroutine(freeze);
    RespawnPlayer();
    platform::EngineServices::Current().Quality().SetMultiTouchEnabled(true);
    if (backButtonPresenter_) backButtonPresenter_->Show();
}

platform::Routine VoxelColoringEditorWorldController::FreezePlayer() {
    if (!_player) co_return;
    const glm::vec3 held = _player->Position();
    // The player is tested again on each pass because it may vanish between frames; apart from
    // that, only StopCoroutine ends the loop.
    while (_player) {
        _player->SetPosition(held);
        co_await platform::NextFrame();
    }
}

}  // namespace games::voxel
