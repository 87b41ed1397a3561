/*
 * Checks how a world is written to and read from bytes: by file, stream, byte span, embedded asset
 * and worker thread. The format is a 12-byte header with the three extents in blocks, then two
 * bytes per block. Most tests edit a world, save it through a temporary file, and compare the
 * bytes or load them into a second world of the same id and size. Loads that fail must leave the
 * target as it was. Direct loads report failure by throwing, while the embedded and threaded ones
 * pass false to their completion.
 */
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "VoxelTestSupport.h"
#include "games/voxel/world/WorldLoadException.h"
#include "games/voxel/world/WorldLoadFlags.h"
#include "platform/assets/TextAsset.h"
#include "platform/util/AtomicFile.h"

namespace games::voxel::testing {
namespace {

namespace fs = std::filesystem;

// Writes each extent as four bytes, lowest first, whatever the machine's own byte order. 16
// becomes 10 00 00 00 in hex, and -16 becomes F0 FF FF FF.
std::string FileHeader(int32_t x, int32_t y, int32_t z) {
    std::string header;
    for (int32_t value : {x, y, z}) {
        const auto bits = static_cast<uint32_t>(value);
        for (int i = 0; i < 4; ++i) header.push_back(static_cast<char>(bits >> (8 * i)));
    }
    return header;
}

// The reverse of FileHeader for one value. The cast to uint8_t comes first because a plain char
// may be signed: the byte C0 of 192 would otherwise widen to a negative number and set the higher
// bits. The caller must make sure that four bytes exist at the offset.
int32_t ReadInt32(const std::string& bytes, size_t offset) {
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[offset + i])) << (8 * i);
    return static_cast<int32_t>(bits);
}

// Copies the store, so a snapshot keeps its contents when the world changes later.
std::vector<uint8_t> Snapshot(const World& world) { return {world.WorldInBytes().begin(), world.WorldInBytes().end()}; }

// A few edits that make a world's bytes distinctive.
void Paint(World& world) {
    // Needs a world of at least 24 x 4 x 24 chunks, since (191, 31, 191) is the last block of one
    // that size.
    world(0, 0, 0).SetType(BlockType::Stone);
    world(191, 31, 191).SetType(BlockType::Water);
    world(5, 6, 7).SetLight(200);
    world.Set(100, 20, 50, Block(BlockType::Height, 100, 20, 50));
}

class VoxelWorldFile : public VoxelTest {
protected:
    fs::path WorldFolder() { return fs::path(engine().Folders().PersistentDataPath() + "/Games/VovivOruz/"); }
    // Uses EXPECT because gtest's ASSERT macros work only in functions that return void. A missing
    // file comes back as an empty string.
    std::string SavedBytes(World& world) {
        EXPECT_TRUE(world.SaveSync("", true));
        return platform::ReadWholeFile(WorldFolder() / (world.Id() + ".dat")).value_or("");
    }
};

TEST_F(VoxelWorldFile, SavesHeaderThenTheByteStore) {
    // The empty id is deliberate: the world then calls itself "default", which also names the
    // file.
    auto world = MakeWorld({24, 4, 24}, "");
    Paint(*world);

    ASSERT_TRUE(world->SaveSync("", true));

    EXPECT_EQ(world->Id(), "default");
    const auto bytes = platform::ReadWholeFile(WorldFolder() / "default.dat");
    ASSERT_TRUE(bytes.has_value());
    // 192 * 32 * 192 blocks at two bytes are 2359296 bytes, plus 12 for the header.
    ASSERT_EQ(bytes->size(), 2359308u);
    EXPECT_EQ(ReadInt32(*bytes, 0), 192);
    EXPECT_EQ(ReadInt32(*bytes, 4), 32);
    EXPECT_EQ(ReadInt32(*bytes, 8), 192);
    EXPECT_EQ(bytes->compare(12, std::string::npos, std::string(world->WorldInBytes().begin(), world->WorldInBytes().end())), 0);
    // Type then light at 2 * (x + SX * (y + SY * z)); untouched light bytes stay 0.
    const size_t corner = 12 + 2 * (191 + 192 * (31 + 32 * size_t{191}));
    // The corner offset is 2359306, the last pair of bytes in the file. Setting the type to Water
    // also set a light value, hence 51 and not 0.
    EXPECT_EQ(static_cast<uint8_t>((*bytes)[corner]), 250);
    EXPECT_EQ(static_cast<uint8_t>((*bytes)[corner + 1]), 51);
    // Offset 14 is block (1, 0, 0), which Paint leaves alone.
    EXPECT_EQ(static_cast<uint8_t>((*bytes)[12 + 2 * (1 + 192 * 0)]), 0);
    EXPECT_EQ(static_cast<uint8_t>((*bytes)[12 + 2 * (1 + 192 * 0) + 1]), 0);
    // The save writes to this temporary name first, and a finished save must not leave it behind.
    EXPECT_FALSE(fs::exists(WorldFolder() / "temp_default.dat"));
    EXPECT_TRUE(recording.destination->Logged(logger::Level::Info, "[Voxel] World Saved in: "));
    EXPECT_TRUE(recording.destination->Logged(logger::Level::Info, "[Voxel] World file write in: "));
}

// Loads into a second world and checks the raw bytes as well as the Block objects, which must
// agree with them after the load.
TEST_F(VoxelWorldFile, RoundTripRestoresEveryByteAndCachedBlock) {
    auto saved = MakeWorld();
    Paint(*saved);
    ASSERT_TRUE(saved->SaveSync("", true));

    auto loaded = MakeWorld();
    Block& cached = (*loaded)(0, 0, 0);  // looked up before the load: brought up to date by it
    loaded->Load(WorldFolder().string(), "test.dat");

    EXPECT_EQ(Snapshot(*loaded), Snapshot(*saved));
    EXPECT_EQ(cached.Type(), BlockType::Stone);
    EXPECT_EQ((*loaded)(5, 6, 7).Light(), 200);
    EXPECT_EQ((*loaded)(100, 20, 50).Type(), BlockType::Height);
    EXPECT_EQ((*loaded)(100, 20, 50).Light(), 255);
}

TEST_F(VoxelWorldFile, SavingAgainReplacesTheFile) {
    auto world = MakeWorld();
    const std::string first = SavedBytes(*world);
    world->SetTypeAt(3, 3, 3, BlockType::Brick);
    const std::string second = SavedBytes(*world);

    EXPECT_NE(first, second);
    // ByteIndex counts from the start of the store, so the header's 12 bytes are added.
    EXPECT_EQ(static_cast<uint8_t>(second[12 + world->ByteIndex(3, 3, 3)]), static_cast<uint8_t>(BlockType::Brick));
    // One entry in the folder means that the second save replaced the first and left no temporary
    // file.
    EXPECT_EQ(std::distance(fs::directory_iterator(WorldFolder()), fs::directory_iterator()), 1);
}

// The second argument of SaveSync selects the extension: true gives ".dat", false gives ".bytes".
TEST_F(VoxelWorldFile, UsesTheEmbeddedExtensionWhenAsked) {
    auto world = MakeWorld({1, 1, 1}, "tool");
    ASSERT_TRUE(world->SaveSync("", false));
    EXPECT_TRUE(fs::exists(WorldFolder() / "tool.bytes"));
    EXPECT_FALSE(fs::exists(WorldFolder() / "temp_tool.dat"));
}

// The edit after the first save makes the world differ from the file, so finding the old bytes
// proves that the failed save did not touch it.
TEST_F(VoxelWorldFile, AFailedSaveIsLoggedAndKeepsThePreviousFile) {
    auto world = MakeWorld();
    const std::string previous = SavedBytes(*world);
    world->SetTypeAt(1, 1, 1, BlockType::Brick);
    fs::create_directories(WorldFolder() / "temp_test.dat");  // the temporary file cannot be opened

    EXPECT_FALSE(world->SaveSync("", true));

    EXPECT_EQ(platform::ReadWholeFile(WorldFolder() / "test.dat").value_or(""), previous);
    EXPECT_TRUE(recording.destination->Logged(logger::Level::Error, "[Voxel] World not saved to "));
    EXPECT_FALSE(recording.destination->Logged(logger::Level::Info, "[Voxel] World Saved in: 0"));
}

// Renaming leaves the only copy under the temporary name, as if a save had stopped before its
// final rename. The load must read it and also move it back to its proper name.
TEST_F(VoxelWorldFile, ALoadFindingOnlyTheTemporaryFileRecoversFromIt) {
    auto saved = MakeWorld();
    Paint(*saved);
    const std::string bytes = SavedBytes(*saved);
    fs::rename(WorldFolder() / "test.dat", WorldFolder() / "temp_test.dat");

    auto loaded = MakeWorld();
    loaded->Load(WorldFolder().string(), "test.dat");

    EXPECT_EQ(Snapshot(*loaded), Snapshot(*saved));
    EXPECT_EQ(platform::ReadWholeFile(WorldFolder() / "test.dat").value_or(""), bytes);
    EXPECT_FALSE(fs::exists(WorldFolder() / "temp_test.dat"));
}

// The name becomes the suffix of the generated test, so it must be unique and hold only characters
// that gtest accepts there.
struct BadFile {
    const char* name;
    std::string bytes;
};

class VoxelWorldFileRejects : public VoxelWorldFile, public ::testing::WithParamInterface<BadFile> {};

// Sends the same bytes through the stream, span and file loads. The world is compared only after
// the three of them, so a partial write by one would still show.
TEST_P(VoxelWorldFileRejects, WithWorldLoadExceptionLeavingTheWorldAsItWas) {
    auto world = MakeWorld({2, 2, 2});
    world->SetTypeAt(1, 2, 3, BlockType::Brick);
    // Held across the loads to show that a rejected one does not disturb blocks already looked up.
    Block& cached = (*world)(1, 2, 3);
    const std::vector<uint8_t> before = Snapshot(*world);
    const std::string& bytes = GetParam().bytes;

    std::istringstream stream(bytes);
    EXPECT_THROW(world->LoadFromStream(stream), WorldLoadException);
    EXPECT_THROW(world->LoadFromBytes({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}), WorldLoadException);
    // Nothing has been saved in this test, and ofstream does not create folders.
    fs::create_directories(WorldFolder());
    // The unnamed stream closes at the end of the statement, so the bytes are on disk before Load
    // opens the file.
    std::ofstream(WorldFolder() / "bad.dat", std::ios::binary) << bytes;
    EXPECT_THROW(world->Load(WorldFolder().string(), "bad.dat"), WorldLoadException);

    EXPECT_EQ(Snapshot(*world), before);
    EXPECT_EQ(cached.Type(), BlockType::Brick);
}

// The store of a world with two chunks per side: 16 blocks each way at two bytes, 8192 in total.
const size_t kTwoChunkStore = 16 * 16 * 16 * 2;

// Each case breaks one thing for a 16 x 16 x 16 world. OtherExtents is consistent in itself, with
// a doubled store for its doubled height, so only the comparison with the world can reject it.
// SwappedExtents has the right store length under a wrong header. The stores are filled with 1,
// which would show against the world's zeros if part of one were copied.
INSTANTIATE_TEST_SUITE_P(BadFiles, VoxelWorldFileRejects,
                         ::testing::Values(BadFile{"Empty", ""}, BadFile{"HalfHeader", FileHeader(16, 16, 16).substr(0, 11)},
                                           BadFile{"OtherExtents", FileHeader(16, 32, 16) + std::string(kTwoChunkStore * 2, '\1')},
                                           BadFile{"SwappedExtents", FileHeader(16, 16, 8) + std::string(kTwoChunkStore, '\1')},
                                           BadFile{"NegativeExtents", FileHeader(-16, 16, 16) + std::string(kTwoChunkStore, '\1')},
                                           BadFile{"HeaderOnly", FileHeader(16, 16, 16)},
                                           BadFile{"OneByteShort", FileHeader(16, 16, 16) + std::string(kTwoChunkStore - 1, '\1')}),
                         [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

// The store of one chunk is 1024 bytes, so the extra text starts at offset 1036. Block (7, 7, 7)
// is the last one, at 1034, and must still be read in full.
TEST_F(VoxelWorldFile, BytesAfterTheStoreAreIgnored) {
    auto world = MakeWorld({1, 1, 1});
    const std::string bytes = FileHeader(8, 8, 8) + std::string(8 * 8 * 8 * 2, '\7') + "trailing";
    world->LoadFromBytes({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
    EXPECT_EQ(world->TypeAt(7, 7, 7), static_cast<BlockType>(7));
}

TEST_F(VoxelWorldFile, MissingFileIsALoadFailure) {
    auto world = MakeWorld({1, 1, 1});
    EXPECT_THROW(world->Load(WorldFolder().string(), "nothing.dat"), WorldLoadException);
}

// Runs World::LoadFromAssetBundle on a component and reports what complete received.
class VoxelWorldEmbedded : public VoxelWorldFile {
protected:
    // Steps no frames: the routine has only the run inside StartCoroutine to finish in. The result
    // stays empty if the completion has not been called by then, so comparing it with true or
    // false also checks that the load ended at once. The world is a member so that the test can
    // inspect it afterwards.
    std::optional<bool> LoadEmbedded(std::shared_ptr<const platform::TextAsset> asset) {
        world = std::make_unique<World>("embedded", std::move(asset), Vector3i{1, 1, 1}, recording.logger);
        std::optional<bool> result;
        auto& runner = platform::GameObject::Create("Runner").AddComponent<platform::testing::Recorder>(journal, "r");
        runner.StartCoroutine(world->LoadFromAssetBundle([&result](bool loaded) { result = loaded; }));
        return result;
    }
    std::unique_ptr<World> world;
};

TEST_F(VoxelWorldEmbedded, LoadsInItsFirstStep) {
    // Type byte 2 is Stone, so the fill can be told from the zero bytes of an untouched world.
    const std::string file = FileHeader(8, 8, 8) + std::string(8 * 8 * 8 * 2, '\2');
    EXPECT_EQ(LoadEmbedded(std::make_shared<platform::TextAsset>("world", file)), true);
    EXPECT_EQ(world->TypeAt(3, 3, 3), BlockType::Stone);
}

TEST_F(VoxelWorldEmbedded, FailsWithoutAssetOrWithABadOne) {
    EXPECT_EQ(LoadEmbedded(nullptr), false);
    // The header asks for twice the world's depth and has no store after it; the routine reports
    // false instead of letting an exception out.
    EXPECT_EQ(LoadEmbedded(std::make_shared<platform::TextAsset>("world", FileHeader(8, 8, 16))), false);
    EXPECT_EQ(world->TypeAt(0, 0, 0), BlockType::Dirt);
}

// The threaded load publishes its result through WorldLoadFlags; the test reads the world only after it.
class VoxelWorldThreadedLoad : public VoxelWorldFile {
protected:
    // Steps frames until the worker reports, as a world controller's routine would.
    bool WaitFor(const WorldLoadFlags& flags) {
        // The limit is in real time, because the worker does not follow the engine's stepped
        // clock. A load that never reports then fails the test instead of hanging it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!flags.Finished()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Step();
            // Gives the worker time to run between frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
};

TEST_F(VoxelWorldThreadedLoad, ReadsTheSavedWorldOnAWorker) {
    auto saved = MakeWorld();
    Paint(*saved);
    ASSERT_TRUE(saved->SaveSync("", true));

    auto world = MakeWorld();
    WorldLoadFlags flags;
    // LoadAsync takes no path: it finds the file through the world's id, which both MakeWorld
    // calls leave at the same default.
    world->LoadAsync([&flags](bool loaded) { flags.Complete(loaded); });

    ASSERT_TRUE(WaitFor(flags));
    EXPECT_TRUE(flags.Loaded());
    EXPECT_EQ(Snapshot(*world), Snapshot(*saved));
}

TEST_F(VoxelWorldThreadedLoad, FailsForAMissingOrMismatchedFile) {
    auto world = MakeWorld({2, 2, 2});
    WorldLoadFlags missing;
    world->LoadAsync([&missing](bool loaded) { missing.Complete(loaded); });
    ASSERT_TRUE(WaitFor(missing));
    EXPECT_FALSE(missing.Loaded());

    // Has the same default id as the world under test but twice its height, so the file is found
    // and then rejected for its extents.
    ASSERT_TRUE(MakeWorld({2, 4, 2})->SaveSync("", true));
    // A fresh flags object per load, since the first one is already finished and waiting on it
    // would return at once.
    WorldLoadFlags mismatched;
    world->LoadAsync([&mismatched](bool loaded) { mismatched.Complete(loaded); });
    ASSERT_TRUE(WaitFor(mismatched));
    EXPECT_FALSE(mismatched.Loaded());
    EXPECT_EQ(world->TypeAt(0, 0, 0), BlockType::Dirt);
}

TEST_F(VoxelWorldThreadedLoad, CompletesEvenWhenTheCompletionThrowsAndTheWorldWaitsForIt) {
    auto saved = MakeWorld();
    ASSERT_TRUE(saved->SaveSync("", true));
    // Declared outside the block so that it outlives the world, whose worker may still write to it
    // while the world is being destroyed.
    WorldLoadFlags flags;
    {
        auto world = MakeWorld();
        // Throws after reporting. The exception must be caught on the worker and logged, because
        // one that leaves a thread's function ends the whole program.
        world->LoadAsync([&flags](bool loaded) {
            flags.Complete(loaded);
            throw std::runtime_error("completion failed");
        });
        world->LoadAsync([](bool) {});  // a second load of the same world waits for the first
    }                                   // the world outlives its workers
    // No frame is stepped and nothing waits here; destroying the world at the end of the block has
    // already waited for the worker.
    EXPECT_TRUE(flags.Finished());
    EXPECT_TRUE(flags.Loaded());
    EXPECT_TRUE(recording.destination->Logged(logger::Level::Error, "completion failed"));
}

}  // namespace
}  // namespace games::voxel::testing
