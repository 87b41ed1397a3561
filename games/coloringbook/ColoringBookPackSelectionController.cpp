/*
 * Fills the pack screen once its services have been injected. Construct has to run before
 * OnEnable, which otherwise logs an error and stops. Enabling starts LoadPacks, which fetches the
 * list and then starts a routine that waits for the end of the frame and calls InitializePackCell
 * for each pack in list order. Load and cell failures are logged here rather than passed on, since
 * nothing awaits the load.
 */
#include "games/coloringbook/ColoringBookPackSelectionController.h"

#include <exception>

#include "games/coloringbook/ColoringBookPackCell.h"
#include "gamesframework/audio/AudioManager.h"
#include "gamesframework/sceneflow/IGameSceneManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Waits.h"
#include "platform/di/Container.h"
#include "platform/ui/RectTransform.h"
#include "platform/util/EngineLog.h"
#include "platform/util/ErrorDescription.h"

namespace games::coloringbook {

void ColoringBookPackSelectionController::Construct(gamesframework::AudioManager& audioManager,
                                                    ColoringBookPackCellData::Factory& cellDataFactory,
                                                    bundles::IBundleManager& bundleManager,
                                                    gamesframework::IGameSceneManager& gameSceneManager, platform::Container& container) {
    audioManager_ = &audioManager;
    cellDataFactory_ = &cellDataFactory;
    bundleManager_ = &bundleManager;
    container_ = &container;
    // The listener captures the manager and not this controller, so it does not depend on the
    // controller's lifetime; the manager itself has to outlive the listener.
    gameSceneManager.AddBackButtonListener(
        [&bundleManager] { bundleManager.UnLoadAllAddressableAssets(bundles::BundleProviderType::AddressableAssets); });
}

void ColoringBookPackSelectionController::Start() {
    if (audioManager_) audioManager_->PlayBackgroundMusic();
}

void ColoringBookPackSelectionController::OnEnable() {
    if (!bundleManager_) {
        platform::EngineLog::Error("ColoringBookPackSelectionController: nothing was injected; the pack screen stays empty");
        return;
    }
    LoadPacks();
}

// Needs packsList_ to be set and index to be within it, as neither is checked here.
void ColoringBookPackSelectionController::InitializePackCell(int index) {
    const std::shared_ptr<ColoringBookPagesList>& pack = packsList_->PagesList()[static_cast<size_t>(index)];
    coloringBookCellData_.push_back(cellDataFactory_->Create(pack));
    // Without a content object the cells go under the controller's own transform.
    platform::RectTransform* parent = content.Get();
    ColoringBookPackCell& cell =
        container_->InstantiatePrefabForComponent<ColoringBookPackCell>(cellPrefab, parent ? parent : &GetTransform());
    cell.SetCellData(pack);
    cell.UpdateCell(coloringBookCellData_.back());
}

platform::Task<> ColoringBookPackSelectionController::LoadPacks() {
    try {
        co_await bundleManager_->LoadAllAddressableAsset<ColoringBookPacksList>(kPacksListLabel);
        packsList_ = co_await bundleManager_->GetAddressableAsset<ColoringBookPacksList>(kPacksListLabel, kPacksListLabel);
    } catch (...) {
        platform::EngineLog::Error("ColoringBookPackSelectionController: the packs list did not load; no packs are shown: " +
                                   platform::DescribeError(std::current_exception()));
        co_return;
    }
    StartCoroutine(FillAtEndOfFrame());
}

platform::Routine ColoringBookPackSelectionController::FillAtEndOfFrame() {
    co_await platform::WaitForEndOfFrame();
    // Covers a fetch that gave null without throwing.
    if (!packsList_) co_return;
    coloringBookCellData_.clear();
    for (int i = 0; i < packsList_->Length(); ++i) {
        try {
            InitializePackCell(i);
        } catch (...) {
            platform::EngineLog::Error("ColoringBookPackSelectionController: the cell prefab '" + cellPrefab +
                                       "' could not be made: " + platform::DescribeError(std::current_exception()));
            // The first failure ends the filling: with five packs and a failure at index 2, the
            // cells for 0 and 1 stay and 3 and 4 are not tried, since they would use the same
            // prefab.
            co_return;
        }
    }
}

}  // namespace games::coloringbook
