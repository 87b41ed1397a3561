/*
 * Fills a world button from its cell data and, on a tap, sends the player to the matching scene.
 * UpdateCell stores the data through SetCellData, then starts a routine that empties and reloads
 * the icon. SetCellData derives worldData_ from the same config, so the two change together. A tap
 * ends in OpenSceneAction, which needs the scene manager from Construct.
 */
#include "games/voxel/selection/WorldSelectionCell.h"

#include <utility>

#include "games/voxel/world/BaseWorldController.h"
#include "games/voxel/world/VoxelColoringColorNumberData.h"

namespace games::voxel {

void WorldSelectionCell::Construct(gamesframework::IGameSceneManager& sceneManager, gamesframework::AudioManager& audioManager,
                                   logger::TbLogger& logger) {
    TapAction::Construct(audioManager, logger);
    sceneManager_ = &sceneManager;
}

void WorldSelectionCell::OnApplicationPause(bool paused) {
    const std::function<void()>& callback = paused ? onExitCallback : onEnterCallback;
    if (callback) callback();
}

// The config is shared and can outlive the cell, so the handle the cell put there is dropped;
// _iconTextureAsset keeps its own.
void WorldSelectionCell::OnDestroy() {
    if (cellData_ && cellData_->WorldSelectionConfig()) cellData_->WorldSelectionConfig()->_iconTexture = nullptr;
}

platform::Routine WorldSelectionCell::ExecuteAfterButtonAnimation() {
    // Reset before opening, so the flag is cleared even when OpenSceneAction returns early without
    // a scene manager.
    _clicked = false;
    OpenSceneAction();
    co_await platform::NextFrame();
}

void WorldSelectionCell::SetCellData(std::shared_ptr<gamesframework::IGridCellData> data) {
    auto worldCellData = std::dynamic_pointer_cast<WorldSelectionCellData>(data);
    // Null data passes this check and empties the cell: worldData_ becomes null too, and a tap
    // then opens "VoxelPlayer".
    if (data && !worldCellData) {
        logger.Error("WorldSelectionCell.SetCellData: the data is not a WorldSelectionCellData; the cell keeps its data");
        return;
    }
    cellData_ = std::move(worldCellData);
    const std::shared_ptr<WorldSelectionConfig> config = cellData_ ? cellData_->WorldSelectionConfig() : nullptr;
    worldData_ = config ? config->WorldData() : nullptr;
}

void WorldSelectionCell::UpdateCell(std::shared_ptr<gamesframework::IGridCellData> data) {
    // Stricter than SetCellData: the cast also yields null for null data, so a refresh cannot
    // empty the cell.
    if (!std::dynamic_pointer_cast<WorldSelectionCellData>(data)) {
        logger.Error("WorldSelectionCell.UpdateCell: no WorldSelectionCellData was given; the cell is left as it is");
        return;
    }
    SetCellData(std::move(data));
    // The previous refresh, if any, is left to finish; it sets the same icon.
    updateCoroutine_ = StartCoroutine(UpdateCellRoutine());
}

platform::Routine WorldSelectionCell::UpdateCellRoutine() {
    // Clearing first leaves the button without an icon when the new data has no config, because
    // LoadSpriteIcon then returns early.
    ClearCell();
    LoadSpriteIcon();
    co_await platform::NextFrame();
}

void WorldSelectionCell::ClearCell() {
    if (platform::Image* icon = iconImage.Get()) icon->sprite = nullptr;
    if (cellData_ && cellData_->WorldSelectionConfig()) cellData_->WorldSelectionConfig()->_iconTexture = nullptr;
}

void WorldSelectionCell::LoadSpriteIcon() {
    const std::shared_ptr<WorldSelectionConfig> config = cellData_ ? cellData_->WorldSelectionConfig() : nullptr;
    if (!config) return;
    config->_iconTexture = config->IconTexture();
    if (platform::Image* icon = iconImage.Get()) icon->sprite = config->_iconTexture;
}

std::string WorldSelectionCell::SceneFor(const voxel::WorldData* worldData) {
    // The cast gives null both for null and for other kinds of world data, so both fall through to
    // the free-build scene.
    if (const auto* drawing = dynamic_cast<const VoxelColoringColorNumberData*>(worldData)) {
        return drawing->IsVoxelPainter() ? kPainterScene : kColoringScene;
    }
    return kPlayerScene;
}

void WorldSelectionCell::OpenSceneAction() {
    if (onEnterCallback) onEnterCallback();
    if (!sceneManager_) {
        logger.Error("WorldSelectionCell.OpenSceneAction: no scene manager was injected; no world was opened");
        return;
    }
    // Data and exit callback are static hand-overs to the next scene, so both are set before the
    // load is requested.
    BaseWorldController::SetWorldData(worldData_);
    BaseWorldController::SetOnDisableAction(onExitCallback);
    // Not awaited: the scene flow reports its own failures and refuses a second change while one runs.
    sceneManager_->LoadGameScene(SceneFor(worldData_.get()), true, false);
}

}  // namespace games::voxel
