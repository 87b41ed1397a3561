#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "VoxelSessionTest.h"
#include "games/voxel/character/VoxelPainterCharacterSkills.h"
#include "games/voxel/ui/VoxelColoringToolSelectionController.h"
#include "games/voxel/world/Block.h"
#include "games/voxel/world/World.h"
#include "games/voxel/worlds/VoxelPainterWorldController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/rendering/Camera.h"

namespace {

using games::voxel::BaseWorldController;
using games::voxel::Block;
using games::voxel::BlockType;
using games::voxel::Vector3i;
using games::voxel::VoxelPainterCharacterSkills;
using games::voxel::VoxelPainterWorldController;
using games::voxel::World;

constexpr const char* kPainterScene = "VoxelPainter";
constexpr const char* kDuck = "PainterDuck";

bool Numbered(BlockType type) {
    const int value = static_cast<int>(type);
    return value >= Block::NumberedBlocksStart && value <= Block::NumberedBlocksEnd;
}

// The painter as a child plays it through the host: the duck chosen on the selection screen, the
// model turned by a finger, every numbered block tapped in the palette's current colour where it
// shows, the victory view, a replay and the way back.
class VoxelPainterPlayTest : public host::testing::VoxelSessionTest {
protected:
    VoxelPainterPlayTest() : VoxelSessionTest("voxel-painter") {}

    static VoxelPainterWorldController& Painter() {
        return *platform::GameObject::Find("VoxelWorld")->GetComponent<VoxelPainterWorldController>();
    }
    static VoxelPainterCharacterSkills& Skills() {
        return *platform::GameObject::Find("Painter")->GetComponent<VoxelPainterCharacterSkills>();
    }
    static World& TheWorld() { return *Painter().GetWorld(); }

    static std::vector<Vector3i> NumberedCells(std::optional<BlockType> only = std::nullopt) {
        std::vector<Vector3i> cells;
        World& world = TheWorld();
        for (int z = 0; z < world.WorldVisibleSizeZ(); ++z) {
            for (int y = 0; y < world.WorldVisibleSizeY(); ++y) {
                for (int x = 0; x < world.WorldVisibleSizeX(); ++x) {
                    const BlockType type = world(x, y, z).Type();
                    if (Numbered(type) && (!only || type == *only)) cells.emplace_back(x, y, z);
                }
            }
        }
        return cells;
    }

    // A screen point on a face of the cell that the camera sees and the painter's picking finds there,
    // clear of the palette; none when the model hides every face of it.
    static std::optional<glm::vec2> VisiblePoint(Vector3i cell) {
        const platform::Transform& model = Painter().GetTransform();
        const platform::Camera& camera = *Painter().gameCamera;
        const float paletteTop = ScreenPointOf("ToolSelection").y + 80.0f;
        static constexpr std::array<glm::ivec3, 6> kNormals{{{0, 0, -1}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, -1, 0}}};
        for (const glm::ivec3 normal : kNormals) {
            const glm::vec3 local = glm::vec3(cell.x, cell.y, cell.z) + glm::vec3(0.5f) + glm::vec3(normal) * 0.5f;
            const glm::vec3 face = model.TransformPoint(local);
            if (glm::dot(model.TransformDirection(glm::vec3(normal)), camera.GetTransform().Position() - face) <= 0.0f) continue;
            const glm::vec3 screen = camera.WorldToScreenPoint(face);
            if (screen.z <= 0.0f || screen.x < 10.0f || screen.x > 1270.0f || screen.y < paletteTop || screen.y > 710.0f) continue;
            platform::RaycastHit hit;
            const Block* picked = Skills().GetBlock(hit, glm::vec2(screen), false);
            if (picked && picked->WorldPosition() == cell) return glm::vec2(screen);
        }
        return std::nullopt;
    }

    // One finger across the middle of the screen, `pixels` to the right in ten moves.
    void Drag(float pixels) {
        const glm::vec2 from{640.0f, 420.0f};
        Touch(MINIGAMES_TOUCH_BEGAN, from);
        Step();
        for (int step = 1; step <= 10; ++step) {
            Touch(MINIGAMES_TOUCH_MOVED, from + glm::vec2(pixels * step / 10.0f, 0.0f));
            Step();
        }
        Touch(MINIGAMES_TOUCH_ENDED, from + glm::vec2(pixels, 0.0f));
        Step();
    }

    // Taps every numbered block of the palette's current colour it can see; false when none showed.
    bool PaintWhatShows() {
        auto* palette = Painter().toolSelection.Get();
        const BlockType colour = palette->GetSelectedBlockType();
        const BlockType number = static_cast<BlockType>(static_cast<int>(colour) - 16);
        bool painted = false;
        for (const Vector3i cell : NumberedCells(number)) {
            const std::optional<glm::vec2> point = VisiblePoint(cell);
            if (!point) continue;
            Tap(*point);
            EXPECT_EQ(TheWorld()(cell).Type(), colour) << cell.ToString();
            painted = true;
            if (Painter().Counts().FindFirstIndexNotCompleted() == -1) break;
        }
        return painted;
    }

    static bool VictoryShown() {
        const auto& controller = Painter();
        return controller.replayButton->GetGameObject().ActiveSelf() && controller.fadeToImage->color.a == 0.0f;
    }
};

TEST_F(VoxelPainterPlayTest, AChildTurnsAndPaintsTheDuckSeesTheVictoryPlaysAgainAndGoesBack) {
    Open("voxel");
    ASSERT_TRUE(StepUntil(&SelectionShown));
    OpenWorld(CellOf(kDuck), kPainterScene);
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(BaseWorldController::WorldData()->WorldId(), kDuck);
    const size_t numbered = NumberedCells().size();
    ASSERT_GE(numbered, 15u);

    const glm::quat before = Painter().worldParent->Rotation();
    Drag(60.0f);
    const glm::quat turned = Painter().worldParent->Rotation();
    EXPECT_GT(glm::degrees(glm::angle(glm::inverse(before) * turned)), 10.0f) << "the drag turns the model";

    // The palette moves on by itself when a colour is done; the model is turned round when the rest
    // of a colour hides behind it.
    for (int round = 0; round < 12 && Painter().Counts().FindFirstIndexNotCompleted() != -1; ++round) {
        if (!PaintWhatShows()) Drag(180.0f);
    }
    ASSERT_EQ(Painter().Counts().FindFirstIndexNotCompleted(), -1) << NumberedCells().size() << " blocks left";
    ASSERT_TRUE(StepUntil(&VictoryShown, 120));
    const auto drawing = Painter().GetWorld() ? BaseWorldController::WorldData() : nullptr;
    ASSERT_TRUE(drawing);
    EXPECT_EQ(Painter().gameCamera->GetTransform().Position(),
              std::dynamic_pointer_cast<const games::voxel::VoxelColoringColorNumberData>(drawing)->VictoryCameraPosition());
    Step(90);
    EXPECT_FALSE(Painter().voxelInput->ActiveSelf()) << "touches stop in the victory view";

    Tap(ScreenPointOf("ReplayButton"));
    ASSERT_TRUE(
        StepUntil([&] { return !Painter().replayButton->GetGameObject().ActiveSelf() && Painter().fadeToImage->color.a == 0.0f; }, 120));
    EXPECT_EQ(NumberedCells().size(), numbered) << "every block shows its number again";
    EXPECT_TRUE(Painter().voxelInput->ActiveSelf());

    BackToTheSelection(kPainterScene);
}

}  // namespace
