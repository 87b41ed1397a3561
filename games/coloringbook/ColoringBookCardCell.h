#pragma once

#include <memory>
#include <string>

#include "games/coloringbook/ColoringBookCardCellData.h"
#include "games/coloringbook/ISceneLoader.h"
#include "gamesframework/audio/AudioManager.h"
#include "gamesframework/buttons/LockableButton.h"
#include "gamesframework/grids/IGridCell.h"
#include "logger/TbLogger.h"
#include "platform/core/Ref.h"
#include "platform/tasks/TaskOwner.h"

namespace platform {
class AspectRatioFitter;
class Image;
}  // namespace platform

namespace games::coloringbook {

class ColoringBookPagesList;

// The button of one page: its icon and, over it, the child's last painting of it, fading in. Its
// press action (bound in the cell template) hands the page to the canvas.
class ColoringBookCardCell : public gamesframework::LockableButton, public gamesframework::IGridCell, public platform::TaskOwner {
public:
    static constexpr float kThumbnailFadeSeconds = 0.5f;

    platform::Ref<platform::Image> outlineImage;
    platform::Ref<platform::Image> paintedImage;
    platform::Ref<platform::AspectRatioFitter> aspectRatioFitter;

    void Construct(gamesframework::AudioManager& audioManager, logger::TbLogger& tbLogger, ISceneLoader& sceneLoader);

    std::shared_ptr<gamesframework::IGridCellData> CellData() const override { return cellData_; }
    void SetCellData(std::shared_ptr<gamesframework::IGridCellData> cellData) override;
    platform::Transform& Transform() const override { return GetTransform(); }
    // Stores the data and starts showing its icon and thumbnail.
    void UpdateCell(std::shared_ptr<gamesframework::IGridCellData> cellData) override;

    // The pack and the page's index in it: the card name is the pack id, "_" and index + 1.
    void SetCellData(std::shared_ptr<ColoringBookPagesList> pagesList, int index);
    const std::string& CardName() const { return cardName_; }
    void OpenCanvas();

private:
    platform::Task<> UpdateRoutine(std::shared_ptr<ColoringBookCardCellData> cellData);
    platform::Task<> FadeInThumbnail();

    ISceneLoader* sceneLoader_ = nullptr;
    std::shared_ptr<ColoringBookPagesList> pagesList_;
    int pagesListIndex_ = -1;
    std::string packName_;
    std::string cardName_;
    std::shared_ptr<ColoringBookCardCellData> cellData_;
};

}  // namespace games::coloringbook
