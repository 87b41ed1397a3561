/*
 * Checks terrain generation at three levels: the cells of single columns, whole worlds compared by
 * checksum, and the trees that are gathered and built afterwards. Column tests write one column
 * through CreateColumn and read it back with the lit air on top trimmed, while whole-world tests
 * start CreateWorldFromSeed as a coroutine and step the engine until it ends. Trees need two
 * passes in a fixed order: generation offers surface positions to the tree prop, then DrawProps
 * builds the accepted ones. Fixed seeds make the results repeatable, so a change in the order or
 * number of random draws shows up as a failure.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "VoxelTestSupport.h"
#include "games/voxel/meshing/ChunkRenderer.h"
#include "games/voxel/terrain/FlatLandTerrainGenerator.h"
#include "games/voxel/terrain/IsleTerrainGenerator.h"
#include "games/voxel/terrain/PlaneTerrainGenerator.h"
#include "games/voxel/terrain/SquareBlockTerrainGenerator.h"
#include "games/voxel/terrain/TerrainGeneratorController.h"
#include "games/voxel/terrain/TreeProp.h"
#include "games/voxel/terrain/VoxelColoringTerrainGenerator.h"
#include "games/voxel/terrain/VoxelPainterTerrainGenerator.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/net/Crc32Accumulator.h"
#include "platform/util/Random.h"

namespace games::voxel::testing {
namespace {

using Cell = std::pair<BlockType, int>;  // type, light
// In the expected columns ground and cave air are dark, while water, the Height marker and the
// open air above are lit.
constexpr int kDark = Block::MinLight;
constexpr int kLit = Block::MaxLight;

// The cells of column (x, z) from y 0 up to the last that is not lit air; above it every cell must be
// lit air.
std::vector<Cell> ColumnOf(const World& world, int x, int z) {
    // The full height is read before trimming, so a stray block or dark cell high above the
    // surface stays in the list and fails the comparison. In a world 32 cells high, the plane
    // column below trims to 8 entries.
    std::vector<Cell> cells;
    for (int y = 0; y < world.WorldVisibleSizeY(); ++y) cells.emplace_back(world.TypeAt(x, y, z), world.LightAt(x, y, z));
    while (!cells.empty() && cells.back() == Cell{BlockType::Air, kLit}) cells.pop_back();
    return cells;
}

// Offered positions, for the tree-candidate rows.
class RecordingProp : public VoxelProp {
public:
    // Keeps each offer without a random draw, unlike TreeProp, so a test can count exactly what
    // the generator offered.
    void TryAdd(int wx, int wy, int wz) override { _position.emplace_back(wx, wy, wz); }
};

// Gives the tests the prop table and the surface heights of a generator.
template <class Generator>
class Open : public Generator {
public:
    using Generator::_voxelProps;
    using Generator::SurfaceHeights;

    // Discards any earlier prop table and installs one with just the recorder under Tree. The
    // table keeps the recorder alive, so the returned reference is valid until the table is
    // replaced or the generator is destroyed.
    RecordingProp& RecordOffers() {
        auto prop = std::make_shared<RecordingProp>();
        _voxelProps.emplace();
        _voxelProps->emplace(VoxelProp::PropType::Tree, prop);
        return *prop;
    }
};

// The step curve 0.25 below x / SX = 0.25, 0.75 up to 0.75, then 0.25 (infinite tangents hold values).
platform::AnimationCurve StepCurve() {
    // An infinite tangent makes the value jump at the next key instead of blending towards it.
    // Across 64 cells, columns 16 to 47 get 0.75 and the others 0.25.
    const float inf = std::numeric_limits<float>::infinity();
    return platform::AnimationCurve({{0.0f, 0.25f, inf, inf}, {0.25f, 0.75f, inf, inf}, {0.75f, 0.25f, inf, inf}});
}

// Reduces the whole block store to one number: a mismatch tells that some byte differs, but not
// which one.
uint32_t Crc(const World& world) {
    platform::Crc32Accumulator crc;
    crc.Update(world.WorldInBytes().data(), world.WorldInBytes().size());
    return crc.Value();
}

class VoxelTerrain : public VoxelTest {
protected:
    // Each call makes a new game object, so generators added in a loop share no fields. The engine
    // owns them, and the reference must not be used after the engine restarts. The fixed seed is
    // what makes the checksums and density lookups repeatable.
    template <class Generator>
    Open<Generator>& AddGenerator() {
        auto& generator = platform::GameObject::Create("Terrain").AddComponent<Open<Generator>>();
        generator.Construct(recording.logger);
        generator._seed = "Legolas";
        return generator;
    }

    // Runs the generation to its end; the frames it waited.
    int Generate(TerrainGenerator& generator, World& world) {
        // The coroutine runs up to its first wait inside StartCoroutine, so work done before that
        // wait costs no frame in the returned count.
        const platform::Coroutine run = generator.StartCoroutine(generator.CreateWorldFromSeed(world));
        return StepUntilDone(run);
    }
    // A new engine with the same options, and a block catalogue in it as the fixture made.
    void RestartEngineWithCatalogue() {
        RestartEngine();
        // The old catalogue belonged to the engine that was just replaced, so the pointer must be
        // renewed before another world is made. The block list is held by the fixture and can be
        // used again.
        catalogue = &platform::GameObject::Create("BlockTypes").AddComponent<BlockTypes>();
        catalogue->Construct(recording.logger);
        catalogue->CreateBlockBaseList(*blockList);
    }
    int StepUntilDone(platform::Coroutine run) {
        int frames = 0;
        // The limit turns a coroutine that never ends into a wrong frame count instead of a
        // hanging test. A coroutine that is already done gives 0.
        while (engine().Routines().IsRunning(run) && frames < 10000) {
            Step();
            ++frames;
        }
        return frames;
    }

    // Writes one column of surface h at (2, 3) with CreateColumn, y from 0 upwards.
    template <class Generator>
    std::vector<Cell> WriteColumn(Generator& generator, World& world, int h) {
        // The position (2, 3) is repeated in the density lookups and expected offers of the tests,
        // so it has to change in all of them together.
        for (int y = 0; y < world.WorldVisibleSizeY(); ++y) generator.CreateColumn(world, 2, y, 3, h);
        return ColumnOf(world, 2, 3);
    }

    std::vector<Cell> Repeat(BlockType type, int count, int light = kDark) {
        // A negative count would become a huge size in the cast, so callers must pass zero or
        // more.
        return std::vector<Cell>(static_cast<size_t>(count), Cell{type, light});
    }
    static std::vector<Cell> Join(std::initializer_list<std::vector<Cell>> parts) {
        std::vector<Cell> all;
        for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
        return all;
    }
};

TEST_F(VoxelTerrain, PlaneLayersFollowTheDirtHeight) {
    auto& plane = AddGenerator<PlaneTerrainGenerator>();
    plane._dirtHeight = 5;
    RecordingProp& offers = plane.RecordOffers();
    auto world = MakeWorld({1, 4, 1});
    EXPECT_EQ(WriteColumn(plane, *world, PlaneTerrainGenerator::SURFACE_HEIGHT),
              Join({{{BlockType::Lava, kDark}, {BlockType::Stone, kDark}},
                    Repeat(BlockType::Dirt, 4),
                    {{BlockType::Grass, kDark}, {BlockType::Height, kLit}}}));
    // Counted from y 0 the column is lava, stone, dirt at 2 to 5, grass at 6 and the marker at 7.
    // The offer therefore names the grass block itself, not the free cell above it.
    EXPECT_EQ(offers.Positions(), std::vector<Vector3i>{Vector3i(2, 6, 3)});
}

struct FlatLandCase {
    int h;
    std::vector<Cell> column;
    bool treeCandidate;
};

TEST_F(VoxelTerrain, FlatLandColumnRule) {
    // The marker sits at y = h and the grass one below: h = 6 gives hard stone at 0, dirt at 1 to
    // 4, grass at 5 and the marker at 6. With h = 40 the marker would lie outside the 32 layers,
    // so just hard stone and 31 dirt blocks remain.
    const std::vector<FlatLandCase> cases = {
        {6, Join({{{BlockType::HardStone, kDark}}, Repeat(BlockType::Dirt, 4), {{BlockType::Grass, kDark}, {BlockType::Height, kLit}}}),
         true},
        // The height that a computed 1 becomes.
        {2, {{BlockType::HardStone, kDark}, {BlockType::Grass, kDark}, {BlockType::Height, kLit}}, true},
        // No surface: hard stone under lit air, no marker and no candidate.
        {0, {{BlockType::HardStone, kDark}}, false},
        {-3, {{BlockType::HardStone, kDark}}, false},
        // Above the world: dirt to the top, no marker.
        {40, Join({{{BlockType::HardStone, kDark}}, Repeat(BlockType::Dirt, 31)}), false},
    };
    for (const FlatLandCase& c : cases) {
        SCOPED_TRACE("h = " + std::to_string(c.h));
        // A new generator and world for each row keep earlier offers and cells out of the result.
        auto& flat = AddGenerator<FlatLandTerrainGenerator>();
        RecordingProp& offers = flat.RecordOffers();
        auto world = MakeWorld({1, 4, 1});
        EXPECT_EQ(WriteColumn(flat, *world, c.h), c.column);
        EXPECT_EQ(offers.Positions().size(), c.treeCandidate ? 1u : 0u);
    }
}

struct IsleCase {
    const char* name;
    int h, water, dirt;
    std::vector<Cell> column;
    bool treeCandidate;
};

TEST_F(VoxelTerrain, IsleColumnRule) {
    // Rows with h no greater than water begin with these four layers, however high the water
    // setting is. When h reaches above them, as in the deep sea row with h = 6, the column goes on
    // with dirt at 4, grass at 5 and a second marker at 6.
    const std::vector<Cell> seaFloor = {
        {BlockType::HardStone, kDark}, {BlockType::Sand, kDark}, {BlockType::Water, kLit}, {BlockType::Height, kLit}};
    // On land the block at h - 1 is chosen by height. It is grass when h - 1 reaches the dirt
    // height (h = 6, dirt 5); below that it is sand close to the water (h = 5, water 4) and dirt
    // further up (h = 8, water 4). The lava and stone of y 0 and 1 take precedence, so h = 2 shows
    // no grass and h = 1 no marker.
    const std::vector<IsleCase> cases = {
        {"sea column of surface 3", 3, 4, 0, seaFloor, false},
        {"sea column of surface 1", 1, 4, 0, seaFloor, false},
        {"sea column of surface 0", 0, 4, 0, seaFloor, false},
        {"shore below the dirt height", 5, 4, 10,
         Join({{{BlockType::Lava, kDark}, {BlockType::Stone, kDark}},
               Repeat(BlockType::Dirt, 2),
               {{BlockType::Sand, kDark}, {BlockType::Height, kLit}}}),
         false},
        {"land below the dirt height",
         8,
         4,
         10,
         {{BlockType::Lava, kDark},
          {BlockType::Stone, kDark},
          {BlockType::Stone, kDark},
          {BlockType::Stone, kDark},
          {BlockType::Stone, kDark},
          {BlockType::Dirt, kDark},
          {BlockType::Dirt, kDark},
          {BlockType::Dirt, kDark},
          {BlockType::Height, kLit}},
         false},
        {"low land", 2, 1, 0, {{BlockType::Lava, kDark}, {BlockType::Stone, kDark}, {BlockType::Height, kLit}}, false},
        {"surface 1 keeps the stone of y 1", 1, 0, 0, {{BlockType::Lava, kDark}, {BlockType::Stone, kDark}}, false},
        // The water layer stays; the column's own rule goes on above it.
        {"deep sea column",
         6,
         6,
         3,
         {{BlockType::HardStone, kDark},
          {BlockType::Sand, kDark},
          {BlockType::Water, kLit},
          {BlockType::Height, kLit},
          {BlockType::Dirt, kDark},
          {BlockType::Grass, kDark},
          {BlockType::Height, kLit}},
         true},
        {"grass at the dirt height",
         6,
         2,
         5,
         {{BlockType::Lava, kDark},
          {BlockType::Stone, kDark},
          {BlockType::Stone, kDark},
          {BlockType::Dirt, kDark},
          {BlockType::Dirt, kDark},
          {BlockType::Grass, kDark},
          {BlockType::Height, kLit}},
         true},
    };
    for (const IsleCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto& isle = AddGenerator<IsleTerrainGenerator>();
        isle._waterHeight = c.water;
        isle._dirtHeight = c.dirt;
        RecordingProp& offers = isle.RecordOffers();
        auto world = MakeWorld({1, 4, 1});
        std::vector<Cell> expected = c.column;
        // The cave band reads the seed's density: stone where it is at least 1.
        for (int y = 2; y <= c.h - 4; ++y) {
            // The density comes from the generator's own noise, so this checks the rule applied to
            // it and not the noise values.
            const bool cave = isle.Noise().GetDensity(glm::vec3(2, y, 3)) < 1;
            if (cave) expected[y] = {BlockType::Air, kDark};
        }
        EXPECT_EQ(WriteColumn(isle, *world, c.h), expected);
        EXPECT_EQ(offers.Positions().size(), c.treeCandidate ? 1u : 0u);
    }
}

TEST_F(VoxelTerrain, IsleCavesFollowTheDensity) {
    auto& isle = AddGenerator<IsleTerrainGenerator>();
    // Water this low keeps the surface of 30 on land, where the cave band runs from y 2 to 30 - 4
    // = 26.
    isle._waterHeight = 2;
    auto world = MakeWorld({4, 4, 4});
    int caves = 0, stone = 0;
    for (int x = 0; x < 32; ++x) {
        for (int z = 0; z < 32; ++z) {
            for (int y = 0; y < 32; ++y) isle.CreateColumn(*world, x, y, z, 30);
            for (int y = 2; y <= 26; ++y) {
                // A cave is a density of exactly 0 here and one below 1 in the column test; the
                // two agree for whole densities that are not negative.
                const bool open = isle.Noise().GetDensity(glm::vec3(x, y, z)) == 0;
                ASSERT_EQ(world->TypeAt(x, y, z), open ? BlockType::Air : BlockType::Stone) << x << " " << y << " " << z;
                ASSERT_EQ(world->LightAt(x, y, z), kDark);
                (open ? caves : stone) += 1;
            }
        }
    }
    // Both kinds must occur, or a density that is the same everywhere would pass the loop without
    // testing the choice.
    EXPECT_GT(caves, 0);
    EXPECT_GT(stone, 0);
}

TEST_F(VoxelTerrain, SquareBlockColumnRuleAndItsCeiling) {
    auto& square = AddGenerator<SquareBlockTerrainGenerator>();
    square._dirtHeight = 5;
    RecordingProp& offers = square.RecordOffers();
    auto world = MakeWorld({1, 4, 1});
    std::vector<Cell> expected = {{BlockType::Lava, kDark}, {BlockType::Stone, kDark}};
    // For a surface of 10 the cave band ends at y 6. Dirt follows at 7 and 8, grass at 9 and the
    // marker at 10, which is why the offer below has y 9.
    for (int y = 2; y <= 6; ++y) {
        const bool cave = square.Noise().GetDensity(glm::vec3(2, y, 3)) == 0;
        expected.emplace_back(cave ? BlockType::Air : BlockType::Stone, kDark);
    }
    expected.insert(expected.end(),
                    {{BlockType::Dirt, kDark}, {BlockType::Dirt, kDark}, {BlockType::Grass, kDark}, {BlockType::Height, kLit}});
    EXPECT_EQ(WriteColumn(square, *world, 10), expected);
    EXPECT_EQ(offers.Positions(), std::vector<Vector3i>{Vector3i(2, 9, 3)});

    // Below the dirt height the top block is dirt.
    square._dirtHeight = 8;
    auto low = MakeWorld({1, 4, 1});
    // With a surface of 5 the top block is at y 4, short of the dirt height of 8, so it is not
    // grass.
    EXPECT_EQ(WriteColumn(square, *low, 5).at(4), (Cell{BlockType::Dirt, kDark}));

    // The surface never rises above the top layer.
    auto tall = MakeWorld({1, 1, 64});
    // SurfaceHeights fills one height per z for a single x slice, so the buffer needs the z size
    // of the world: 64 chunks of 8 cells make 512 entries.
    std::vector<int> heights(static_cast<size_t>(tall->WorldVisibleSizeZ()));
    square.SurfaceHeights(*tall, 0, heights);
    for (int height : heights) EXPECT_LE(height, tall->WorldVisibleSizeY() - 1);
    // Some column has to reach the top layer, y 7 in a world one chunk high; otherwise the upper
    // bound could hold without ever being applied.
    EXPECT_NE(std::count(heights.begin(), heights.end(), 7), 0);
}

// Whole worlds against an independent model of the generators: the CRC-32 of the block store of a
// 64 x 32 x 64 world, seed "Legolas", step curve.
TEST_F(VoxelTerrain, GeneratedIsleWorldIsBitIdenticalToTheModel) {
    auto& isle = AddGenerator<IsleTerrainGenerator>();
    isle._terrainCurve = StepCurve();
    isle._waterHeight = 5;
    isle._dirtHeight = 7;
    auto world = MakeWorld({8, 4, 8});
    // One wait after each slice whose x is a multiple of 5: 0, 5, ..., 60.
    EXPECT_EQ(Generate(isle, *world), 13);
    // The value belongs to this exact seed, curve, pair of heights and world size; changing one of
    // them, or the byte layout of the store, calls for a new value from the model.
    EXPECT_EQ(Crc(*world), 0x164e0c64u);
    EXPECT_TRUE(recording.destination->LoggedExactly(logger::Level::Info, "Creating World Data"));
    ASSERT_NE(isle.VoxelProps(), nullptr);
    // Generation leaves its prop table behind for DrawProps, with trees as its one entry.
    EXPECT_EQ(isle.VoxelProps()->size(), 1u);
}

TEST_F(VoxelTerrain, GeneratedFlatLandWorldIsBitIdenticalToTheModel) {
    auto& flat = AddGenerator<FlatLandTerrainGenerator>();
    flat._terrainCurve = StepCurve();
    auto world = MakeWorld({8, 4, 8});
    Generate(flat, *world);
    // 743 of its columns compute a height of 1 and get 2.
    EXPECT_EQ(Crc(*world), 0x3fe13e07u);
}

// Heights beyond the world, up to the int extremes, give the world of any height beyond it.
TEST_F(VoxelTerrain, SettingsAtTheIntExtremesGiveTheWorldOfHeightsBeyondIt) {
    // A factor of -f on the lower half of each axis and f on the upper one, so surfaces go far below
    // and far above the world.
    const auto splitCurve = [](float factor) {
        // In a world 16 cells wide, positions 0 to 7 on an axis get the negative factor and 8 to
        // 15 the positive one.
        const float inf = std::numeric_limits<float>::infinity();
        return platform::AnimationCurve({{0.0f, -factor, inf, inf}, {0.5f, factor, inf, inf}});
    };
    const auto isle = [&](float factor, int waterHeight) {
        auto& generator = AddGenerator<IsleTerrainGenerator>();
        // Zero is no real factor here but selects the step curve; the exact comparison works
        // because callers pass the literal 0.0f.
        generator._terrainCurve = factor == 0.0f ? StepCurve() : splitCurve(factor);
        generator._waterHeight = waterHeight;
        generator._dirtHeight = 1000;  // grass nowhere: every top block asks whether it is shore
        auto world = MakeWorld({2, 2, 2});
        Generate(generator, *world);
        return Crc(*world);
    };
    const auto flatLand = [&](float factor) {
        auto& generator = AddGenerator<FlatLandTerrainGenerator>();
        generator._terrainCurve = splitCurve(factor);
        auto world = MakeWorld({2, 2, 2});
        Generate(generator, *world);
        return Crc(*world);
    };
    const int intMax = std::numeric_limits<int>::max(), intMin = std::numeric_limits<int>::min();
    // A sea at 1000 is already far above the 16 layers, so the int maximum must give the same
    // world. Adding to the maximum or subtracting from the minimum would overflow, which the
    // moderate value cannot reveal.
    EXPECT_EQ(isle(0.0f, intMax), isle(0.0f, 1000)) << "sea at the int maximum";
    EXPECT_EQ(isle(0.0f, intMin), isle(0.0f, -1000)) << "sea at the int minimum";
    // A height near 1e30 does not fit in an int, and converting such a float directly is undefined
    // in C++. Equal checksums show that it ends up like any height beyond the world.
    EXPECT_EQ(isle(1e30f, 5), isle(1000.0f, 5)) << "isle: a huge curve factor";
    EXPECT_EQ(flatLand(1e30f), flatLand(1000.0f)) << "flat land: a huge curve factor";
}

TEST_F(VoxelTerrain, AGenerationEndsWithItsWorld) {
    auto& isle = AddGenerator<IsleTerrainGenerator>();
    isle._terrainCurve = StepCurve();
    auto world = MakeWorld({4, 2, 4});
    const platform::Coroutine run = isle.StartCoroutine(isle.CreateWorldFromSeed(*world));
    // At one wait per five slices, a world 32 cells wide needs seven waits, so the run is still
    // under way when its world goes.
    Step();
    world.reset();
    // The coroutine must notice the loss when it next resumes and end there, instead of going
    // through its remaining slices on a destroyed world.
    EXPECT_LT(StepUntilDone(run), 2);
}

TEST_F(VoxelTerrain, ColoringBasesFillTheWholeWorldAtOnce) {
    struct Case {
        const char* name;
        std::vector<Cell> column;
        float lightingHeight;
    };
    for (const Case& c : {Case{"coloring", {{BlockType::Height, kLit}}, 0.0f},
                          Case{"painter", {{BlockType::HardStone, kDark}, {BlockType::Grass, kDark}, {BlockType::Height, kLit}}, 2.0f}}) {
        SCOPED_TRACE(c.name);
        auto world = MakeWorld({2, 2, 3});
        // A stale height is planted so that the check over all columns proves this entry was
        // overwritten, even for the row that expects 0.
        ChunkRenderer::WorldHeight()(5, 7) = 9.0f;
        // The expected lighting height also picks the generator. It equals the y of the Height
        // marker in each row: 0 for coloring and 2 for painter.
        TerrainGenerator* generator = c.lightingHeight == 0.0f
                                          ? static_cast<TerrainGenerator*>(&AddGenerator<VoxelColoringTerrainGenerator>())
                                          : &AddGenerator<VoxelPainterTerrainGenerator>();
        const platform::Coroutine run = generator->StartCoroutine(generator->CreateWorldFromSeed(*world));
        // The world is full before the one frame's wait.
        for (int x = 0; x < 16; ++x) {
            for (int z = 0; z < 24; ++z) {
                ASSERT_EQ(ColumnOf(*world, x, z), c.column) << x << " " << z;
                ASSERT_EQ(ChunkRenderer::WorldHeight()(x, z), c.lightingHeight);
            }
        }
        // These generators gather no props, so there is no table at all rather than an empty one.
        EXPECT_EQ(generator->VoxelProps(), nullptr);
        EXPECT_EQ(StepUntilDone(run), 1);
    }
}

TEST_F(VoxelTerrain, TreesTakeOneOfferInAThousandFromTheirRandomSource) {
    // Two sources with the same seed yield the same draws, so replay predicts which offers are
    // accepted.
    platform::Random random(2024), replay(2024);
    TreeProp trees(random);
    std::vector<Vector3i> expected;
    for (int x = 0; x < 100; ++x) {
        for (int z = 0; z < 100; ++z) {
            trees.TryAdd(x, 9, z);
            // This holds just while TryAdd takes exactly one draw per offer; an extra or missing
            // draw would shift all later decisions. About 10 of the 10,000 offers are expected to
            // pass.
            if (replay.Range(0, 1000) == 1) expected.emplace_back(x, 9, z);
        }
    }
    EXPECT_EQ(trees.Positions(), expected);
    EXPECT_GT(expected.size(), 0u);
}

TEST_F(VoxelTerrain, ATreeOfHeightFiveOnGrassAtTen) {
    // A seed whose first height draw is 5; the leaf kind is the draw after it.
    uint32_t seed = 1;
    while (platform::Random(seed).Range(5, 8) != 5) ++seed;
    // The replay has to consume the height draw first, in the same order as Draw, or the leaf kind
    // would come from the wrong number.
    platform::Random replay(seed);
    replay.Range(5, 8);
    const auto leaves = static_cast<BlockType>(replay.Range(7, 11));

    // A new world reads as Dirt, so Dirt in the checks below means a cell the tree did not touch.
    // At 16 x 32 x 16 cells there is room for the crown around (8, 8) and for its top at y 16.
    auto world = MakeWorld({2, 4, 2});
    world->SetTypeAt(8, 15, 8, BlockType::Stone);  // the cell above the trunk is left as it was
    platform::Random random(seed);
    TreeProp trees(random);
    // Most offers are refused, so the offer is repeated until one is taken; stopping there leaves
    // exactly one tree to draw.
    trees.TryAdd(8, 10, 8);
    while (trees.Positions().empty()) trees.TryAdd(8, 10, 8);  // a later offer of the same block
    // The draws above used the source; start it again for Draw.
    random.SetSeed(seed);
    trees.Draw(*world);

    // Height 5 on ground at y 10 gives a trunk at 11 to 14, skips the cell at 15 and puts the top
    // leaf at 16.
    for (int y = 11; y <= 14; ++y) EXPECT_EQ(world->TypeAt(8, y, 8), BlockType::Wood) << y;
    EXPECT_EQ(world->TypeAt(8, 15, 8), BlockType::Stone);
    EXPECT_EQ(world->TypeAt(8, 16, 8), leaves);
    // The eight neighbours leave out the centre, which holds the trunk at y 14 and the stone at y
    // 15.
    const int ring[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {1, -1}, {1, 0}, {1, 1}, {0, -1}, {0, 1}};
    for (int y : {14, 15}) {
        for (const auto& step : ring) EXPECT_EQ(world->TypeAt(8 + step[0], y, 8 + step[1]), leaves) << y;
    }
    // The crown reaches two cells out along the axes on its lower layer, but not on the layer
    // above.
    for (const auto& far : {std::pair{-2, 0}, std::pair{2, 0}, std::pair{0, -2}, std::pair{0, 2}}) {
        EXPECT_EQ(world->TypeAt(8 + far.first, 14, 8 + far.second), leaves);
        EXPECT_EQ(world->TypeAt(8 + far.first, 15, 8 + far.second), BlockType::Dirt);  // untouched
    }
    EXPECT_EQ(world->TypeAt(9, 16, 9), BlockType::Dirt);
}

TEST_F(VoxelTerrain, DrawPropsBuildsWhatTheLastRunGathered) {
    // The seed must be set before generation, because that is when offers are accepted or refused.
    engine().GetRandom().SetSeed(7);  // trees come from the engine's source
    auto& plane = AddGenerator<PlaneTerrainGenerator>();
    plane._dirtHeight = 3;
    auto world = MakeWorld({8, 2, 8});
    Generate(plane, *world);
    const TreeProp& trees = static_cast<const TreeProp&>(*plane.VoxelProps()->at(VoxelProp::PropType::Tree));
    // The 64 x 64 columns yield about four trees at one in a thousand; without any, front() below
    // would be undefined.
    ASSERT_FALSE(trees.Positions().empty());
    const Vector3i first = trees.Positions().front();

    // Messages from generation are dropped so that the log checks below see just those of
    // DrawProps.
    recording.destination->Clear();
    const platform::Coroutine run = plane.StartCoroutine(plane.DrawProps(*world));
    // No step has run yet, so the tree is built as soon as the coroutine starts. The stored
    // position is the grass block and the trunk begins one above it.
    EXPECT_EQ(world->TypeAt(first.x, first.y + 1, first.z), BlockType::Wood);
    EXPECT_EQ(StepUntilDone(run), 1);  // one prop type, one frame
    EXPECT_TRUE(recording.destination->LoggedExactly(logger::Level::Info, "Creating World Props"));
    EXPECT_TRUE(recording.destination->LoggedExactly(logger::Level::Info, "[Voxel] Creating Tree"));
}

struct PlantedTrees {
    std::vector<Vector3i> positions;
    uint32_t worldCrc = 0;  // after the trees are built: their heights and leaves too
    friend bool operator==(const PlantedTrees&, const PlantedTrees&) = default;
    // GoogleTest uses this to print both sides of a failed comparison in readable form.
    friend std::ostream& operator<<(std::ostream& out, const PlantedTrees& trees) {
        return out << trees.positions.size() << " trees, world CRC " << trees.worldCrc;
    }
};

TEST_F(VoxelTerrain, TreesFollowTheEngineSeedAndNoRandomStateOutlivesTheEngine) {
    // Each call makes its own generator and world, so the engine's random source is what carries
    // over from one call to the next.
    const auto plant = [this] {
        auto& plane = AddGenerator<PlaneTerrainGenerator>();
        plane._dirtHeight = 3;
        auto world = MakeWorld({8, 2, 8});
        Generate(plane, *world);
        StepUntilDone(plane.StartCoroutine(plane.DrawProps(*world)));
        const auto& trees = static_cast<const TreeProp&>(*plane.VoxelProps()->at(VoxelProp::PropType::Tree));
        return PlantedTrees{trees.Positions(), Crc(*world)};
    };
    const PlantedTrees first = plant();
    ASSERT_FALSE(first.positions.empty());
    EXPECT_NE(plant(), first) << "a second run draws further along the sequence";

    // Reseeding with the option value puts the source back where it stood before the first run.
    engine().GetRandom().SetSeed(Options().randomSeed);
    EXPECT_EQ(plant(), first) << "the engine's seed replays the trees";

    // The first result is plain data and survives the restart, while generators made before it do
    // not.
    RestartEngineWithCatalogue();
    EXPECT_EQ(plant(), first) << "a new engine with the same seed plants the same trees";
}

TEST_F(VoxelTerrain, DrawPropsDoesNothingWithoutPropsOrWithPropsOff) {
    auto world = MakeWorld({4, 2, 4});
    // No generation ran (a loaded world).
    auto& loaded = AddGenerator<IsleTerrainGenerator>();
    // Without a prop table the coroutine still waits its one frame, so callers can wait for it in
    // the same way.
    EXPECT_EQ(StepUntilDone(loaded.StartCoroutine(loaded.DrawProps(*world))), 1);

    // Props off: gathered trees are never built.
    auto& plane = AddGenerator<PlaneTerrainGenerator>();
    plane._dirtHeight = 3;
    plane._createProps = false;
    Generate(plane, *world);
    // A copy is needed, since WorldInBytes shows the live store and would otherwise be compared
    // with itself.
    const std::vector<uint8_t> before(world->WorldInBytes().begin(), world->WorldInBytes().end());
    recording.destination->Clear();
    EXPECT_EQ(StepUntilDone(plane.StartCoroutine(plane.DrawProps(*world))), 1);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), world->WorldInBytes().begin()));
    // With props off even the opening message of DrawProps stays away.
    EXPECT_FALSE(recording.destination->Any(logger::Level::Info));
}

TEST_F(VoxelTerrain, BaseGeneratorWaitsAFrameAndWritesNothing) {
    auto& base = AddGenerator<TerrainGenerator>();
    auto world = MakeWorld({1, 1, 1});
    EXPECT_EQ(Generate(base, *world), 1);
    // Zero bytes are the state of a new world, so this shows that the base coroutine leaves the
    // store alone.
    EXPECT_TRUE(std::all_of(world->WorldInBytes().begin(), world->WorldInBytes().end(), [](uint8_t b) { return b == 0; }));
}

TEST_F(VoxelTerrain, GeneratorControllerSavesTheGeneratedWorld) {
    auto& plane = AddGenerator<PlaneTerrainGenerator>();
    plane._dirtHeight = 4;
    auto& controller = platform::GameObject::Create("Tool").AddComponent<TerrainGeneratorController>();
    controller.Construct(recording.logger);
    // The fields are set before the first step, so the controller finds its settings when the
    // engine first updates it.
    controller._worldId = "made";
    controller._worldSize = {2, 1, 3};
    controller._terrainGenerator = &plane;
    // The steps must cover both the generation and the save that follows it; a larger world may
    // need more.
    Step(20);
    const std::filesystem::path file = engine().Folders().PersistentDataPath() + "/Games/VovivOruz/made.dat";
    ASSERT_TRUE(std::filesystem::exists(file));
    // A world of 2 x 1 x 3 chunks has 16 x 8 x 24 = 3072 cells of two bytes each, so 6144 bytes
    // follow the header.
    EXPECT_EQ(std::filesystem::file_size(file), World::HeaderSizeInBytes + 16u * 8 * 24 * 2);
    ASSERT_NE(controller.GeneratedWorld(), nullptr);
    // A dirt height of 4 puts dirt at y 2 to 4 and grass at 5.
    EXPECT_EQ(controller.GeneratedWorld()->TypeAt(3, 5, 4), BlockType::Grass);
}

}  // namespace
}  // namespace games::voxel::testing
