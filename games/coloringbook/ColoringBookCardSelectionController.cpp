/*
 * Fills the card screen with a cell for each page of the chosen pack. Awake takes the pack from
 * the injected card data and sets the title, and OnEnable starts a coroutine that builds the cells
 * through InitializeCardCell. Construct has to run before Awake, or there is no pack and the
 * coroutine only logs an error.
 */
#include "games/coloringbook/ColoringBookCardSelectionController.h"

#include <exception>

#include "games/coloringbook/ColoringBookCardCell.h"
#include "games/coloringbook/ColoringBookPackCell.h"
#include "games/coloringbook/ColoringBookPagesList.h"
#include "games/coloringbook/IColoringCardData.h"
#include "gamesframework/audio/AudioManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Waits.h"
#include "platform/di/Container.h"
#include "platform/localization/LocalizeStringEvent.h"
#include "platform/ui/RectTransform.h"
#include "platform/util/EngineLog.h"
#include "platform/util/ErrorDescription.h"

namespace games::coloringbook {

void ColoringBookCardSelectionController::Construct(IColoringCardData& cardData, gamesframework::AudioManager& audioManager,
                                                    ColoringBookCardCellData::Factory& cellDataFactory, platform::Container& container) {
    cardData_ = &cardData;
    audioManager_ = &audioManager;
    cellDataFactory_ = &cellDataFactory;
    container_ = &container;
}

void ColoringBookCardSelectionController::Awake() {
    if (!cardData_) {
        platform::EngineLog::Error("ColoringBookCardSelectionController: nothing was injected; the card screen stays empty");
        return;
    }
    pagesList_ = cardData_->PagesList();
    if (platform::LocalizeStringEvent* title = localizePackNameEvent.Get())
        title->SetStringReference({ColoringBookPackCell::kPackNamesTable, cardData_->PackId()});
}

void ColoringBookCardSelectionController::Start() {
    // The check matters because Awake only logs when nothing was injected, and Start can still run
    // after that.
    if (audioManager_) audioManager_->PlayBackgroundMusic();
}

void ColoringBookCardSelectionController::OnEnable() { StartCoroutine(FillAtEndOfFrame()); }

// Does no checking of its own: pagesList_ must be set and index must lie from 0 to Length() - 1.
void ColoringBookCardSelectionController::InitializeCardCell(int index) {
    const std::shared_ptr<ColoringBookPageConfig>& page = pagesList_->PageConfig()[static_cast<size_t>(index)];
    coloringBookCellData_.push_back(cellDataFactory_->Create(page));
    platform::RectTransform* parent = content.Get();
    // Cells go under this object's own transform when no content is assigned.
    ColoringBookCardCell& cell =
        container_->InstantiatePrefabForComponent<ColoringBookCardCell>(cellPrefab, parent ? parent : &GetTransform());
    cell.UpdateCell(coloringBookCellData_.back());
    // UpdateCell hands over only the page data, so this second call is what gives the cell its
    // pack and card name; index 2 becomes a name ending in "_3".
    cell.SetCellData(pagesList_, index);
}

platform::Routine ColoringBookCardSelectionController::FillAtEndOfFrame() {
    co_await platform::WaitForEndOfFrame();
    if (!pagesList_) {
        platform::EngineLog::Error("ColoringBookCardSelectionController: no pack was chosen; no cards are shown");
        co_return;
    }
    coloringBookCellData_.clear();
    for (int i = 0; i < pagesList_->Length(); ++i) {
        try {
            InitializeCardCell(i);
        } catch (...) {
            platform::EngineLog::Error("ColoringBookCardSelectionController: the cell prefab '" + cellPrefab +
                                       "' could not be made: " + platform::DescribeError(std::current_exception()));
            // All cells come from the same prefab, so the first failure ends the filling; cells
            // made earlier stay.
            co_return;
        }
    }
}

}  // namespace games::coloringbook
