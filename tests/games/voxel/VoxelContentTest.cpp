/*
 * Checks the packed voxel content and the readers that turn JSON into block lists and drawings.
 * The fixture's tests load the bundle through the engine and follow its references: block types to
 * atlas tiles, worlds to terrain, materials and embedded files, names to prefabs and sounds. The
 * two plain tests at the end give JSON text straight to the readers, without an engine, and fix
 * what is refused and how a world file is laid out. That layout, two bytes a cell with the type
 * first, is also what the search for colour numbers in the shipped drawings relies on.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "VoxelContentSupport.h"
#include "games/voxel/content/BlockBaseListReader.h"
#include "games/voxel/content/ColoringModel.h"
#include "games/voxel/content/VoxelContent.h"
#include "games/voxel/content/VoxelPrefabs.h"
#include "games/voxel/rendering/ChunkShaders.h"
#include "games/voxel/terrain/IsleTerrainGenerator.h"
#include "games/voxel/world/BlockTypeNames.h"
#include "games/voxel/world/VoxelColoringColorNumberData.h"
#include "games/voxel/world/World.h"
#include "platform/assets/Sprite.h"
#include "platform/assets/Texture2D.h"
#include "support/EngineTest.h"
#include "support/RecordingLogger.h"

namespace games::voxel {
namespace {

// The voxel content as the build packed it, read through the engine's content system.
class VoxelContentTest : public testing::PackedVoxelContentTest {
protected:
    // The mean colour of the atlas tile whose lower-left texture coordinate is `corner`.
    static platform::Color TileColor(const platform::Texture2D& atlas, glm::vec2 corner) {
        // The corner is a fraction of the atlas and becomes a pixel position: with 8 tiles across
        // 256 pixels a tile is 32 wide, and a corner at x 0.25 reads columns 64 to 95. The side
        // comes from the width alone and serves both axes, so the atlas has to be square, which
        // the test checks before it calls this.
        const int side = atlas.Width() / BlockBaseListReader::kTiles;
        const int left = static_cast<int>(corner.x * static_cast<float>(atlas.Width()));
        const int bottom = static_cast<int>(corner.y * static_cast<float>(atlas.Height()));
        platform::Color sum(0.0f);
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) sum += atlas.GetPixel(left + x, bottom + y);
        }
        // Alpha is averaged along with the colours, and the check for see-through water depends on
        // it.
        return sum / static_cast<float>(side * side);
    }

    platform::testing::RecordingLogger recording;
};

TEST_F(VoxelContentTest, EveryBlockTypeHasADefinitionWhoseTilesShowItsFace) {
    const std::shared_ptr<const BlockBaseList> blocks = VoxelContent::Blocks();
    const std::shared_ptr<platform::Texture2D> atlas = VoxelContent::BlockAtlas();
    ASSERT_TRUE(blocks);
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->Width(), atlas->Height());

    std::map<BlockType, const BlockBase*> definitions;
    // The map holds plain pointers, which stay valid because `blocks` keeps the list alive to the
    // end of the test. A type listed twice would keep its last definition.
    for (const BlockBaseList::BlockBaseListItem& item : blocks->List()) definitions[item.Type()] = item.GetBlockBase().get();
    // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would not end.
    // Values without a name are skipped. The ASSERT comes before the lookup, as operator[] would
    // insert a null definition for a missing type.
    for (int value = 0; value < 256; ++value) {
        if (!IsNamedBlockType(static_cast<uint8_t>(value))) continue;
        const auto type = static_cast<BlockType>(value);
        ASSERT_TRUE(definitions.contains(type)) << gamesframework::EnumName(type);
        const BlockBase& definition = *definitions[type];
        for (const glm::vec2 corner :
             {definition.TextureTopUV(), definition.TextureBottomUV(), definition.TextureSideUV(), definition.TextureUV()}) {
            // 0.125 is one tile of an atlas eight tiles wide, so the last corner that fits is
            // 0.875 on either axis.
            EXPECT_TRUE(corner.x >= 0.0f && corner.y >= 0.0f && corner.x + 0.125f <= 1.0f && corner.y + 0.125f <= 1.0f)
                << gamesframework::EnumName(type);
        }
    }

    // The tiles lie where the atlas drew their faces: what a child sees on each.
    struct Face {
        BlockType type;
        glm::vec2 (BlockBase::*tile)() const;
        bool (*looks)(platform::Color);
        const char* what;
    };
    // The bounds on the mean colour are loose, so a face can change in detail as long as its
    // overall hue stays. Stone compares just red with blue, and ColorOne has to be near white
    // because the player's colour is tinted onto it.
    const Face faces[] = {
        {BlockType::Grass, &BlockBase::TextureTopUV, [](platform::Color c) { return c.g > c.r && c.g > c.b; }, "green grass"},
        {BlockType::Grass, &BlockBase::TextureBottomUV, [](platform::Color c) { return c.r > c.g && c.g > c.b; }, "brown dirt"},
        {BlockType::Dirt, &BlockBase::TextureUV, [](platform::Color c) { return c.r > c.g && c.g > c.b; }, "brown dirt"},
        {BlockType::Stone, &BlockBase::TextureUV, [](platform::Color c) { return std::abs(c.r - c.b) < 0.05f; }, "grey stone"},
        {BlockType::Sand, &BlockBase::TextureTopUV, [](platform::Color c) { return c.r > 0.8f && c.g > 0.7f && c.b < 0.7f; }, "pale sand"},
        {BlockType::Water, &BlockBase::TextureTopUV, [](platform::Color c) { return c.b > c.r && c.b > c.g && c.a < 0.9f; },
         "see-through blue"},
        {BlockType::Lava, &BlockBase::TextureTopUV, [](platform::Color c) { return c.r > 0.8f && c.b < 0.3f; }, "glowing lava"},
        {BlockType::Foliage, &BlockBase::TextureUV, [](platform::Color c) { return c.g > c.r && c.g > c.b; }, "green leaves"},
        {BlockType::Red, &BlockBase::TextureUV, [](platform::Color c) { return c.r > 0.7f && c.g < 0.3f; }, "bright red"},
        {BlockType::Blue, &BlockBase::TextureUV, [](platform::Color c) { return c.b > 0.7f && c.r < 0.3f; }, "bright blue"},
        {BlockType::ColorOne, &BlockBase::TextureUV, [](platform::Color c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; },
         "white to tint"},
    };
    for (const Face& face : faces) {
        // The inner parentheses are needed: a call binds tighter than ->*, so the member pointer
        // has to be joined to its object first.
        const platform::Color mean = TileColor(*atlas, (definitions[face.type]->*face.tile)());
        EXPECT_TRUE(face.looks(mean)) << gamesframework::EnumName(face.type) << " is not " << face.what;
    }
    // Two numbers that shared a tile would have equal means, and a player could not tell them
    // apart.
    EXPECT_NE(TileColor(*atlas, definitions[BlockType::One]->TextureUV()), TileColor(*atlas, definitions[BlockType::Two]->TextureUV()));
}

// The order of the list matters here: entry 0 is the free-build world and the entries after it are
// drawings. Three is the least that can hold it and a drawing for each of the two games.
TEST_F(VoxelContentTest, TheShippedWorldsResolveToAFreeBuildTwoColoringAndAPainterWorld) {
    const std::shared_ptr<const VoxelWorldList> worlds = VoxelContent::Worlds();
    ASSERT_TRUE(worlds);
    ASSERT_GE(worlds->worlds.size(), 3u);
    for (const VoxelWorldList::Entry& entry : worlds->worlds) {
        ASSERT_TRUE(entry.worldData && entry.icon && entry.icon->Texture());
        EXPECT_TRUE(entry.worldData->BlockBaseListAsset()) << entry.worldData->WorldId();
    }

    const VoxelWorldList::Entry& freeBuild = worlds->worlds[0];
    EXPECT_EQ(dynamic_cast<const VoxelColoringColorNumberData*>(freeBuild.worldData.get()), nullptr);
    EXPECT_FALSE(freeBuild.worldData->SerializedWorld()) << "the free-build world is generated on its first visit";
    ASSERT_TRUE(freeBuild.terrain);
    const TerrainGenerator& generator = freeBuild.terrain->AddGenerator(platform::GameObject::Create("Terrain"));
    EXPECT_NE(dynamic_cast<const IsleTerrainGenerator*>(&generator), nullptr);
    EXPECT_EQ(generator.Seed(), "Legolas");
    ASSERT_TRUE(freeBuild.worldData->BlockSelection());
    // A block can be offered for building if it is solid or is water, the one exception to the
    // solid rule. The set is drawn from this world's own block list, so a palette item missing
    // from that list fails too.
    std::set<BlockType> placeable;
    for (const BlockBaseList::BlockBaseListItem& item : freeBuild.worldData->BlockBaseListAsset()->List()) {
        if (item.GetBlockBase()->IsSolid() || item.Type() == BlockType::Water) placeable.insert(item.Type());
    }
    for (const BlockSelectionItem& item : freeBuild.worldData->BlockSelection()->ListOfItems()) {
        EXPECT_TRUE(item.Icon() && item.Icon()->Texture()) << gamesframework::EnumName(item.Type());
        EXPECT_TRUE(placeable.contains(item.Type())) << gamesframework::EnumName(item.Type()) << " cannot be built";
    }
    // Compares addresses: Find() has to return the entry inside the list, not an equal copy.
    EXPECT_EQ(worlds->Find(freeBuild.worldData->WorldId()), &freeBuild);
    for (const char* picture : {VoxelContent::kColorSwatch, VoxelContent::kPaletteCheck}) {
        const std::shared_ptr<platform::Sprite> sprite = VoxelContent::Sprite(picture);
        EXPECT_TRUE(sprite && sprite->Texture()) << picture;
    }

    // Each drawing opens in its game (both games have drawings), and its embedded world loads into a
    // world of its size and holds blocks of every colour number.
    std::set<bool> painters;
    for (size_t i = 1; i < worlds->worlds.size(); ++i) {
        const auto* drawing = dynamic_cast<const VoxelColoringColorNumberData*>(worlds->worlds[i].worldData.get());
        ASSERT_NE(drawing, nullptr);
        painters.insert(drawing->IsVoxelPainter());
        // The coloring blocks draw with the number shader over the block atlas.
        ASSERT_TRUE(drawing->NumberMaterial()) << drawing->WorldId();
        EXPECT_EQ(drawing->NumberMaterial()->GetShader()->Name(), ChunkShaders::kNumberName);
        EXPECT_EQ(drawing->NumberMaterial()->MainTexture(), drawing->OpaqueMaterial()->MainTexture());
        ASSERT_TRUE(drawing->SerializedWorld());
        // The world takes the drawing's own size, so an embedded file that does not fit it shows
        // up as a throw while loading.
        World world(drawing->WorldId(), drawing->SerializedWorld(), drawing->WorldSize(), recording.logger);
        std::istringstream file(drawing->SerializedWorld()->Text());
        ASSERT_NO_THROW(world.LoadFromStream(file)) << drawing->WorldId();
        std::set<int> numbers;
        // The loaded bytes have no header, so types sit at the even offsets from 0. The first
        // numbered type gives 1, the next one 2, and the set keeps one entry however many blocks
        // share a number.
        for (size_t at = 0; at < world.WorldInBytes().size(); at += 2) {
            const int type = world.WorldInBytes()[at];
            if (type >= Block::NumberedBlocksStart && type <= Block::NumberedBlocksEnd)
                numbers.insert(type - Block::NumberedBlocksStart + 1);
        }
        // Compares how many numbers occur, not which: a drawing with two colours whose blocks are
        // all number 1 gives 1 against 2 and fails.
        EXPECT_EQ(numbers.size(), drawing->ColorNumberConfiguration().size()) << drawing->WorldId();
    }
    // Holding both values shows that at least one drawing opens in each game.
    EXPECT_EQ(painters, (std::set<bool>{false, true}));
}

// Blocks and worlds refer to prefabs by name, so a misspelt name would load without complaint. The
// names are gathered first and then looked up in the engine's registry.
TEST_F(VoxelContentTest, TheParticlesAndTheToolTheContentNamesAreRegisteredPrefabs) {
    const std::shared_ptr<const BlockBaseList> blocks = VoxelContent::Blocks();
    const std::shared_ptr<const VoxelWorldList> worlds = VoxelContent::Worlds();
    ASSERT_TRUE(blocks && worlds);
    std::set<std::string> named;
    for (const BlockBaseList::BlockBaseListItem& item : blocks->List()) {
        for (const std::string& prefab :
             {item.GetBlockBase()->_createParticle, item.GetBlockBase()->_destroyParticle, item.GetBlockBase()->Model()}) {
            // An empty name means the block has no such prefab, so it is left out of the lookup.
            if (!prefab.empty()) named.insert(prefab);
        }
    }
    for (const VoxelWorldList::Entry& entry : worlds->worlds) {
        if (!entry.worldData->CharacterTool().empty()) named.insert(entry.worldData->CharacterTool());
    }
    // Guards the loop below, which would pass without checking a thing if no names had been
    // gathered.
    EXPECT_TRUE(named.contains(VoxelPrefabs::kHammer));
    for (const std::string& prefab : named) EXPECT_TRUE(engine().Prefabs().Contains(prefab)) << prefab;
    for (const char* sound : {VoxelContent::kCreateBlockSound, VoxelContent::kDestroyBlockSound, VoxelContent::kWaterSplashSound,
                              VoxelContent::kVictorySound, VoxelContent::kColorCompleteSound, VoxelContent::kMusic}) {
        EXPECT_TRUE(VoxelContent::Clip(sound)) << sound;
    }
    std::set<std::string> ids;
    for (const gamesframework::AudioData& sound : VoxelContent::WorldSounds()) {
        EXPECT_TRUE(sound.Audio) << sound.Id;
        ids.insert(sound.Id);
    }
    // The whole set is compared, so an extra id fails as well as a missing one.
    EXPECT_EQ(ids, (std::set<std::string>{"change_block", "wrong_color", "color_complete", "victory"}));
}

// Authoring faults in the content are refused with a message, never a broken world.
TEST(VoxelContentReadingTest, RefusesDefinitionsAndModelsThatCannotBeDrawn) {
    // In turn: no tile at all, a tile column of 8 where 0 to 7 exist, and a block name that is not
    // a type.
    const char* blockLists[] = {
        R"({"blocks": [{"type": "Stone", "solid": true}]})",
        R"({"blocks": [{"type": "Stone", "tile": [8, 0], "solid": true}]})",
        R"({"blocks": [{"type": "Marble", "tile": [0, 0], "solid": true}]})",
    };
    for (const char* list : blockLists) EXPECT_THROW(BlockBaseListReader::Read(platform::ParseJson(list)), platform::JsonError) << list;

    // Parsing and writing run in one call, so a fault may be found in either. The world is one
    // chunk, 8 blocks each way: "11" starting at x 7 would put its second block at x 8, just
    // outside.
    const auto model = [](const char* json) { return ColoringModel::Parse(platform::ParseJson(json)).WorldFile({1, 1, 1}); };
    EXPECT_THROW(model(R"({"floor": [], "at": [7, 0, 0], "layers": [["11"]]})"), platform::JsonError) << "beyond the world";
    EXPECT_THROW(model(R"({"floor": [], "at": [0, 0, 0], "layers": [["1x"]]})"), platform::JsonError) << "not a number";
    EXPECT_THROW(
        ColoringModel::Parse(platform::ParseJson(R"({"floor": ["Grass", "Grass", "Grass", "Grass", "Grass", "Grass", "Grass", "Grass"],
                                                           "at": [0, 0, 0], "layers": []})"))
            .WorldFile({1, 1, 1}),
        platform::JsonError)
        << "a floor as high as the world";
}

TEST(VoxelContentReadingTest, AModelWorldHasItsFloorItsNumberedBlocksAndASkyMarkerOverEachColumn) {
    const ColoringModel model =
        ColoringModel::Parse(platform::ParseJson(R"({"floor": ["Grass"], "at": [2, 1, 3], "layers": [["1g"], ["2."]]})"));
    const std::string file = model.WorldFile({1, 2, 1});
    // One chunk by two by one is 8 x 16 x 8 = 1024 cells of two bytes, and with the 12 header
    // bytes that makes 2060. It is an ASSERT because the reads below index into the file.
    ASSERT_EQ(file.size(), 12u + 8 * 16 * 8 * 2);
    const auto cell = [&](int x, int y, int z) {
        // x runs fastest, then y, then z. For (2, 1, 3) the cell is 2 + 8 * (1 + 16 * 3) = 394,
        // which puts its type at byte 12 + 788 = 800 and its light at 801.
        const size_t at = 12 + 2 * (x + 8 * (y + 16 * z));
        return std::pair<BlockType, int>(static_cast<BlockType>(static_cast<uint8_t>(file[at])), static_cast<uint8_t>(file[at + 1]));
    };
    using Cell = std::pair<BlockType, int>;
    EXPECT_EQ(cell(0, 0, 0), Cell(BlockType::Grass, Block::MinLight));
    EXPECT_EQ(cell(0, 1, 0), Cell(BlockType::Height, Block::MaxLight));
    EXPECT_EQ(cell(0, 2, 0), Cell(BlockType::Air, Block::MaxLight));
    EXPECT_EQ(cell(2, 1, 3), Cell(BlockType::One, Block::MinLight));
    // Numbers above 9 are written as letters, and 'g' is 16, so one character is enough for each
    // block of a row.
    EXPECT_EQ(cell(3, 1, 3), Cell(BlockType::Sixteen, Block::MinLight));
    EXPECT_EQ(cell(2, 2, 3), Cell(BlockType::Two, Block::MinLight));
    // The marker lies just above the highest block of its column. This column has blocks at y 1
    // and 2, so it moves up to 3. In the next one the '.' leaves y 2 empty, and the marker takes
    // that cell.
    EXPECT_EQ(cell(2, 3, 3), Cell(BlockType::Height, Block::MaxLight));
    EXPECT_EQ(cell(3, 2, 3), Cell(BlockType::Height, Block::MaxLight));
}

}  // namespace
}  // namespace games::voxel
