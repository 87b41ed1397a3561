#pragma once

#include <memory>
#include <string>
#include <vector>

#include "games/coloringbook/ColoringBookPackCellData.h"
#include "games/coloringbook/ColoringBookPacksList.h"
#include "gamesframework/audio/AudioManager.h"
#include "gamesframework/sceneflow/IGameSceneManager.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/di/Container.h"
#include "platform/tasks/TaskOwner.h"

namespace platform {
class RectTransform;
}  // namespace platform

namespace games::coloringbook {

// The pack screen: loads the packs list by its label and makes one pack cell per pack under
// `content`, whose layout group arranges them. Leaving the game from here releases every loaded
// bundle asset.
class ColoringBookPackSelectionController : public platform::Component, public platform::TaskOwner {
public:
    static constexpr const char* kPacksListLabel = "ColoringBookPacksList";

    platform::Ref<platform::RectTransform> content;
    std::string cellPrefab;

    void Construct(gamesframework::AudioManager& audioManager, ColoringBookPackCellData::Factory& cellDataFactory,
                   bundles::IBundleManager& bundleManager, gamesframework::IGameSceneManager& gameSceneManager,
                   platform::Container& container);

    void Start() override;
    void OnEnable() override;

    void InitializePackCell(int index);

private:
    platform::Task<> LoadPacks();
    platform::Routine FillAtEndOfFrame();

    gamesframework::AudioManager* audioManager_ = nullptr;
    ColoringBookPackCellData::Factory* cellDataFactory_ = nullptr;
    bundles::IBundleManager* bundleManager_ = nullptr;
    platform::Container* container_ = nullptr;
    std::shared_ptr<ColoringBookPacksList> packsList_;
    std::vector<std::shared_ptr<ColoringBookPackCellData>> coloringBookCellData_;
};

}  // namespace games::coloringbook
