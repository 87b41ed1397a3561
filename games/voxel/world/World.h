#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "games/voxel/world/Block.h"
#include "games/voxel/world/BlockType.h"
#include "games/voxel/world/Chunk.h"
#include "games/voxel/world/Vector3i.h"
#include "logger/TbLogger.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform {
class GameObject;
class TextAsset;
class Transform;
}  // namespace platform

namespace games::voxel {

class ChunkObject;

// The live voxel world: a fixed grid of 8 x 8 x 8 chunks over one packed byte store of two bytes per
// block (type, light) at 2 * (x + SX * (y + SY * z)). Block look-ups return the chunk-cached records;
// the byte-level accessors (TypeAt, LightAt, SetTypeAt, SetLightAt) read and write the same state
// without making records, with exactly the records' semantics. Reads and writes the world file: the
// three block extents as little-endian 32-bit integers, then the byte store.
// Main loop only, except LoadAsync's worker, which owns the world until it reports completion.
class World {
public:
    static constexpr std::string_view WorldPersistentDirectoryRelativePath = "/Games/VovivOruz/";
    static constexpr std::string_view WorldPersistentTempFilePrefix = "temp";
    static constexpr std::string_view WorldFileExtension = "dat";
    static constexpr std::string_view WorldEmbeddedFileExtension = "bytes";
    static constexpr int SizeOfBlockInBytes = 2;
    static constexpr size_t HeaderSizeInBytes = 12;
    // Chunk counts per axis are 1..MaxChunksPerAxis, so block coordinates fit 16 bits.
    static constexpr int MaxChunksPerAxis = 4095;

    // visible: chunk counts per axis. An empty id becomes "default". Sets the static chunk counts and,
    // without a world asset, a new lighting height grid (ChunkRenderer::SetWorldHeight). Throws
    // std::invalid_argument for a chunk count outside 1..MaxChunksPerAxis.
    World(std::string id, std::shared_ptr<const platform::TextAsset> worldAsset, Vector3i visible, logger::TbLogger& logger);
    // Waits for every load worker it started.
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Chunk counts of the world made last (the mesher, generators and controllers read these).
    static int VisibleX() { return visibleX_; }
    static int VisibleY() { return visibleY_; }
    static int VisibleZ() { return visibleZ_; }

    const std::string& Id() const { return _id; }
    // Expires when this world is destroyed. Routines that act on its blocks across frames (water flows,
    // generation) hold it and end at their next step once it has expired.
    std::weak_ptr<const void> Lifetime() const { return lifetime_; }
    // This world's own chunk counts.
    Vector3i ChunkCounts() const { return chunkCounts_; }
    int WorldVisibleSizeX() const { return sizeX_; }
    int WorldVisibleSizeY() const { return sizeY_; }
    int WorldVisibleSizeZ() const { return sizeZ_; }
    std::span<const uint8_t> WorldInBytes() const { return _worldInBytes; }

    // The scene node the chunk objects hang under; null until set or once its object is destroyed.
    platform::Transform* WorldTransform() const;
    void SetWorldTransform(platform::Transform* transform);

    bool Contains(int wx, int wy, int wz) const { return wx >= 0 && wy >= 0 && wz >= 0 && wx < sizeX_ && wy < sizeY_ && wz < sizeZ_; }
    // Index of the cell's type byte; the light byte follows. Unchecked.
    size_t ByteIndex(int wx, int wy, int wz) const {
        return SizeOfBlockInBytes *
               (static_cast<size_t>(wx) + static_cast<size_t>(sizeX_) * (static_cast<size_t>(wy) + static_cast<size_t>(sizeY_) * wz));
    }

    // The block at world coordinates: its cached record (made on first read, light clamped to 51..255),
    // or outside the block extents the shared WorldBound block (light 255). Never fails.
    Block& operator()(int wx, int wy, int wz);
    Block& operator()(Vector3i worldPos) { return (*this)(worldPos.x, worldPos.y, worldPos.z); }
    // Stores a copy of `block` as the record of the cell (with the cell's coordinates) and writes its
    // type and light bytes. Ignored outside the block extents.
    void Set(int wx, int wy, int wz, const Block& block);
    void Set(Vector3i worldPos, const Block& block) { Set(worldPos.x, worldPos.y, worldPos.z, block); }

    // Byte-level access with the records' semantics; outside the extents TypeAt is WorldBound,
    // LightAt 255, and the setters do nothing.
    BlockType TypeAt(int wx, int wy, int wz) const {
        return Contains(wx, wy, wz) ? static_cast<BlockType>(_worldInBytes[ByteIndex(wx, wy, wz)]) : BlockType::WorldBound;
    }
    uint8_t LightAt(int wx, int wy, int wz) const {
        if (!Contains(wx, wy, wz)) return Block::MaxLight;
        const uint8_t light = _worldInBytes[ByteIndex(wx, wy, wz) + 1];
        return light < Block::MinLight ? Block::MinLight : light;
    }
    // As Block::SetType: writes the type (and the cell's light), no dirty mark.
    void SetTypeAt(int wx, int wy, int wz, BlockType type);
    // As Block::SetLight: clamps; unchanged does nothing; else writes and marks the cell's chunk dirty.
    void SetLightAt(int wx, int wy, int wz, int light);

    // The shared out-of-world blocks (no chunk).
    Block& WorldBoundBlock() { return worldBoundBlock_; }
    Block& UnknownBlock() { return unknownBlock_; }

    // Writes the block's type and light at its coordinates; ignored outside the extents.
    void UpdateBlockInWorldBytes(const Block& block);

    // The chunk at a grid index, or null outside the grid.
    Chunk* GetChunk(int x, int y, int z);
    Chunk* GetChunk(Vector3i chunkIndex) { return GetChunk(chunkIndex.x, chunkIndex.y, chunkIndex.z); }
    // The chunk holding a block position, or null outside the extents.
    Chunk* ChunkOfBlock(int wx, int wy, int wz) {
        return Contains(wx, wy, wz) ? GetChunk(wx >> Chunk::BaseTwoSize, wy >> Chunk::BaseTwoSize, wz >> Chunk::BaseTwoSize) : nullptr;
    }

    // Renders chunk (x, y, z) into the object, then binds the two. Ignored outside the grid.
    void CreateChunkMesh(int x, int y, int z, ChunkObject& chunkObject);
    // After an edit of `block`: the sky-light and flood passes at its position, then marks its chunk
    // and the neighbour chunks that show its faces dirty, then fires `complete`. Null does nothing (not
    // even `complete`); a block without chunk (out of the world) only fires `complete`.
    void RefreshChunkMesh(Block* block, const std::function<void()>& complete = {});
    // (x >> 3, y >> 3, z >> 3) inside the extents, else (0, 0, 0).
    Vector3i GetChunkIndex(Vector3i worldPos) const;
    static Vector3i WorldToChunkPosition(Vector3i worldPos) { return {worldPos.x & 7, worldPos.y & 7, worldPos.z & 7}; }
    // Marks one chunk dirty; nothing outside the grid.
    void RefreshChunkMeshByIndex(Vector3i chunkIndex);

    // Writes the file to directoryPath + tempFileName, flushes it to the device and renames it over
    // directoryPath + finalFileName in one step, creating the folder. On failure logs an error, removes
    // the temporary file, keeps the previous file and returns false.
    bool Save(const std::string& directoryPath, const std::string& tempFileName, const std::string& finalFileName);
    // Save into directoryPath (empty: the persistent data folder + "/Games/VovivOruz/") as id + ".dat"
    // (".bytes" when !useDataExtension) through "temp_" + id + ".dat"; logs the timings.
    bool SaveSync(const std::string& directoryPath, bool useDataExtension);
    // Deletes the saved world file when it exists.
    void Delete();

    // Reads the saved world on a new worker thread (holding the world's load lock) and fires
    // complete(true) or complete(false) there; it always fires, whatever fails. Returns at once. The
    // caller must not touch the world until complete has run (publish it through WorldLoadFlags).
    void LoadAsync(std::function<void(bool)> complete);
    // Reads directoryPath + fileName; when that file is missing but the save's temporary file
    // ("temp_" + fileName) exists, recovers from it and moves it into place. Any failure throws
    // WorldLoadException and leaves the world as it was.
    void Load(const std::string& directoryPath, const std::string& fileName);
    // Header and bytes; extents other than the world's, or fewer bytes than they announce, throw
    // WorldLoadException and leave the world as it was. Bytes after the block store are ignored.
    void LoadFromStream(std::istream& stream);
    // The same from bytes in memory.
    void LoadFromBytes(std::span<const uint8_t> bytes);
    // Loads the embedded world asset in its first step: complete(true), or complete(false) without
    // an asset or on any failure.
    platform::Routine LoadFromAssetBundle(std::function<void(bool)> complete);

private:
    friend class Chunk;

    static inline int visibleX_ = 24;
    static inline int visibleY_ = 4;
    static inline int visibleZ_ = 24;

    // Writes a cell's pair (inside the extents) without touching its record.
    void WriteBytes(int wx, int wy, int wz, BlockType type, uint8_t light) {
        const size_t index = ByteIndex(wx, wy, wz);
        _worldInBytes[index] = static_cast<uint8_t>(type);
        _worldInBytes[index + 1] = light;
    }
    // Copies a checked block store in and brings the cached records up to date.
    void ApplyLoadedBytes(const uint8_t* blockBytes);
    // Throws WorldLoadException unless the 12 header bytes hold this world's extents.
    void CheckHeader(const uint8_t* header) const;
    size_t BlockStoreSize() const { return _worldInBytes.size(); }
    // The persistent data folder + "/Games/VovivOruz/"; empty without a running engine.
    static std::string DefaultDirectory();

    std::string _id;
    std::shared_ptr<const platform::TextAsset> _worldAsset;
    logger::TbLogger& logger_;
    Vector3i chunkCounts_;
    int sizeX_;
    int sizeY_;
    int sizeZ_;
    std::vector<uint8_t> _worldInBytes;
    std::vector<Chunk> _chunks;  // x fastest, then y, then z; never reallocated (records point in)
    Block worldBoundBlock_;
    Block unknownBlock_;
    platform::Ref<platform::GameObject> worldTransform_;
    std::mutex _loadThreadLock;
    std::vector<std::thread> loadThreads_;
    std::shared_ptr<const void> lifetime_ = std::make_shared<const char>(0);
};

}  // namespace games::voxel
