/*
 * Draws a page card in stages and opens that page on the canvas. UpdateCell stores the page data
 * and starts UpdateRoutine, which loads the icon, then reads the saved painting from disk and
 * hands over to FadeInThumbnail. The pack and index arrive separately through the second
 * SetCellData, which builds the card name. OpenCanvas needs both calls to have run, as it passes
 * the name and the page config to the scene loader.
 */
#include "games/coloringbook/ColoringBookCardCell.h"

#include <algorithm>
#include <exception>

#include <fmt/format.h>

#include "games/coloringbook/CellPictures.h"
#include "games/coloringbook/ColoringBookPagesList.h"
#include "games/coloringbook/ISceneLoader.h"
#include "platform/assets/Sprite.h"
#include "platform/assets/Texture2D.h"
#include "platform/core/Time.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/Image.h"
#include "platform/util/AtomicFile.h"
#include "platform/util/ErrorDescription.h"

namespace games::coloringbook {

void ColoringBookCardCell::Construct(gamesframework::AudioManager& audioManager, logger::TbLogger& tbLogger, ISceneLoader& sceneLoader) {
    TapAction::Construct(audioManager, tbLogger);
    sceneLoader_ = &sceneLoader;
}

// Null is accepted and clears the cell, while data of another type is logged and leaves the old
// data in place.
void ColoringBookCardCell::SetCellData(std::shared_ptr<gamesframework::IGridCellData> cellData) {
    auto data = std::dynamic_pointer_cast<ColoringBookCardCellData>(cellData);
    if (cellData && !data) {
        logger.Error("ColoringBookCardCell.SetCellData: the data is not a ColoringBookCardCellData; the cell keeps its data");
        return;
    }
    cellData_ = std::move(data);
}

void ColoringBookCardCell::SetCellData(std::shared_ptr<ColoringBookPagesList> pagesList, int index) {
    pagesList_ = std::move(pagesList);
    pagesListIndex_ = index;
    packName_ = pagesList_ ? pagesList_->uniqueId : "";
    // Names count from 1 although indexes count from 0: index 0 of a pack with id "farm" gives
    // "farm_1".
    cardName_ = fmt::format("{0}_{1}", packName_, index + 1);
}

void ColoringBookCardCell::UpdateCell(std::shared_ptr<gamesframework::IGridCellData> cellData) {
    SetCellData(std::move(cellData));
    if (cellData_) UpdateRoutine(cellData_);
}

void ColoringBookCardCell::OpenCanvas() {
    if (!sceneLoader_ || !cellData_) {
        logger.Error("ColoringBookCardCell.OpenCanvas: no page or no scene loader; nothing opens");
        return;
    }
    sceneLoader_->LoadColoringCanvas(cardName_, cellData_->ColoringBookPageConfig());
}

// Both pictures are emptied first, so a failed load leaves a blank card rather than an earlier
// page's picture. The data comes by value, which keeps it alive across the waits.
platform::Task<> ColoringBookCardCell::UpdateRoutine(std::shared_ptr<ColoringBookCardCellData> cellData) {
    platform::Image* outline = outlineImage.Get();
    platform::Image* painted = paintedImage.Get();
    if (!outline || !painted) {
        logger.Error("ColoringBookCardCell: the cell template has no outline or painted image; the card stays empty");
        co_return;
    }
    outline->sprite = nullptr;
    painted->sprite = nullptr;
    std::shared_ptr<platform::Texture2D> icon;
    try {
        icon = co_await cellData->GetSpriteOutline();
    } catch (...) {
        logger.Warning("ColoringBookCardCell: the icon of '" + cardName_ +
                       "' did not load: " + platform::DescribeError(std::current_exception()));
        co_return;
    }
    // Without an icon the routine ends here, so the saved painting is not shown either.
    if (!icon) co_return;
    outline->sprite = WholeSprite(icon);
    if (platform::AspectRatioFitter* fitter = aspectRatioFitter.Get()) {
        fitter->SetAspectMode(platform::AspectRatioFitter::AspectMode::EnvelopeParent);
        fitter->SetAspectRatio(cellData->ColoringBookPageConfig()->IconAspectRatio());
    }
    painted->preserveAspect = false;
    // The waits here and before the decode put showing the icon, reading the file and decoding it
    // in separate frames instead of one long one.
    co_await platform::NextFrame();

    const std::filesystem::path thumbnailPath = cellData->IconSavePath();
    const std::optional<std::string> bytes = platform::ReadWholeFile(thumbnailPath);
    if (!bytes) {
        // A page with no saved painting is normal; alpha 0 keeps the empty layer from covering the
        // icon.
        painted->color = {1.0f, 1.0f, 1.0f, 0.0f};
        co_return;
    }
    co_await platform::NextFrame();
    std::shared_ptr<platform::Texture2D> thumbnail = platform::Texture2D::Decode(*bytes, thumbnailPath.filename().string());
    if (!thumbnail) co_return;
    thumbnail->filterMode = platform::FilterMode::Bilinear;
    // The reference is read again because the image may have gone during the waits.
    if ((painted = paintedImage.Get())) painted->sprite = WholeSprite(std::move(thumbnail));
    co_await FadeInThumbnail();
}

platform::Task<> ColoringBookCardCell::FadeInThumbnail() {
    // Alpha is elapsed time over the fade length, so 0.25 s into the 0.5 s fade it is 0.5. The
    // first pass sets alpha 0.
    for (float elapsed = 0.0f; elapsed < kThumbnailFadeSeconds; elapsed += platform::Time::DeltaTime()) {
        platform::Image* painted = paintedImage.Get();
        if (!painted) co_return;
        painted->color = {1.0f, 1.0f, 1.0f, std::clamp(elapsed / kThumbnailFadeSeconds, 0.0f, 1.0f)};
        co_await platform::NextFrame();
    }
    // The loop ends before it writes full alpha, so the last step sets it exactly.
    if (platform::Image* painted = paintedImage.Get()) painted->color = {1.0f, 1.0f, 1.0f, 1.0f};
}

}  // namespace games::coloringbook
