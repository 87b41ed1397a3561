#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "games/voxel/terrain/TerrainGenerator.h"
#include "games/voxel/world/World.h"
#include "gamesframework/analytics/AnalyticsManager.h"
#include "gamesframework/localization/LocationProvider.h"
#include "gamesframework/sceneflow/IGameSceneManager.h"
#include "gamesframework/shell/IBackButtonPresenter.h"
#include "platform/core/GameObject.h"

namespace games::voxel::testing {

// Runs the back listeners as the scene flow does on a back press, then leaves the scene.
class BackPressSceneManager : public gamesframework::IGameSceneManager {
public:
    void PressBack() {
        const std::vector<std::function<void()>> listeners = listeners_;
        for (const auto& listener : listeners) listener();
        ++exits;
    }

    const std::string& CurrentScene() const override { return scene_; }
    void AddBackButtonListener(std::function<void()> action) override { listeners_.push_back(std::move(action)); }
    platform::Task<bool> LoadGameScene(std::string, bool, bool, gamesframework::ProgressCallback) override { co_return false; }
    platform::Task<bool> ReloadCurrentScene() override { co_return false; }
    platform::Task<bool> LoadPreviousScene() override { co_return false; }
    void CloseGame() override {}
    platform::Task<bool> LoadEntryScene(std::string, gamesframework::ProgressCallback) override { co_return false; }
    platform::Task<bool> UnloadEntryScene(std::string) override { co_return false; }

    int exits = 0;

private:
    std::string scene_ = "VoxelPlayer";
    std::vector<std::function<void()>> listeners_;
};

class HiddenBackButton : public gamesframework::IBackButtonPresenter {
public:
    bool IsVisible() const override { return false; }
    void Show() override {}
    void Hide() override {}
    void SetSprite(std::shared_ptr<platform::Sprite>) override {}
};

// Lays a stone floor over a frame; counts its runs.
class FloorGenerator : public TerrainGenerator {
public:
    platform::Routine CreateWorldFromSeed(World& world) override {
        ++runs;
        co_await platform::NextFrame();
        for (int z = 0; z < world.WorldVisibleSizeZ(); ++z) {
            for (int x = 0; x < world.WorldVisibleSizeX(); ++x) world.SetTypeAt(x, 0, z, BlockType::Stone);
        }
    }
    int runs = 0;
};

// The services a world scene's controller logs its events through and resolves its language with:
// an analytics manager and a location provider on objects of their own. Returns the provider.
inline gamesframework::LocationProvider& MakeAnalyticsAndLanguages(logger::TbLogger& logger, gamesframework::GameConfig& config) {
    platform::GameObject& analytics = platform::GameObject::Create("Analytics");
    analytics.SetActive(false);
    analytics.AddComponent<gamesframework::AnalyticsManager>().Construct(logger);
    analytics.SetActive(true);
    platform::GameObject& languages = platform::GameObject::Create("Languages");
    languages.SetActive(false);
    auto& provider = languages.AddComponent<gamesframework::LocationProvider>();
    provider.Construct(logger, config);
    languages.SetActive(true);
    return provider;
}

}  // namespace games::voxel::testing
