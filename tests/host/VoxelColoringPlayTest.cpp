/*
 * Plays a whole coloring session by touch: it opens the cat's world, paints the numbered blocks,
 * waits for the victory view, replays and goes back. The fixture turns blocks and palette entries
 * into screen points; the test taps those points and then reads the live world to see what
 * changed. One scan of the numbered blocks, taken before the first tap, is both the list of work
 * and the reference for the replay. The steps build on one another, so the stored counters are
 * read at three moments: after completion, after the replay and after leaving.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "VoxelSessionTest.h"
#include "games/voxel/ui/ToolView.h"
#include "games/voxel/ui/VoxelColoringToolSelectionController.h"
#include "games/voxel/world/Block.h"
#include "games/voxel/world/VoxelColoringColorNumberData.h"
#include "gamesframework/audio/AudioManager.h"
#include "platform/engine/Engine.h"
#include "platform/rendering/Camera.h"
#include "platform/services/StoredSettings.h"
#include "platform/ui/Image.h"

namespace {

using games::voxel::Block;
using games::voxel::VoxelColoringToolSelectionController;
using namespace host::testing;

constexpr const char* kCat = "ColoringCat";
constexpr int kSwingFrames = 20;  // a paint waits for 40 % of the tool's swing

// The first-person coloring game as a host runs it, on the shipped content: the child chooses the cat
// and paints it from where it stands by touches, colour by colour.
class VoxelColoringPlayTest : public VoxelSessionTest {
protected:
    VoxelColoringPlayTest() : VoxelSessionTest("voxel-coloring-play") {}

    // Skips cells without world data. A null result is passed on to OpenWorld, which records a
    // failure instead of tapping.
    static WorldSelectionCell* CatCell() {
        for (WorldSelectionCell* cell : Cells()) {
            if (cell->WorldData() && cell->WorldData()->WorldId() == kCat) return cell;
        }
        return nullptr;
    }
    // Neither lookup is checked for null, so call this only while the coloring scene is loaded and
    // its palette object is active.
    static VoxelColoringToolSelectionController& Palette() {
        return *platform::GameObject::Find("ToolSelection")->GetComponent<VoxelColoringToolSelectionController>();
    }
    // The numbered blocks of the world by colour number, as block positions.
    static std::map<int, std::vector<glm::ivec3>> NumberedBlocks(const World& world) {
        // A colour without blocks gets no key, so the map's size is the number of colours still to
        // paint. Positions are added with x running fastest, then y, then z; this fixed order lets
        // two scans be compared with ==.
        std::map<int, std::vector<glm::ivec3>> blocks;
        for (int z = 0; z < world.WorldVisibleSizeZ(); ++z) {
            for (int y = 0; y < world.WorldVisibleSizeY(); ++y) {
                for (int x = 0; x < world.WorldVisibleSizeX(); ++x) {
                    const int type = static_cast<int>(world.TypeAt(x, y, z));
                    // Both ends of the range count. The type NumberedBlocksStart becomes colour 1
                    // and NumberedBlocksStart + 2 becomes colour 3.
                    if (type >= Block::NumberedBlocksStart && type <= Block::NumberedBlocksEnd)
                        blocks[type - Block::NumberedBlocksStart + 1].push_back({x, y, z});
                }
            }
        }
        return blocks;
    }
    // The middle of the block's face towards the player, on the screen.
    static glm::vec2 FrontOf(glm::ivec3 block) {
        // Half a block is added in x and y but not in z, which gives the centre of the low-z face:
        // block (3, 2, 5) yields (3.5, 2.5, 5).
        const glm::vec3 face(static_cast<float>(block.x) + 0.5f, static_cast<float>(block.y) + 0.5f, static_cast<float>(block.z));
        return glm::vec2(platform::Camera::Main()->WorldToScreenPoint(face));
    }
    // Taps the palette's entry of colour `number`.
    void ChooseColour(int number) {
        // Colour numbers start at 1 and the entries at 0, so colour 2 taps entries[1] and expects
        // the type ColorBlocksStart + 1. A failed ASSERT leaves only this helper; the test itself
        // runs on.
        const auto& entries = Palette().Colors();
        ASSERT_LE(static_cast<size_t>(number), entries.size());
        Tap(ScreenPointOf(entries[static_cast<size_t>(number - 1)]->GetGameObject()));
        Step(5);
        ASSERT_EQ(Palette().GetSelectedBlockType(), static_cast<BlockType>(Block::ColorBlocksStart + number - 1)) << "colour " << number;
    }
    // Find sees active objects only.
    static bool VictoryView() {
        const platform::GameObject* victory = platform::GameObject::Find("VictoryCamera");
        const platform::GameObject* replay = platform::GameObject::Find("ReplayButton");
        // FadeToImage is dereferenced unchecked, so it has to be active whenever this is polled.
        // An alpha of exactly 0 means the fade is over and the view is uncovered.
        const platform::Image* cover = platform::GameObject::Find("FadeToImage")->GetComponent<platform::Image>();
        return victory && replay && cover->color.a == 0.0f;
    }
    static platform::StoredSettings& Store() { return platform::Engine::Current().Settings(); }
};

TEST_F(VoxelColoringPlayTest, AChildPaintsTheCatColourByColourSeesItSpinInTheVictoryViewReplaysAndGoesBack) {
    Open("voxel");
    ASSERT_TRUE(StepUntil(&SelectionShown));
    OpenWorld(CatCell(), "VoxelColoring");
    // OpenWorld records its failures without ending the test, so the test has to stop here before
    // it uses a world that may not exist.
    ASSERT_FALSE(HasFailure());
    Step(60);  // the player lands and the palette has greeted
    // A reference to the live world, so later reads through it see the painting, while the map
    // below is a copy that stays as it was.
    const World& world = *Controller()->GetWorld();
    const std::map<int, std::vector<glm::ivec3>> numbered = NumberedBlocks(world);
    ASSERT_EQ(numbered.size(), 4u) << "the cat has four colours";
    size_t total = 0;
    for (const auto& [number, blocks] : numbered) total += blocks.size();
    EXPECT_GE(total, 15u);
    EXPECT_LE(total, 40u);

    // A wrong colour changes nothing.
    ChooseColour(2);
    // The first block of colour 1 is tapped while colour 2 is selected, so it must still have the
    // type NumberedBlocksStart, which is number 1 unpainted.
    const glm::ivec3 orange = numbered.at(1).front();
    Tap(FrontOf(orange));
    Step(kSwingFrames);
    EXPECT_EQ(static_cast<int>(world.TypeAt(orange.x, orange.y, orange.z)), Block::NumberedBlocksStart);

    // The map runs in ascending colour number, so colour 1 comes first although colour 2 is still
    // selected from the check above.
    for (const auto& [number, blocks] : numbered) {
        SCOPED_TRACE(number);
        // The palette entry is tapped only if another colour is selected.
        if (Palette().GetSelectedBlockType() != static_cast<BlockType>(Block::ColorBlocksStart + number - 1)) ChooseColour(number);
        for (const glm::ivec3 block : blocks) {
            Tap(FrontOf(block));
            Step(kSwingFrames);
            EXPECT_EQ(static_cast<int>(world.TypeAt(block.x, block.y, block.z)), Block::ColorBlocksStart + number - 1)
                << "block " << block.x << ", " << block.y << ", " << block.z;
        }
        EXPECT_TRUE(Palette().ColorEnded()[static_cast<size_t>(number - 1)]) << "the colour is ticked off";
    }
    ASSERT_TRUE(StepUntil(&VictoryView, 120)) << "the victory view after the last block";
    // Scans the whole world again, so a numbered block that was missed anywhere would show up
    // here.
    EXPECT_TRUE(NumberedBlocks(world).empty());
    EXPECT_FALSE(Store().HasKey("NumberOfSessionsOfColoringPlayedCat")) << "completing stores nothing";

    Tap(ScreenPointOf("ReplayButton"));
    // Find sees active objects only: the button is gone once the replay hides it.
    ASSERT_TRUE(StepUntil([] { return platform::GameObject::Find("ReplayButton") == nullptr; }, 120));
    // The hidden button shows only that the replay has begun, so more frames pass before the
    // blocks are read.
    Step(40);
    std::map<int, std::vector<glm::ivec3>> again = NumberedBlocks(world);
    EXPECT_EQ(again, numbered) << "the replay restored every numbered block";
    for (bool ended : Palette().ColorEnded()) EXPECT_FALSE(ended) << "every colour open again";
    // The default of -1 tells a missing key from a stored 0: the replay has to have written the
    // zero itself.
    EXPECT_EQ(Store().GetInt("NumberOfSessionsOfColoringPlayedCat", -1), 0);
    EXPECT_EQ(Store().GetFloat("TotalTimeToCompleteCat", -1.0f), 0.0f);

    BackToTheSelection("VoxelColoring");
    EXPECT_EQ(Store().GetInt("NumberOfSessionsOfColoringPlayedCat"), 1) << "the visit since the replay is counted";
}

}  // namespace
