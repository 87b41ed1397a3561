/*
 * Shows a pack as a button and opens its cards. The pack must be set through the second
 * SetCellData before UpdateCell runs, because UpdateCell takes the name, colour and page count
 * from it, while the icon comes from the cell data. LoadIcon finishes later on its own, so the
 * rest of the cell does not wait for the picture.
 */
#include "games/coloringbook/ColoringBookPackCell.h"

#include <exception>

#include <fmt/format.h>

#include "games/coloringbook/CellPictures.h"
#include "games/coloringbook/ISceneLoader.h"
#include "gamesframework/shell/ILocalizationManager.h"
#include "platform/assets/Sprite.h"
#include "platform/localization/LocalizeStringEvent.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/util/ErrorDescription.h"

namespace games::coloringbook {

void ColoringBookPackCell::Construct(gamesframework::AudioManager& audioManager, logger::TbLogger& tbLogger, ISceneLoader& sceneLoader,
                                     gamesframework::ILocalizationManager& localizationManager) {
    TapAction::Construct(audioManager, tbLogger);
    sceneLoader_ = &sceneLoader;
    localizationManager_ = &localizationManager;
}

// Data of the wrong type is logged and ignored; null is let through and clears the cell, after
// which UpdateCell stops early.
void ColoringBookPackCell::SetCellData(std::shared_ptr<gamesframework::IGridCellData> cellData) {
    auto data = std::dynamic_pointer_cast<ColoringBookPackCellData>(cellData);
    if (cellData && !data) {
        logger.Error("ColoringBookPackCell.SetCellData: the data is not a ColoringBookPackCellData; the cell keeps its data");
        return;
    }
    cellData_ = std::move(data);
}

void ColoringBookPackCell::SetCellData(std::shared_ptr<ColoringBookPagesList> packConfig) {
    packConfig_ = std::move(packConfig);
    packId_ = packConfig_ ? packConfig_->uniqueId : "";
}

void ColoringBookPackCell::UpdateCell(std::shared_ptr<gamesframework::IGridCellData> cellData) {
    SetCellData(std::move(cellData));
    if (!cellData_) return;
    // Emptied before loading so that a reused cell does not show the previous pack's icon while
    // waiting, or after a failed load.
    if (platform::Image* icon = iconImage.Get()) icon->sprite = nullptr;
    LoadIcon(cellData_);
    if (platform::LocalizeStringEvent* name = localizePackNameEvent.Get()) name->SetStringReference({kPackNamesTable, packId_});
    if (platform::Image* back = packImage.Get(); back && packConfig_) back->color = packConfig_->packColor;
    if (platform::Text* count = cardNumber.Get()) count->SetText(GetCardNumberText());
}

// Twelve pages and the localized word "cards" give "12 cards". Without a pack the count is 0, and
// without a localization manager the word is left empty.
std::string ColoringBookPackCell::GetCardNumberText() const {
    const int pages = packConfig_ ? packConfig_->Length() : 0;
    const std::string cards = localizationManager_ ? localizationManager_->GetLocalizedString("cards", kUITextsTable) : "";
    return fmt::format("{0} {1}", pages, cards);
}

void ColoringBookPackCell::OpenCards() {
    if (!sceneLoader_ || !packConfig_) {
        logger.Error("ColoringBookPackCell.OpenCards: no pack or no scene loader; nothing opens");
        return;
    }
    sceneLoader_->LoadCardSelection(packConfig_);
}

// Taking the data by value keeps it alive during the load and allows the later comparison with
// cellData_. A failed load is logged here and goes no further.
platform::Task<> ColoringBookPackCell::LoadIcon(std::shared_ptr<ColoringBookPackCellData> cellData) {
    std::shared_ptr<platform::Texture2D> icon;
    try {
        icon = co_await cellData->GetSpriteOutline();
    } catch (...) {
        logger.Warning("ColoringBookPackCell: the icon of the pack '" + packId_ +
                       "' did not load: " + platform::DescribeError(std::current_exception()));
        co_return;
    }
    if (cellData != cellData_) co_return;  // the cell shows another pack by now
    if (platform::Image* image = iconImage.Get()) image->sprite = WholeSprite(std::move(icon));
}

}  // namespace games::coloringbook
