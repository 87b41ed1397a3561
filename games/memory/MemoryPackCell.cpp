/*
 * Shows one pack as a button and opens the game with it. UpdateCell stores the data, empties the
 * icon and starts a thumbnail load that finishes later, so the cell may show another pack by then;
 * the counter thumbnailRequest_ tells a late result from a current one. A press goes through
 * OpenSceneAction, which leaves the pack in MemoryGameController::selectedPack and then asks for
 * the scene.
 */
#include "games/memory/MemoryPackCell.h"

#include <exception>
#include <utility>

#include "games/memory/MemoryGameController.h"
#include "games/memory/MemoryPack.h"
#include "platform/assets/Sprite.h"
#include "platform/util/ErrorDescription.h"

namespace games::memory {

void MemoryPackCell::Construct(gamesframework::IGameSceneManager& gameSceneManager, logger::TbLogger& tbLogger,
                               gamesframework::AudioManager& audioManager) {
    TapAction::Construct(audioManager, tbLogger);
    gameSceneManager_ = &gameSceneManager;
}

void MemoryPackCell::SetCellData(std::shared_ptr<gamesframework::IGridCellData> cellData) {
    auto data = std::dynamic_pointer_cast<MemoryPackCellData>(cellData);
    // Null data passes this check and is stored, which leaves the cell without a pack; only a
    // non-null object of the wrong type is refused.
    if (cellData && !data) {
        logger.Error("MemoryPackCell.SetCellData: the data is not a MemoryPackCellData; the cell keeps its data");
        return;
    }
    memoryPackCellData_ = std::move(data);
}

void MemoryPackCell::UpdateCell(std::shared_ptr<gamesframework::IGridCellData> cellData) {
    // Checked here as well as in SetCellData, because that method returns nothing and a refusal
    // there would go on to redraw the old data.
    if (cellData && !std::dynamic_pointer_cast<MemoryPackCellData>(cellData)) {
        logger.Error("MemoryPackCell.UpdateCell: the data is not a MemoryPackCellData; the cell is left as it is");
        return;
    }
    SetCellData(std::move(cellData));
    if (!memoryPackCellData_) return;
    // Has to come before LoadThumbnail, which remembers the counter value that this call raises.
    ClearCell();
    const std::shared_ptr<MemoryPack>& pack = memoryPackCellData_->MemoryPack();
    if (!pack) {
        logger.Error("MemoryPackCell.UpdateCell: the cell data holds no pack; the cell is left empty");
        return;
    }
    LoadThumbnail(pack);
    if (platform::Text* name = PackName.Get()) name->SetText(pack->AnalyticsName());
}

void MemoryPackCell::UpdateCell(std::shared_ptr<gamesframework::IGridCellData> cellData, gamesframework::IGameSceneManager&) {
    UpdateCell(std::move(cellData));
}

void MemoryPackCell::OpenSceneAction() {
    const std::shared_ptr<MemoryPack> pack = memoryPackCellData_ ? memoryPackCellData_->MemoryPack() : nullptr;
    if (!pack) {
        logger.Error("MemoryPackCell.OpenSceneAction: the cell shows no pack; no scene was opened");
        return;
    }
    if (!gameSceneManager_) {
        logger.Error("MemoryPackCell.OpenSceneAction: no scene manager was injected; no scene was opened");
        return;
    }
    // Set before the load is requested, so that the pack is in place when the new scene starts.
    MemoryGameController::selectedPack = pack;
    logger.Info("Memory Selected pack: " + pack->AnalyticsName());
    // Not awaited: the scene flow reports its own failures.
    gameSceneManager_->LoadGameScene(kGameScene, true, false);
}

void MemoryPackCell::ClearCell() {
    ++thumbnailRequest_;  // a thumbnail still on its way is not shown
    if (platform::Image* icon = IconImage.Get()) icon->sprite = nullptr;
}

platform::Task<> MemoryPackCell::LoadThumbnail(std::shared_ptr<MemoryPack> pack) {
    // If this load starts at count 3 and the cell is updated again, the count becomes 4 and the
    // sprite of the first load is dropped below.
    const uint64_t request = thumbnailRequest_;
    std::shared_ptr<platform::Sprite> sprite;
    try {
        sprite = co_await pack->LoadThumb();
    } catch (...) {
        logger.Warning("MemoryPackCell: the thumbnail of the pack '" + pack->memoryInfo.PackName +
                       "' did not load: " + platform::DescribeError(std::current_exception()));
        co_return;
    }
    if (request != thumbnailRequest_) co_return;
    if (platform::Image* icon = IconImage.Get()) icon->sprite = std::move(sprite);
}

}  // namespace games::memory
