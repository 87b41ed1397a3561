/*
 * Loads the voxel world selection screen as a scene and checks what a player gets from it: cells
 * in list order with the icon and world of their config, and a scene load that fits the kind of
 * world. A test calls Open with its configs, finds the cells in the live object tree and presses
 * their buttons. A press shows in two places, the static world data of BaseWorldController and the
 * scene manager journal, and both are read after enough frames for the press animation to end.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "games/voxel/scenes/VoxelSelectionScene.h"
#include "games/voxel/selection/WorldSelectionCell.h"
#include "games/voxel/selection/WorldSelectionController.h"
#include "games/voxel/selection/WorldSelectionList.h"
#include "games/voxel/world/BaseWorldController.h"
#include "games/voxel/world/VoxelColoringColorNumberData.h"
#include "gamesframework/audio/AudioManager.h"
#include "gamesframework/sceneflow/GameFrameworkInstaller.h"
#include "gamesframework/sceneflow/IGameSceneManager.h"
#include "gamesframework/shell/ILocalizationManager.h"
#include "platform/assets/Texture2D.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "support/EngineTest.h"
#include "support/FrameworkFakes.h"
#include "support/RecordingLogger.h"

namespace games::voxel {
namespace {

using ::testing::ElementsAre;

using gamesframework::testing::NoLocalization;
using gamesframework::testing::SceneManagerJournal;

// A null world is accepted and stays null in the config. Each call builds a new texture and
// sprite, so two configs share no icon.
std::shared_ptr<WorldSelectionConfig> Config(std::shared_ptr<const WorldData> worldData) {
    auto config = std::make_shared<WorldSelectionConfig>();
    config->_iconTextureAsset = platform::Sprite::Create(std::make_shared<platform::Texture2D>("icon", 4, 4));
    config->_worldData = std::move(worldData);
    return config;
}

// The flag picks the scene a drawing opens: true leads to "Load VoxelPainter" and false to "Load
// VoxelColoring".
std::shared_ptr<VoxelColoringColorNumberData> Drawing(bool painter) {
    auto drawing = std::make_shared<VoxelColoringColorNumberData>();
    drawing->_isVoxelPainter = painter;
    return drawing;
}

// The selection screen's recipe loaded on its own, with the scene flow replaced by a journal; the
// test hands the screen its list in the frame the scene loads, before the screen fills itself.
class VoxelWorldSelectionTest : public platform::testing::EngineTest {
protected:
    // The order matters: the "Audio" prefab must be registered before it can be instantiated, and
    // the logger and localization are bound before that so they are there when the audio manager
    // is injected.
    VoxelWorldSelectionTest() {
        platform::Container& app = engine().ApplicationContainer();
        app.Bind<logger::TbLogger>().FromInstance(logs.logger);
        app.Bind<gamesframework::ILocalizationManager>().FromInstance(localization_);
        app.Bind<gamesframework::IGameSceneManager>().FromInstance(scenes);
        gamesframework::GameFrameworkInstaller::RegisterDefaultPrefabs(engine().Prefabs(), "Location", "Audio", "Orientation");
        app.Bind<gamesframework::AudioManager>().FromInstance(
            app.InstantiatePrefabForComponentForLife<gamesframework::AudioManager>("Audio"));
        RegisterVoxelSelectionScenes(engine());
    }
    // The world data is static and would outlive this test, so it is cleared for the next one.
    // Unloading here, in the destructor body, happens while the journal and the localization fake
    // still exist.
    ~VoxelWorldSelectionTest() override {
        engine().GetSceneManager().UnloadEverything();
        BaseWorldController::SetWorldData(nullptr);
    }

    // The scene's objects can be found only after the first Step. The two further steps give the
    // controller its frames to build cells from the list.
    void Open(std::vector<std::shared_ptr<WorldSelectionConfig>> configs) {
        engine().GetSceneManager().LoadSceneAsync("VoxelWorldSelection");
        Step();
        auto list = std::make_shared<WorldSelectionList>();
        list->_configs = std::move(configs);
        platform::GameObject::Find("WorldSelection")->GetComponent<WorldSelectionController>()->_worldsList = list;
        Step(2);
    }
    // Looks the cells up anew on each call. The pointers are not owned and end with the scene.
    static std::vector<WorldSelectionCell*> Cells() {
        return platform::GameObject::Find("CellAnchor")->GetComponentsInChildren<WorldSelectionCell>();
    }
    static void Press(const WorldSelectionCell& cell) { cell.GetGameObject().GetComponent<platform::Button>()->Press(); }
    // Long enough for the press animation and the action after it.
    void AfterThePress() { Step(40); }

    platform::testing::RecordingLogger logs;
    SceneManagerJournal scenes;

private:
    NoLocalization localization_;
};

TEST_F(VoxelWorldSelectionTest, AnEmptyListLaysOutNoCellsAndLogsNoError) {
    Open({});
    EXPECT_TRUE(Cells().empty());
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);
}

TEST_F(VoxelWorldSelectionTest, EachCellShowsItsWorldsIconAndOpensTheSceneOfItsKindWithHistory) {
    // A plain WorldData stands for free building; the two drawings are the derived type, told
    // apart by their flag.
    const std::shared_ptr<const WorldData> freeBuild = std::make_shared<WorldData>();
    const std::shared_ptr<const WorldData> coloring = Drawing(false);
    const std::shared_ptr<const WorldData> painter = Drawing(true);
    // The last config has no world at all. Its cell still works and opens VoxelPlayer, just as
    // free building does.
    const std::vector<std::shared_ptr<WorldSelectionConfig>> configs = {Config(painter), Config(coloring), Config(freeBuild),
                                                                        Config(nullptr)};
    Open(configs);
    const std::vector<WorldSelectionCell*> cells = Cells();
    ASSERT_EQ(cells.size(), configs.size());
    for (size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(cells[i]->iconImage->sprite, configs[i]->IconTexture()) << "cell " << i;
        EXPECT_EQ(cells[i]->WorldData(), configs[i]->WorldData()) << "cell " << i;
    }

    for (size_t i = 0; i < cells.size(); ++i) {
        // Puts a known world back before each press, so a value left by the previous cell cannot
        // pass for the new one. The press on the last cell has to replace it with null.
        BaseWorldController::SetWorldData(freeBuild);
        Press(*cells[i]);
        AfterThePress();
        EXPECT_EQ(BaseWorldController::WorldData(), configs[i]->WorldData()) << "cell " << i << " hands over its world";
    }
    EXPECT_THAT(scenes.calls, ElementsAre("Load VoxelPainter history", "Load VoxelColoring history", "Load VoxelPlayer history",
                                          "Load VoxelPlayer history"));
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);
}

TEST_F(VoxelWorldSelectionTest, TwoQuickTapsOpenTheWorldOnce) {
    Open({Config(std::make_shared<WorldData>())});
    WorldSelectionCell& cell = *Cells().at(0);
    Press(cell);
    // One frame is far shorter than the press animation, so the second tap arrives while the first
    // is still being handled and must be ignored.
    Step();
    Press(cell);
    AfterThePress();
    EXPECT_THAT(scenes.calls, ElementsAre("Load VoxelPlayer history"));

    Press(cell);
    AfterThePress();
    EXPECT_THAT(scenes.calls, ElementsAre("Load VoxelPlayer history", "Load VoxelPlayer history")) << "a later tap is taken again";
}

}  // namespace
}  // namespace games::voxel
