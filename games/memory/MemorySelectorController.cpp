/*
 * Turns the fetched packs into cells on the pack screen. Injection has to come first, since it
 * stores the factory and the container; Awake then fetches the packs, and Start wraps each one in
 * cell data, lays the grid out for that count and makes a prefab instance per entry. The steps
 * pass their results on through the member lists, so a failed fetch leaves Start with an empty
 * list and an empty screen.
 */
#include "games/memory/MemorySelectorController.h"

#include <exception>

#include "games/memory/MemoryPackCell.h"
#include "gamesframework/grids/TwoLineGameGridLayouter.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"
#include "platform/util/EngineLog.h"
#include "platform/util/ErrorDescription.h"

namespace games::memory {

void MemorySelectorController::Construct(MemoryPackLocalRepository::Factory& memoryPackLocalRepositoryFactory,
                                         platform::Container& container, gamesframework::IGameSceneManager& gameSceneManager,
                                         bundles::IBundleManager& bundleManager) {
    memoryPackLocalRepositoryFactory_ = &memoryPackLocalRepositoryFactory;
    container_ = &container;
    UnloadAddressablesWhenExitingGame(gameSceneManager, bundleManager);
}

void MemorySelectorController::Awake() {
    if (!memoryPackLocalRepositoryFactory_) {
        platform::EngineLog::Error("MemorySelectorController: nothing was injected; the pack screen stays empty");
        return;
    }
    try {
        // The list is assigned only once the fetch has returned, so a throw leaves it empty and
        // the screen still starts.
        memoryPackList_ = memoryPackLocalRepositoryFactory_->Create()->FetchPacks();
    } catch (...) {
        platform::EngineLog::Error("MemorySelectorController: the packs could not be fetched; the pack screen stays empty: " +
                                   platform::DescribeError(std::current_exception()));
    }
}

void MemorySelectorController::Start() {
    // This order matters: the first call fills the cell data that the second one reads.
    SetupGridLayouter();
    PopulateCellGrid();
}

void MemorySelectorController::Activated(bool /*reuse*/, const std::string& /*lastSceneName*/) {}

// Both would ask the engine to free the assets nothing references any more. The content system
// frees an asset as soon as its last handle is released and keeps nothing unreferenced, so there is
// nothing to ask for.
void MemorySelectorController::Deactivate() {}

void MemorySelectorController::Destroyed() {}

// The listener captures the bundle manager by reference and nothing of this controller, so the
// manager must live as long as the listener can be called.
void MemorySelectorController::UnloadAddressablesWhenExitingGame(gamesframework::IGameSceneManager& gameSceneManager,
                                                                 bundles::IBundleManager& bundleManager) {
    // The release runs at once, inside the back press, before the scene flow goes back or closes.
    gameSceneManager.AddBackButtonListener(
        [&bundleManager] { bundleManager.UnLoadAllAddressableAssets(bundles::BundleProviderType::AddressableAssets); });
}

void MemorySelectorController::SetupGridLayouter() {
    memoryPackCellData_.clear();
    for (const std::shared_ptr<MemoryPack>& pack : memoryPackList_)
        memoryPackCellData_.push_back(std::make_shared<MemoryPackCellData>(pack));
    // The layouter is given the number of cells before any cell exists, which is why the data list
    // is built first.
    gamesframework::TwoLineGameGridLayouter layouter(CellAnchor, CellGrid, Content, static_cast<float>(memoryPackCellData_.size()),
                                                     ViewRect);
    layouter.UpdateLayout();
}

void MemorySelectorController::PopulateCellGrid() {
    // An empty list ends here quietly, before the checks below can log an error.
    if (memoryPackCellData_.empty()) return;
    platform::GridLayoutGroup* grid = CellGrid.Get();
    if (!grid || !container_) {
        platform::EngineLog::Error("MemorySelectorController: no cell grid or no container; no pack cells were made");
        return;
    }
    for (const std::shared_ptr<MemoryPackCellData>& data : memoryPackCellData_) {
        try {
            platform::GameObject& cell = container_->InstantiatePrefab(CellPrefab, &grid->GetTransform());
            MemoryPackCell* packCell = cell.GetComponent<MemoryPackCell>();
            if (!packCell) {
                platform::EngineLog::Error("MemorySelectorController: the cell prefab '" + CellPrefab +
                                           "' has no MemoryPackCell; no pack cells were made");
                // The instance just made is removed so that no blank cell stays in the grid, and
                // the loop ends because the next one would come from the same prefab.
                platform::Object::Destroy(&cell);
                return;
            }
            packCell->UpdateCell(data);
        } catch (...) {
            platform::EngineLog::Error("MemorySelectorController: the pack cells could not be made from '" + CellPrefab +
                                       "': " + platform::DescribeError(std::current_exception()));
            // Cells made before the throw stay in the grid.
            return;
        }
    }
}

}  // namespace games::memory
