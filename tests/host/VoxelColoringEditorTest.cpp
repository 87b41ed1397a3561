/*
 * Drives the editor for voxel drawings through a whole session: start the voxel game, let an
 * opener bring up the editor, change the world through its controller, then press back, which
 * saves the model and returns to the selection. The fixture's helpers look up live objects by name
 * at each call, so they fit only the scene loaded at that moment, and OpenGame must come before
 * OpenEditor. The last test leaves the editor closed and compares the shipped drawings with their
 * source files.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "HostSessionTest.h"
#include "games/voxel/character/FirstPersonController.h"
#include "games/voxel/content/ColoringModel.h"
#include "games/voxel/content/VoxelContent.h"
#include "games/voxel/content/VoxelWorldList.h"
#include "games/voxel/editor/VoxelColoringEditorPlayerSkills.h"
#include "games/voxel/editor/VoxelColoringEditorToolSelectionWrapper.h"
#include "games/voxel/editor/VoxelColoringEditorWorldController.h"
#include "games/voxel/meshing/ChunkRenderer.h"
#include "games/voxel/scenes/VoxelEditorScene.h"
#include "games/voxel/selection/WorldSelectionCell.h"
#include "games/voxel/ui/ToolView.h"
#include "games/voxel/world/Chunk.h"
#include "games/voxel/world/World.h"
#include "games/voxel/worlds/WorldBoundingsAdjustment.h"
#include "host/MiniGames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/rendering/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/util/AtomicFile.h"
#include "platform/util/Json.h"

namespace {

using games::voxel::BaseWorldController;
using games::voxel::BlockType;
using games::voxel::ColoringEditorOpener;
using games::voxel::ToolView;
using games::voxel::VoxelColoringColorNumberData;
using games::voxel::VoxelColoringEditorPlayerSkills;
using games::voxel::VoxelColoringEditorWorldController;
using games::voxel::World;
using games::voxel::WorldSelectionCell;

// The coloring-model editor opened as an author opens it, from the voxel game's selection screen
// through the host's C API, on the shipped content.
class VoxelColoringEditorTest : public host::testing::HostSessionTest {
protected:
    VoxelColoringEditorTest() : HostSessionTest("voxel-editor") {}

    // Looks the object up anew because a scene change replaces it. The result is null both when
    // there is no such object and when it carries another kind of controller, so waiting code can
    // poll it.
    static VoxelColoringEditorWorldController* Editor() {
        platform::GameObject* object = platform::GameObject::Find("VoxelWorld");
        return object ? object->GetComponent<VoxelColoringEditorWorldController>() : nullptr;
    }
    // Asks for the base type, so it also finds the controller of a game scene, where Editor()
    // would give null.
    static BaseWorldController* Controller() {
        platform::GameObject* object = platform::GameObject::Find("VoxelWorld");
        return object ? object->GetComponent<BaseWorldController>() : nullptr;
    }
    static bool SelectionShown() { return Settled() && Loaded("VoxelWorldSelection"); }
    // Worlds that are not drawings fail the cast and are passed over. An unknown id records a test
    // failure and returns null.
    static std::shared_ptr<const VoxelColoringColorNumberData> Shipped(const std::string& drawingId) {
        const std::shared_ptr<const games::voxel::VoxelWorldList> worlds = games::voxel::VoxelContent::Worlds();
        for (const auto& entry : worlds->worlds) {
            auto drawing = std::dynamic_pointer_cast<const VoxelColoringColorNumberData>(entry.worldData);
            if (drawing && drawing->DrawingID() == drawingId) return drawing;
        }
        ADD_FAILURE() << "no shipped drawing " << drawingId;
        return nullptr;
    }

    void OpenGame() {
        Open("voxel");
        ASSERT_TRUE(StepUntil(&SelectionShown));
    }
    // Opens the editor on the opener's drawing and steps until the author can edit.
    void OpenEditor(ColoringEditorOpener opener) {
        using State = ColoringEditorOpener::State;
        // The opener advances only when Update() is called, which happens here each time the
        // condition is evaluated. Stopping at Failed as well ends the wait early and lets the next
        // line show the opener's own error.
        ASSERT_TRUE(StepUntil([&] { return opener.Update() == State::Open || opener.Current() == State::Failed; })) << "the flow took it";
        ASSERT_EQ(opener.Current(), State::Open) << opener.Error();
        // An opener in the Open state does not yet mean an editable world: the loading screen must
        // be gone, and the back button must be visible because Back() depends on it.
        ASSERT_TRUE(StepUntil([] { return Editor() && Editor()->WorldLoaded() && !Shown("LoadingScreen") && BackButtonVisible(); }, 3600))
            << "the editor's world is ready";
    }
    void OpenEditor(const std::string& drawingId) { OpenEditor(ColoringEditorOpener(drawingId)); }
    void Back() {
        ASSERT_EQ(minigames_back(library_), 1);
        // Waiting for the editor's scene to unload, not just for the selection to show, lets a
        // test open a second drawing straight afterwards.
        ASSERT_TRUE(StepUntil([] { return SelectionShown() && !Loaded(games::voxel::kColoringEditorScene); }));
    }
    // Opens the scene of the drawing's world button, as a child does; true once its world is made.
    bool OpenFromTheSelection(const std::string& worldId) {
        platform::GameObject* grid = platform::GameObject::Find("CellAnchor");
        // Without the grid the loop runs over an empty list and the function returns false, as it
        // does when no cell has the wanted world.
        for (WorldSelectionCell* cell : grid ? grid->GetComponentsInChildren<WorldSelectionCell>() : std::vector<WorldSelectionCell*>{}) {
            if (cell->WorldData()->WorldId() != worldId) continue;
            cell->OpenSceneAction();
            // The scene's name is copied before any frame runs, while the cell surely exists; the
            // steps below replace the scene it belongs to.
            const std::string scene = WorldSelectionCell::SceneFor(cell->WorldData().get());
            return StepUntil([&] { return Loaded(scene.c_str()) && Controller() && Controller()->WorldLoaded(); }, 3600);
        }
        return false;
    }

    // Usable only while the editor's scene is loaded, since the controller is dereferenced
    // unchecked.
    static World& TheWorld() { return *Editor()->GetWorld(); }
    // Reads the first byte of each block record, the type, and skips the rest, so other data
    // stored with a block is not compared. Entry i is block i of the world, with x running
    // fastest, then y, then z.
    static std::vector<BlockType> Types(const World& world) {
        std::vector<BlockType> types;
        for (size_t i = 0; i < world.WorldInBytes().size(); i += World::SizeOfBlockInBytes) {
            types.push_back(static_cast<BlockType>(world.WorldInBytes()[i]));
        }
        return types;
    }
    // The file is named after the world, not the drawing: House is saved as ColoringHouse.dat. A
    // file that was not written shows up as an empty optional.
    std::optional<std::string> SavedFile(const std::string& worldId) const {
        return platform::ReadWholeFile(folder_ / "Games" / "VovivOruz" / (worldId + ".dat"));
    }
    // The tests match entry i with colour i, so they rely on the children coming in palette order.
    static std::vector<ToolView*> Entries(const char* palette) {
        platform::GameObject* object = platform::GameObject::Find(palette);
        return object ? object->GetComponentsInChildren<ToolView>() : std::vector<ToolView*>{};
    }
    static bool Highlighted(const ToolView& view) { return view._selectedImage && view._selectedImage->Enabled(); }
    // The author's eye 3 blocks above the cell's floor, looking straight down.
    void LookDownAt(glm::ivec3 cell) {
        platform::Transform& player = *Editor()->_player;
        player.GetGameObject().GetComponent<games::voxel::FirstPersonController>()->ForceOrientation({90.0f, 0.0f, 0.0f});
        // The frame lets the camera follow the new orientation before its offset from the player
        // is measured.
        Step();
        const glm::vec3 eye = platform::Camera::Main()->GetTransform().Position() - player.Position();
        // Subtracting the eye's offset puts the camera, not the player's origin, at the target.
        // For cell (3, 1, 3) the eye ends at (3.5, 4, 3.5), above the middle of the cell.
        player.SetPosition(glm::vec3(cell.x + 0.5f, cell.y + 3.0f, cell.z + 0.5f) - eye);
    }
    // Missing walls count as walls that are off.
    static bool WallsOn(const VoxelColoringEditorWorldController& editor) {
        return editor.worldBoundings && editor.worldBoundings->GetGameObject().ActiveInHierarchy();
    }
    static glm::vec3 PlayerPosition() { return Editor()->_player->Position(); }
};

// All edits run one after another in a single open editor. Each case carries an edit and a rule
// for what a block's type becomes, and the rule is checked against the whole world, so a block
// changed by mistake far from the seeds is found too.
TEST_F(VoxelColoringEditorTest, TheBatchEditsRewriteTheWholeModelAndSwappingTwiceRestoresIt) {
    OpenGame();
    OpenEditor("House");
    // Beside the house's numbered blocks: a coloured block, a light marker and stone.
    struct Seed {
        int x, y, z;
        BlockType type;
    };
    // Each kind gives some edit a block to change and others a block to leave alone; stone must
    // survive all of them.
    const std::vector<Seed> seeds{
        {2, 1, 2, BlockType::ColorThree}, {3, 1, 2, BlockType::Light}, {4, 1, 2, BlockType::Stone}, {5, 1, 2, BlockType::Two}};
    for (const Seed& seed : seeds) TheWorld().SetTypeAt(seed.x, seed.y, seed.z, seed.type);
    const std::vector<BlockType> seeded = Types(TheWorld());
    const auto count = [](const std::vector<BlockType>& types, BlockType type) { return std::count(types.begin(), types.end(), type); };
    const auto numbered = [](BlockType type) { return type >= BlockType::One && type <= BlockType::Sixteen; };
    const auto coloured = [](BlockType type) { return type >= BlockType::ColorOne && type <= BlockType::ColorSixteen; };
    // Without enough numbered blocks the rules for them would hold over nothing.
    ASSERT_GT(std::count_if(seeded.begin(), seeded.end(), numbered), 10) << "the house is numbered";

    struct Case {
        const char* name;
        std::function<void(VoxelColoringEditorWorldController&)> edit;
        // What each seeded cell's type becomes.
        std::function<BlockType(BlockType)> rewrite;
    };
    // A number and its colour lie 16 apart: Two is 129 and becomes 145, ColorTwo, while ColorThree
    // is 146 and becomes 130, Three. Other types stay.
    const auto swapped = [&](BlockType type) {
        return numbered(type)   ? static_cast<BlockType>(static_cast<int>(type) + 16)
               : coloured(type) ? static_cast<BlockType>(static_cast<int>(type) - 16)
                                : type;
    };
    const std::vector<Case> cases{
        {"swap", [](VoxelColoringEditorWorldController& editor) { editor.SwapColor(); }, swapped},
        {"swap twice",
         [](VoxelColoringEditorWorldController& editor) {
             // No frame runs between the two calls, so a swap has to change the world's data at
             // once. It must also decide from a block's old type: turning numbers into colours and
             // then colours into numbers would undo itself.
             editor.SwapColor();
             editor.SwapColor();
         },
         [](BlockType type) { return type; }},
        {"reset", [](VoxelColoringEditorWorldController& editor) { editor.ResetColor(); },
         [&](BlockType type) { return coloured(type) ? static_cast<BlockType>(static_cast<int>(type) - 16) : type; }},
        {"swap, then reset",
         [](VoxelColoringEditorWorldController& editor) {
             // The outcome equals that of a reset alone. Two goes 129, 145, 129, and ColorThree
             // goes 146, 130 and stays there, because a reset leaves numbers as they are.
             editor.SwapColor();
             editor.ResetColor();
         },
         [&](BlockType type) { return coloured(type) ? static_cast<BlockType>(static_cast<int>(type) - 16) : type; }},
        {"remove numbers", [](VoxelColoringEditorWorldController& editor) { editor.RemoveAllNumberedBlocks(); },
         [&](BlockType type) { return numbered(type) ? BlockType::Air : type; }},
        {"remove lights", [](VoxelColoringEditorWorldController& editor) { editor.RemoveLightBlocks(); },
         [](BlockType type) { return type == BlockType::Light ? BlockType::Air : type; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one world, so it is put back to the seeded state before each edit;
        // otherwise a case would start from what the last one left.
        for (size_t i = 0; i < seeded.size(); ++i) {
            // These three lines undo the index x + sizeX * (y + sizeY * z). In a world 24 wide and
            // 16 high, block 1000 gives x = 1000 % 24 = 16, y = 41 % 16 = 9 and z = 41 / 16 = 2.
            const int x = static_cast<int>(i % TheWorld().WorldVisibleSizeX());
            const int y = static_cast<int>(i / TheWorld().WorldVisibleSizeX() % TheWorld().WorldVisibleSizeY());
            const int z = static_cast<int>(i / TheWorld().WorldVisibleSizeX() / TheWorld().WorldVisibleSizeY());
            TheWorld().SetTypeAt(x, y, z, seeded[i]);
        }
        // Both dialogs are opened before every edit, so the checks below can tell which one the
        // edit closes and which it leaves.
        Editor()->ShowPopup();
        Editor()->ShowNumberRemovalConfirmation();
        c.edit(*Editor());
        const std::vector<BlockType> after = Types(TheWorld());
        size_t wrong = 0;
        // Adding up the mismatches gives one readable failure instead of one for each block of the
        // world.
        for (size_t i = 0; i < seeded.size(); ++i) wrong += after[i] != c.rewrite(seeded[i]);
        EXPECT_EQ(wrong, 0u) << "cells not rewritten as the edit says";
        EXPECT_EQ(count(after, BlockType::Stone), count(seeded, BlockType::Stone)) << "material blocks stay";
        const std::string name = c.name;
        // The dialog stays open only for the two removals.
        EXPECT_EQ(Shown("ResetPopup"), name != "swap" && name != "swap twice" && name != "reset" && name != "swap, then reset")
            << "the reset and swap close their dialog";
        // Removing the lights closes neither dialog, so this one stays open in all cases but the
        // removal of numbers.
        EXPECT_EQ(Shown("NumberRemovalPopup"), name != "remove numbers") << "the removal closes its dialog";
        // Closes whatever the edit left open, so the next case starts with both dialogs shut.
        Editor()->ClosePopup();
        Editor()->CloseNumberRemovalConfirmation();
        Step(2);  // the dirty chunks are remeshed
    }
}

TEST_F(VoxelColoringEditorTest, OneEntryIsSelectedAcrossTheThreePalettesAndATapBuildsIt) {
    OpenGame();
    OpenEditor("House");
    const std::vector<ToolView*> numbers = Entries("NumberPalette");
    const std::vector<ToolView*> colors = Entries("ColorPalette");
    // The two palettes are as long as the drawing's own list of colours, not a fixed sixteen.
    const size_t colorCount = Shipped("House")->ColorNumberConfiguration().size();
    ASSERT_EQ(numbers.size(), colorCount);
    ASSERT_EQ(colors.size(), colorCount);
    for (size_t i = 0; i < colorCount; ++i) {
        // Numbers start at 128 and colours at 144, while both labels count from 1. For i = 2 the
        // types are 130 and 146 and both entries read "3".
        EXPECT_EQ(numbers[i]->BlockType(), static_cast<BlockType>(128 + i));
        EXPECT_EQ(colors[i]->BlockType(), static_cast<BlockType>(144 + i));
        for (ToolView* entry : {numbers[i], colors[i]}) {
            const platform::Text* label = entry->GetGameObject().GetComponentInChildren<platform::Text>();
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text, std::to_string(i + 1));
        }
    }
    // Gathers the highlighted entries of all three palettes, so a match on a single element proves
    // that nothing else is lit. The material palette is looked up again at each call.
    const auto highlighted = [&] {
        std::vector<ToolView*> on;
        for (const std::vector<ToolView*>& palette : {numbers, colors, Entries("MaterialPalette")}) {
            for (ToolView* entry : palette) {
                if (Highlighted(*entry)) on.push_back(entry);
            }
        }
        return on;
    };
    auto& wrapper = *Editor()->toolSelectionController;
    EXPECT_THAT(highlighted(), ::testing::ElementsAre(numbers[0])) << "the number palette's start entry";
    EXPECT_EQ(wrapper.GetSelectedBlockType(), BlockType::One);

    const std::vector<ToolView*> materials = Entries("MaterialPalette");
    ASSERT_FALSE(materials.empty()) << "the drawing's material blocks";
    // No frame runs between the two selections, so the number's highlight has to go out as soon as
    // the material is chosen.
    numbers[1]->Select();
    materials[0]->Select();
    EXPECT_THAT(highlighted(), ::testing::ElementsAre(materials[0])) << "a material after a number leaves one entry on";
    EXPECT_EQ(wrapper.GetSelectedBlockType(), materials[0]->BlockType());
    colors[2]->Select();
    EXPECT_THAT(highlighted(), ::testing::ElementsAre(colors[2])) << "a colour after a material leaves one entry on";
    EXPECT_EQ(wrapper.GetSelectedBlockType(), BlockType::ColorThree);

    // Looking straight down at the floor from 3 blocks up, the middle of the screen builds there.
    Editor()->FlyEnable();
    LookDownAt({3, 1, 3});
    // Makes sure the cell does not already hold the colour, or the check after the tap would prove
    // nothing. Height counts as open here, just like air.
    ASSERT_THAT(TheWorld().TypeAt(3, 1, 3), ::testing::AnyOf(BlockType::Air, BlockType::Height)) << "open above the floor";
    // The tap passes no block type, so what gets built comes from the last selection, the third
    // colour.
    Editor()->character->CreateBlock({640.0f, 360.0f});
    EXPECT_EQ(TheWorld().TypeAt(3, 1, 3), BlockType::ColorThree) << "the block built is the colour";
}

TEST_F(VoxelColoringEditorTest, APainterModelOfThreeByTwoByThreeChunksGetsTheFloorAtItsCentreAndAColoringModelNone) {
    OpenGame();
    // The drawing exists only in memory: the opener takes the object itself, so it need not be in
    // the world list. The block list and the colours are borrowed from Flower.
    auto drawing = std::make_shared<VoxelColoringColorNumberData>();
    drawing->_worldId = "EditorFloorCheck";
    drawing->_drawingID = "FloorCheck";
    drawing->_isVoxelPainter = true;
    // The height differs from the other two sides, so a floor that was sized by the wrong axis
    // would show.
    drawing->_worldSize = {3, 2, 3};
    drawing->_blockBaseListAsset = Shipped("Flower")->BlockBaseListAsset();
    drawing->_colorNumberConfiguration = Shipped("Flower")->ColorNumberConfiguration();
    drawing->_spawnPosition = {12.0f, 6.0f, 12.0f};
    OpenEditor(ColoringEditorOpener(drawing));
    const platform::BoxCollider* floor = Editor()->painterFloor.Get();
    ASSERT_NE(floor, nullptr);
    EXPECT_TRUE(floor->GetGameObject().ActiveInHierarchy());
    // Three chunks of 8 blocks make 24 on both sides of the floor. The second value is the world's
    // depth, since its height of two chunks would give 16.
    EXPECT_EQ(floor->GetTransform().LocalScale(), glm::vec3(24.0f, 24.0f, 1.0f));
    // The centre is half of 24 along x and z, at height 0.
    EXPECT_EQ(floor->GetTransform().Position(), glm::vec3(12.0f, 0.0f, 12.0f)) << "the world's centre for an odd number of chunks";
    EXPECT_EQ(floor->center, glm::vec3(0.0f, 0.0f, 0.25f));
    Back();

    OpenEditor("House");
    // The floor object exists here as well and is only switched off, which is why it can be
    // dereferenced.
    EXPECT_FALSE(Editor()->painterFloor->GetGameObject().ActiveInHierarchy()) << "no floor under a coloring model";
}

TEST_F(VoxelColoringEditorTest, InFlyModeTheAuthorLeavesTheWallsAndGoesBelowTheGroundUntilJumpModeRespawnsIt) {
    OpenGame();
    OpenEditor("House");
    VoxelColoringEditorWorldController& editor = *Editor();
    platform::GameObject& body = *editor.playerBody;
    EXPECT_EQ(body.Layer(), VoxelColoringEditorPlayerSkills::kJumpBodyLayer);
    EXPECT_TRUE(WallsOn(editor));
    // Both distance checks below measure from this point: far from it while flying, close to it
    // after the switch back.
    const glm::vec3 spawn = VoxelColoringEditorWorldController::SpawnPosition();

    editor.FlyEnable();
    Step(2);  // the controller takes the switch
    EXPECT_EQ(body.Layer(), VoxelColoringEditorPlayerSkills::kFlyBodyLayer);
    EXPECT_FALSE(WallsOn(editor)) << "the walls are off";
    // Negative on all three axes: past the walls in x and z, and below the ground in y.
    const glm::vec3 outside{-6.0f, -4.0f, -6.0f};
    editor._player->SetPosition(outside);
    // These frames give a respawn time to happen; checking right after the move would pass even if
    // the player were then sent back.
    Step(30);
    EXPECT_LT(PlayerPosition().y, 0.0f) << "below the ground";
    EXPECT_GT(glm::distance(PlayerPosition(), spawn), 10.0f) << "outside the walls, not respawned";

    editor.JumpEnable();
    // No frame has run since the call, so the body's layer and the walls must switch at once. Only
    // the respawn waits for the step below.
    EXPECT_EQ(body.Layer(), VoxelColoringEditorPlayerSkills::kJumpBodyLayer);
    EXPECT_TRUE(WallsOn(editor));
    Step();
    EXPECT_LT(glm::distance(PlayerPosition(), spawn), 0.5f) << "respawned at the next frame";
}

TEST_F(VoxelColoringEditorTest, AModelSavedByTheEditorReopensInTheFirstPersonGameAndInThePainter) {
    OpenGame();
    // One drawing of each kind is taken, with the id of its world, which names both the saved file
    // and the button on the selection screen.
    for (const auto& [drawingId, worldId] : {std::pair{"House", "ColoringHouse"}, std::pair{"Flower", "PainterFlower"}}) {
        SCOPED_TRACE(drawingId);
        OpenEditor(drawingId);
        Editor()->SwapColor();
        // A single block is set besides the swap, so the saved file must hold individual edits as
        // well as the batch one.
        TheWorld().SetTypeAt(1, 5, 1, BlockType::ColorTwo);
        // The types are copied before the back press, because the editor's world is gone once its
        // scene unloads.
        const std::vector<BlockType> edited = Types(TheWorld());
        Back();
        // This is a static query on the renderer, not tied to one world, so a value left over
        // would carry into the game scene opened next.
        EXPECT_FALSE(games::voxel::ChunkRenderer::IsVoxelColoringEditor()) << "the editor's colouring ends with its scene";
        const std::optional<std::string> saved = SavedFile(worldId);
        ASSERT_TRUE(saved.has_value()) << "the back press saved the model as the world's ordinary file";
        // The list has one entry per block, so the size shows a header followed by a full record
        // for each block, with nothing packed or left out.
        EXPECT_EQ(saved->size(), World::HeaderSizeInBytes + edited.size() * World::SizeOfBlockInBytes);

        ASSERT_TRUE(OpenFromTheSelection(worldId));
        // Comparing with the copy taken in the editor covers both halves of the trip, the save and
        // the load.
        EXPECT_EQ(Types(*Controller()->GetWorld()), edited) << "the game shows the model the editor saved";
        ASSERT_EQ(minigames_back(library_), 1);
        ASSERT_TRUE(StepUntil(&SelectionShown));
        Step(5);
    }
}

}  // namespace

// Compares three forms of each drawing: the layered model in the world list's source, the world
// file named beside it, and the text embedded in the loaded drawing. After changing a model, the
// world file has to be made again, or this test fails.
TEST_F(VoxelColoringEditorTest, EachShippedDrawingEmbedsTheEditorsWorldFileHoldingExactlyItsLayeredModel) {
    OpenGame();
    // The list and the world files are read from the source tree, while Shipped() takes the
    // drawings from the content the running game has loaded.
    const std::filesystem::path content = std::filesystem::path(MINIGAMES_SOURCE_DIR) / "content";
    const std::optional<std::string> list = platform::ReadWholeFile(content / "Voxel" / "Worlds.json");
    ASSERT_TRUE(list.has_value());
    int drawings = 0;
    const platform::Json worlds = platform::ParseJson(*list);
    for (const platform::Json& source : worlds.at("worlds")) {
        // Entries without a drawing id are other kinds of world and have no model to compare.
        if (!source.contains("drawingId")) continue;
        const std::string drawingId = source.at("drawingId").get<std::string>();
        SCOPED_TRACE(drawingId);
        ++drawings;
        ASSERT_TRUE(source.contains("worldFile")) << "made with the editor";
        const std::optional<std::string> made = platform::ReadWholeFile(content / source.at("worldFile").get<std::string>());
        ASSERT_TRUE(made.has_value());
        const std::shared_ptr<const VoxelColoringColorNumberData> shipped = Shipped(drawingId);
        ASSERT_TRUE(shipped && shipped->SerializedWorld());
        // The text must equal the file byte for byte, header included.
        EXPECT_EQ(shipped->SerializedWorld()->Text(), *made) << "the drawing embeds the made file";

        const games::voxel::Vector3i chunks = shipped->WorldSize();
        const games::voxel::Vector3i size{chunks.x * games::voxel::Chunk::Size, chunks.y * games::voxel::Chunk::Size,
                                          chunks.z * games::voxel::Chunk::Size};
        std::map<std::tuple<int, int, int>, BlockType> coloring;
        for (int z = 0; z < size.z; ++z) {
            for (int y = 0; y < size.y; ++y) {
                for (int x = 0; x < size.x; ++x) {
                    // Blocks follow the header at two bytes each, type first, in the order x, y,
                    // z. In a world of 8 by 8 by 8, block (1, 2, 3) has index 1 + 8 * (2 + 8 * 3)
                    // = 209 and starts 418 bytes after the header. The cast to an unsigned byte is
                    // needed because a signed char would turn 128 into -128 and miss the range
                    // below.
                    const auto type = static_cast<BlockType>(
                        static_cast<uint8_t>((*made)[World::HeaderSizeInBytes + 2 * (x + size.x * (y + size.y * z))]));
                    // Materials, lights and air are dropped here. Coloured types are kept on
                    // purpose, so a colour left in the file shows up as a difference from the
                    // model.
                    if (type >= BlockType::One && type <= BlockType::ColorSixteen) coloring[{x, y, z}] = type;
                }
            }
        }
        std::map<std::tuple<int, int, int>, BlockType> model;
        const games::voxel::ColoringModel layered = games::voxel::ColoringModel::Parse(source.at("model"));
        // Both sides are maps keyed by position, so the order in which the layers list their cells
        // does not matter.
        for (const auto& [at, type] : layered.Cells()) model[{at.x, at.y, at.z}] = type;
        EXPECT_EQ(coloring, model) << "numbered blocks where the model has them, no scaffolding, no colours";
    }
    // Guards against a list that was misread or emptied, with which the loop would check nothing
    // and still pass.
    EXPECT_GE(drawings, 4);
}
