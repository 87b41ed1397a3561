#pragma once

#include <cstdint>
#include <memory>

#include "games/memory/MemoryPackCellData.h"
#include "gamesframework/audio/AudioManager.h"
#include "gamesframework/buttons/LockableButton.h"
#include "gamesframework/grids/IGridCell.h"
#include "gamesframework/sceneflow/IGameSceneManager.h"
#include "platform/core/Ref.h"
#include "platform/tasks/Task.h"
#include "platform/tasks/TaskOwner.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace games::memory {

class MemoryPack;

// The button of one pack on the pack screen: its thumbnail and name. Its press action (bound in the
// cell template) is OpenSceneAction.
class MemoryPackCell : public gamesframework::LockableButton, public gamesframework::IGridCell, public platform::TaskOwner {
public:
    static constexpr const char* kGameScene = "MemoryGame";

    // Template data.
    platform::Ref<platform::Image> IconImage;
    platform::Ref<platform::Text> PackName;

    // The audio manager is the press-animated button's own dependency.
    void Construct(gamesframework::IGameSceneManager& gameSceneManager, logger::TbLogger& tbLogger,
                   gamesframework::AudioManager& audioManager);

    std::shared_ptr<gamesframework::IGridCellData> CellData() const override { return memoryPackCellData_; }
    // Data of another kind than MemoryPackCellData is refused with an error line.
    void SetCellData(std::shared_ptr<gamesframework::IGridCellData> cellData) override;
    platform::Transform& Transform() const override { return GetTransform(); }
    // Stores the data; when it is set, clears the icon, starts the thumbnail's load (the icon takes
    // it when it arrives) and shows the pack's analytics name.
    void UpdateCell(std::shared_ptr<gamesframework::IGridCellData> cellData) override;
    void UpdateCell(std::shared_ptr<gamesframework::IGridCellData> cellData, gamesframework::IGameSceneManager& gameSceneManager);

    // Hands the pack to the table scene and opens it with history.
    void OpenSceneAction();

private:
    void ClearCell();
    // Fire and forget: a load that fails leaves the icon empty, with a warning.
    platform::Task<> LoadThumbnail(std::shared_ptr<MemoryPack> pack);

    std::shared_ptr<MemoryPackCellData> memoryPackCellData_;
    gamesframework::IGameSceneManager* gameSceneManager_ = nullptr;
    uint64_t thumbnailRequest_ = 0;  // counts clears; a thumbnail asked for before the last clear is dropped
};

}  // namespace games::memory
