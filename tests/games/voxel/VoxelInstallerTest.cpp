/*
 * Loads a scene that holds nothing but the installer and follows where the virtual input registry
 * writes its warnings. While the scene is loaded they go to the logger bound in the application
 * container; after the unload they go to the engine log again. Reading an unregistered axis is the
 * probe that produces a warning.
 */
#include <gtest/gtest.h>

#include "games/voxel/runtime/VoxelInstaller.h"
#include "platform/input/VirtualInput.h"
#include "platform/scenes/SceneBuilder.h"
#include "platform/scenes/SceneManager.h"
#include "support/EngineTest.h"
#include "support/RecordingLogger.h"

namespace games::voxel::testing {
namespace {

class VoxelInstallerTest : public platform::testing::EngineTest {
protected:
    VoxelInstallerTest() {
        // Bound before the scene loads, so the logger is there when the installer runs.
        engine().ApplicationContainer().Bind<logger::TbLogger>().FromInstance(recording.logger);
        engine().Scenes().Register("VoxelInstallerScene", [](platform::SceneBuilder& builder) { builder.AddInstaller<VoxelInstaller>(); });
    }

    platform::testing::RecordingLogger recording;
};

TEST_F(VoxelInstallerTest, TheInstallerSceneHandsTheLoggerToTheVirtualInputRegistryWhileItLives) {
    platform::SceneManager& scenes = engine().GetSceneManager();
    platform::SceneLoadParameters additive;
    additive.mode = platform::LoadSceneMode::Additive;
    scenes.LoadSceneAsync("VoxelInstallerScene", additive);
    Step();
    platform::VirtualInput::GetAxis("Horizontal");
    EXPECT_TRUE(recording.destination->Logged(logger::Level::Warning, "VirtualInput.GetAxis: 'Horizontal' is not registered"));
    EXPECT_FALSE(log.Contains(platform::LogLevel::Warning, "'Horizontal'"));

    scenes.UnloadSceneAsync("VoxelInstallerScene");
    Step();
    // Drops the first warning, so the last check sees just what came after the unload.
    recording.destination->Clear();
    platform::VirtualInput::GetAxis("Vertical");
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "'Vertical' is not registered")) << "the engine log is back";
    EXPECT_FALSE(recording.destination->Any(logger::Level::Warning));
}

}  // namespace
}  // namespace games::voxel::testing
