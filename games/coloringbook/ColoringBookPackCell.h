/*
 * Declares a pack button that is filled from two sources: the pages list for name, colour and
 * count, and the cell data for the icon.
 */
#pragma once

#include <memory>
#include <string>

#include "games/coloringbook/ColoringBookPackCellData.h"
#include "games/coloringbook/ISceneLoader.h"
#include "gamesframework/audio/AudioManager.h"
#include "gamesframework/buttons/LockableButton.h"
#include "gamesframework/grids/IGridCell.h"
#include "gamesframework/shell/ILocalizationManager.h"
#include "logger/TbLogger.h"
#include "platform/core/Ref.h"
#include "platform/tasks/TaskOwner.h"

namespace platform {
class Image;
class LocalizeStringEvent;
class Text;
}  // namespace platform

namespace games::coloringbook {

// The button of one pack: its icon, its colour, its localized name and its page count. Its press
// action (bound in the cell template) opens the pack's cards.
class ColoringBookPackCell : public gamesframework::LockableButton, public gamesframework::IGridCell, public platform::TaskOwner {
public:
    // String table in which a pack's unique id is the key of its name; the card screen's title
    // uses it too.
    static constexpr const char* kPackNamesTable = "ColoringBookPacksNames";
    // String table that holds the word shown after the page count.
    static constexpr const char* kUITextsTable = "ColoringBookUITexts";

    platform::Ref<platform::Image> iconImage;
    // Tinted with the pack's own colour; left as it is when no pack is set.
    platform::Ref<platform::Image> packImage;
    platform::Ref<platform::Text> cardNumber;
    platform::Ref<platform::LocalizeStringEvent> localizePackNameEvent;

    void Construct(gamesframework::AudioManager& audioManager, logger::TbLogger& tbLogger, ISceneLoader& sceneLoader,
                   gamesframework::ILocalizationManager& localizationManager);

    std::shared_ptr<gamesframework::IGridCellData> CellData() const override { return cellData_; }
    void SetCellData(std::shared_ptr<gamesframework::IGridCellData> cellData) override;
    platform::Transform& Transform() const override { return GetTransform(); }
    void UpdateCell(std::shared_ptr<gamesframework::IGridCellData> cellData) override;

    // Stores the pack and its id without redrawing, so call it before UpdateCell. Null clears
    // both.
    void SetCellData(std::shared_ptr<ColoringBookPagesList> packConfig);
    // "{0} {1}": the page count and the localized word for cards.
    std::string GetCardNumberText() const;
    // Hands the whole pages list to the scene loader; with no pack or loader it logs an error and
    // does nothing.
    void OpenCards();

private:
    platform::Task<> LoadIcon(std::shared_ptr<ColoringBookPackCellData> cellData);

    // Injected through Construct and not owned; null until then.
    ISceneLoader* sceneLoader_ = nullptr;
    gamesframework::ILocalizationManager* localizationManager_ = nullptr;
    std::shared_ptr<ColoringBookPagesList> packConfig_;
    std::string packId_;
    // Also tells LoadIcon whether the icon it waited for still belongs to this cell.
    std::shared_ptr<ColoringBookPackCellData> cellData_;
};

}  // namespace games::coloringbook
