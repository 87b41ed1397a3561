#pragma once

#include <bitset>
#include <memory>

#include "games/voxel/world/Block.h"
#include "games/voxel/world/Vector3i.h"
#include "platform/core/Ref.h"

namespace games::voxel {

class ChunkObject;
class World;

// One 8 x 8 x 8 cube of the world. Holds the cached block records of its cells in one flat array,
// allocated on the first record this chunk needs; a cell's record is made from the world's bytes on
// first read and lives, at a fixed address, as long as the world. Main loop only.
class Chunk {
public:
    static constexpr int Size = 8;
    static constexpr int BaseTwoSize = 3;
    static constexpr int Mask = 7;
    static constexpr int BlockCount = Size * Size * Size;

    // x, y, z: the chunk's grid index; its corner is at block (8x, 8y, 8z).
    Chunk(World& world, int x, int y, int z);
    Chunk(Chunk&&) noexcept = default;
    Chunk& operator=(Chunk&&) noexcept = default;

    // The block at local coordinates. A coordinate outside 0..7 (negative ones included) is forwarded
    // to the world at (lx + wx, ly + wy, lz + wz), reaching the next chunk or the world's bound block.
    Block& operator()(int lx, int ly, int lz);
    // Stores a copy of `block` as the cell's record (at this cell's coordinates, owned by this chunk)
    // and writes its pair into the world's bytes. Ignored when a coordinate is outside 0..7.
    void Set(int lx, int ly, int lz, const Block& block);
    // The cell's record when it was made, else null; never makes one.
    Block* CachedBlock(int lx, int ly, int lz) const;

    World& WorldRef() const { return *world_; }
    int Wx() const { return wx_; }
    int Wy() const { return wy_; }
    int Wz() const { return wz_; }
    // The chunk's grid index.
    Vector3i Index() const { return {wx_ >> BaseTwoSize, wy_ >> BaseTwoSize, wz_ >> BaseTwoSize}; }

    // Null until the chunk is meshed (or once its object is destroyed).
    games::voxel::ChunkObject* ChunkObject() const { return chunkObject_.Get(); }
    // Also sets the object's chunk to this chunk.
    void SetChunkObject(games::voxel::ChunkObject* chunkObject);

    // Marks the chunk object dirty; a chunk without object ignores it.
    void SetDirty();
    // Rebuilds the chunk object's render and collision meshes now (ChunkRenderer::Render); nothing
    // without object.
    void RefreshChunkMesh();

    // Re-reads every cached record's type and light from the world's bytes (after a load).
    void SyncCachedBlocks();

private:
    static int CellIndex(int lx, int ly, int lz) { return lx + Size * (ly + Size * lz); }
    Block& Materialize(int cell, int lx, int ly, int lz);

    World* world_;
    int16_t wx_;
    int16_t wy_;
    int16_t wz_;
    std::unique_ptr<Block[]> blocks_;
    std::bitset<BlockCount> cached_;
    platform::Ref<games::voxel::ChunkObject> chunkObject_;
};

}  // namespace games::voxel
