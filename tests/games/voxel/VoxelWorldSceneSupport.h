#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "games/voxel/terrain/TerrainGenerator.h"
#include "games/voxel/world/World.h"
#include "gamesframework/sceneflow/IGameSceneManager.h"
#include "gamesframework/shell/IBackButtonPresenter.h"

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

}  // namespace games::voxel::testing
