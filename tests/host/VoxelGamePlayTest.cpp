/*
 * Opens voxel worlds from the selection screen through the host's C API and checks what a child
 * would find there. The first test visits one world for each of three scenes, compares the player
 * or camera with the spawn pose and expects a save after the back press, then leaves the game
 * itself. The second edits a free-build world by touch and reopens it to find the same edits. Both
 * copy what they need, such as the world's id or its bytes, before going back, because the return
 * waits until the scene is unloaded.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "VoxelSessionTest.h"
#include "games/voxel/meshing/ChunkObject.h"
#include "games/voxel/selection/WorldSelectionCell.h"
#include "games/voxel/ui/LoadingScreenController.h"
#include "games/voxel/world/BaseWorldController.h"
#include "games/voxel/world/World.h"
#include "gamesframework/shell/BackButtonPresenter.h"
#include "host/MiniGames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/rendering/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransformUtility.h"

namespace {

using ::testing::Contains;
using namespace host::testing;

class VoxelGamePlayTest : public host::testing::VoxelSessionTest {
protected:
    VoxelGamePlayTest() : VoxelSessionTest("voxel-play") {}
};

TEST_F(VoxelGamePlayTest, AChildOpensEachKindOfWorldFromTheSelectionScreenSeesItLoadedAndGoesBack) {
    minigames_send_message(library_, "GameInitializer", "SetGameMetadata", R"({"game_id": "voxel", "app_language": "en"})");
    ASSERT_TRUE(StepUntil(&SelectionShown));

    // The scene name selects the first button that opens it, so one world stands for each kind.
    for (const std::string scene : {"VoxelPlayer", "VoxelColoring", "VoxelPainter"}) {
        SCOPED_TRACE(scene);
        // Holds the loading bar's fill as a fraction of its full width, one value for each frame
        // the cover was seen up.
        const std::vector<float> progress = OpenWorld(scene);
        ASSERT_FALSE(HasFailure());
        ExpectProgressed(progress);
        BaseWorldController& controller = *Controller();
        const World& world = *controller.GetWorld();
        ExpectMeshed(world);
        // Copied now because the controller and world references must not be used after
        // BackToTheSelection, while the save is checked after it.
        const std::string worldId = controller.WorldId();
        ASSERT_NE(BaseWorldController::WorldData(), nullptr);
        const glm::vec3 spawn = BaseWorldController::WorldData()->SpawnPosition();
        if (scene != "VoxelPainter") {
            // The player stands where it was put, or lower: it may have fallen onto the ground since.
            const glm::vec3 feet = platform::GameObject::Find("Player")->GetTransform().Position();
            // Height is left out here and tested below with an upper limit only: for a spawn
            // height of 20, feet at 17.4 pass and feet at 20.5 fail.
            EXPECT_LT(glm::distance(glm::vec2(feet.x, feet.z), glm::vec2(spawn.x, spawn.z)), 1e-3f) << "put at the spawn pose";
            EXPECT_LE(feet.y, spawn.y + 1e-3f);
        } else {
            // The painter scene is checked by its camera instead of a player, and here the height
            // has to match as well.
            const glm::vec3 eye = platform::Camera::Main()->GetTransform().Position();
            EXPECT_LT(glm::distance(eye, spawn), 1e-3f) << "seen from the spawn pose";
        }
        if (scene == "VoxelPlayer") {
            EXPECT_GT(Count(world, BlockType::Grass), 0);
            EXPECT_GT(Count(world, BlockType::Water), 0);
            EXPECT_GT(Count(world, BlockType::Wood), 0) << "trees";
            EXPECT_TRUE(Saved(worldId)) << "a generated world is saved at once";
        }
        BackToTheSelection(scene);
        EXPECT_TRUE(Saved(worldId)) << "the back press saved the world";
    }

    // From the selection screen the back press leaves the game, which the host learns from a
    // CLOSE_UNITY text.
    ASSERT_EQ(minigames_back(library_), 1);
    ASSERT_TRUE(StepUntil([this] { return std::find(hostTexts_.begin(), hostTexts_.end(), "CLOSE_UNITY") != hostTexts_.end(); }));
    EXPECT_THAT(hostTexts_, Contains("Unloading voxel game..."));
}

TEST_F(VoxelGamePlayTest, AChildWalksBuildsBreaksAndFliesInTheFreeBuildWorldAndFindsTheEditsAfterLeavingAndComingBack) {
    minigames_send_message(library_, "GameInitializer", "SetGameMetadata", R"({"game_id": "voxel", "app_language": "en"})");
    ASSERT_TRUE(StepUntil(&SelectionShown));
    OpenWorld("VoxelPlayer");
    ASSERT_FALSE(HasFailure());
    const World* world = Controller()->GetWorld();
    ASSERT_NE(world, nullptr);
    Step(60);  // the player lands
    // The baseline for both comparisons below, taken after the landing so that the player is at
    // rest when the taps are aimed.
    const std::vector<uint8_t> original = Bytes(*world);

    // Looking down at the ground ahead: each tap builds a block on the ground where it points.
    const std::vector<glm::vec2> taps{{340.0f, 360.0f}, {640.0f, 360.0f}, {940.0f, 360.0f}};
    for (const glm::vec2 tap : taps) {
        Tap(tap);
        Step(45);  // the tool's swing
    }
    const std::map<size_t, uint8_t> built = Built(original, Bytes(*world));
    EXPECT_EQ(built.size(), taps.size()) << "a block for each tap";

    Hold(taps[1], 72);  // a long press breaks the block under the finger, once in the tool's swing
    Step(45);
    const std::vector<uint8_t> edited = Bytes(*world);
    // Compared with the original bytes, not with the state after building, so a block built and
    // then broken no longer counts: three built and one broken leave two edits, and 2 + 1 equals
    // 3.
    const std::map<size_t, uint8_t> edits = Built(original, edited);
    EXPECT_EQ(edits.size() + 1, built.size()) << "the long press broke one of them";
    // Each remaining edit has to be one of the built cells, which shows that the long press
    // changed nothing elsewhere. The keys are byte offsets; dividing by the block size gives the
    // cell's index for the message.
    for (const auto& [cell, type] : edits) EXPECT_EQ(built.count(cell), 1u) << "cell " << cell / World::SizeOfBlockInBytes;

    const glm::vec3 start = PlayerPosition();
    PushStick(-120.0f, 40);  // backing away from the tower
    const glm::vec3 walked = PlayerPosition();
    // Only x and z are measured, so a drop in height cannot pass for walking.
    EXPECT_GT(glm::distance(glm::vec2(walked.x, walked.z), glm::vec2(start.x, start.z)), 1.0f) << "walked with the stick";
    Step(30);

    Tap(ScreenPointOf("FlyButton"));
    Step(5);
    // Read after flying is switched on but before the climb, so the gain measured below comes from
    // the up button alone.
    const float groundY = PlayerPosition().y;
    Hold(ScreenPointOf("FlyUpButton"), 60);
    EXPECT_GT(PlayerPosition().y, groundY + 1.0f) << "flew up";

    const std::string worldId = Controller()->WorldId();
    BackToTheSelection("VoxelPlayer");
    EXPECT_TRUE(Saved(worldId));

    OpenWorld("VoxelPlayer");
    ASSERT_FALSE(HasFailure());
    // The world is fetched anew from the current controller, since the pointer taken at the first
    // visit belongs to a scene that has been unloaded.
    const std::vector<uint8_t> reopened = Bytes(*Controller()->GetWorld());
    // Equal sizes keep the offsets from the first visit within range for the lookups below.
    ASSERT_EQ(reopened.size(), edited.size());
    // Only the edited cells are compared; a difference elsewhere in the world does not fail the
    // test.
    for (const auto& [cell, type] : edits) EXPECT_EQ(reopened[cell], type) << "cell " << cell / World::SizeOfBlockInBytes;
    BackToTheSelection("VoxelPlayer");
}

}  // namespace
