#pragma once

#include <functional>
#include <memory>
#include <string>

#include "games/voxel/selection/WorldSelectionCellData.h"
#include "games/voxel/world/WorldData.h"
#include "gamesframework/audio/AudioManager.h"
#include "gamesframework/buttons/TapAction.h"
#include "gamesframework/grids/IGridCell.h"
#include "gamesframework/sceneflow/IGameSceneManager.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

namespace games::voxel {

// The button of one world on the selection screen, showing the world's icon. A tap stores the world's
// data for the world scene and opens the scene of its kind.
class WorldSelectionCell : public gamesframework::TapAction, public gamesframework::IGridCell {
public:
    static constexpr const char* kPlayerScene = "VoxelPlayer";
    static constexpr const char* kColoringScene = "VoxelColoring";
    static constexpr const char* kPainterScene = "VoxelPainter";

    // Template data.
    platform::Ref<platform::Image> iconImage;
    // Optional; fired when a world opens and on resume (enter), on pause (exit).
    std::function<void()> onEnterCallback;
    std::function<void()> onExitCallback;

    // The audio manager and the logger are the press-animated button's own dependencies.
    void Construct(gamesframework::IGameSceneManager& sceneManager, gamesframework::AudioManager& audioManager, logger::TbLogger& logger);

    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    platform::Routine ExecuteAfterButtonAnimation() override;

    std::shared_ptr<gamesframework::IGridCellData> CellData() const override { return cellData_; }
    // Data of another kind than WorldSelectionCellData is refused with an error line.
    void SetCellData(std::shared_ptr<gamesframework::IGridCellData> data) override;
    platform::Transform& Transform() const override { return GetTransform(); }
    // Stores the data and starts the icon's refresh.
    void UpdateCell(std::shared_ptr<gamesframework::IGridCellData> data) override;

    void ClearCell();
    void LoadSpriteIcon();
    // Hands the world to the world scene and opens it with history.
    void OpenSceneAction();
    // The world scene that opens for this world data ("VoxelPlayer" for none).
    static std::string SceneFor(const WorldData* worldData);

    const std::shared_ptr<const voxel::WorldData>& WorldData() const { return worldData_; }

private:
    platform::Routine UpdateCellRoutine();

    std::shared_ptr<const voxel::WorldData> worldData_;
    std::shared_ptr<WorldSelectionCellData> cellData_;
    gamesframework::IGameSceneManager* sceneManager_ = nullptr;
    platform::Coroutine updateCoroutine_;
};

}  // namespace games::voxel
