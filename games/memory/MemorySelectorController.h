#pragma once

#include <memory>
#include <string>
#include <vector>

#include "bundles/IBundleManager.h"
#include "games/memory/MemoryPackCellData.h"
#include "games/memory/MemoryPackLocalRepository.h"
#include "gamesframework/sceneflow/IGameSceneManager.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace platform {
class Container;
}

namespace games::memory {

class MemoryPack;

// The pack screen: one cell per pack on a two-row scrolling grid. A back press on this screen
// releases every asset the bundle layer loaded.
class MemorySelectorController : public platform::Component {
public:
    // Scene data.
    platform::Ref<platform::RectTransform> CellAnchor;
    platform::Ref<platform::GridLayoutGroup> CellGrid;
    platform::Ref<platform::RectTransform> ViewRect;
    platform::Ref<platform::RectTransform> Content;
    std::string CellPrefab;

    // Keeps the factory and the container_ and registers the back-button listener.
    void Construct(MemoryPackLocalRepository::Factory& memoryPackLocalRepositoryFactory, platform::Container& container,
                   gamesframework::IGameSceneManager& gameSceneManager, bundles::IBundleManager& bundleManager);

    // Fetches the packs.
    void Awake() override;
    // Lays the grid out and fills it.
    void Start() override;

    // Screen hooks that nothing in the library calls; all three do nothing (see the source).
    void Activated(bool reuse, const std::string& lastSceneName);
    void Deactivate();
    void Destroyed();

private:
    void UnloadAddressablesWhenExitingGame(gamesframework::IGameSceneManager& gameSceneManager, bundles::IBundleManager& bundleManager);
    void SetupGridLayouter();
    void PopulateCellGrid();

    std::vector<std::shared_ptr<MemoryPack>> memoryPackList_;
    std::vector<std::shared_ptr<MemoryPackCellData>> memoryPackCellData_;
    MemoryPackLocalRepository::Factory* memoryPackLocalRepositoryFactory_ = nullptr;
    platform::Container* container_ = nullptr;
};

}  // namespace games::memory
