/*
 * Serves block records by local coordinates and keeps them in step with the world's byte store. A
 * first read builds the record from the bytes and later reads return that same record; one bit per
 * cell tells which records have been made. Writes go to the bytes and, where needed, to the record
 * too. Mesh requests are passed on to the chunk's object when it has one.
 */
#include "games/voxel/world/Chunk.h"

#include <algorithm>

#include "games/voxel/meshing/ChunkObject.h"
#include "games/voxel/meshing/ChunkRenderer.h"
#include "games/voxel/world/World.h"

namespace games::voxel {
namespace {

// The cast turns a negative coordinate into a huge one (-1 becomes 4294967295), so one comparison
// checks both ends.
bool IsLocal(int lx, int ly, int lz) {
    return static_cast<unsigned>(lx) < Chunk::Size && static_cast<unsigned>(ly) < Chunk::Size && static_cast<unsigned>(lz) < Chunk::Size;
}

}  // namespace

Chunk::Chunk(World& world, int x, int y, int z)
    : world_(&world), wx_(static_cast<int16_t>(x * Size)), wy_(static_cast<int16_t>(y * Size)), wz_(static_cast<int16_t>(z * Size)) {}

Block& Chunk::Materialize(int cell, int lx, int ly, int lz) {
    if (!blocks_) blocks_ = std::make_unique<Block[]>(BlockCount);
    const int wx = wx_ + lx;
    const int wy = wy_ + ly;
    const int wz = wz_ + lz;
    Block& block = blocks_[cell];
    block = Block(world_->TypeAt(wx, wy, wz), wx, wy, wz);
    block._light = world_->LightAt(wx, wy, wz);
    block._chunk = this;
    cached_.set(cell);
    return block;
}

Block& Chunk::operator()(int lx, int ly, int lz) {
    if (!IsLocal(lx, ly, lz)) return (*world_)(lx + wx_, ly + wy_, lz + wz_);
    const int cell = CellIndex(lx, ly, lz);
    if (cached_.test(cell)) return blocks_[cell];
    return Materialize(cell, lx, ly, lz);
}

void Chunk::Set(int lx, int ly, int lz, const Block& block) {
    if (!IsLocal(lx, ly, lz)) return;
    const int cell = CellIndex(lx, ly, lz);
    const int wx = wx_ + lx;
    const int wy = wy_ + ly;
    const int wz = wz_ + lz;
    // A cell without a record gets one only when the block is visited or has its model spawned:
    // the bytes take just type and light, so those flags would be lost.
    if (cached_.test(cell) || block.visited || block.modelSpawned) {
        if (!blocks_) blocks_ = std::make_unique<Block[]>(BlockCount);
        Block& record = blocks_[cell];
        record = block;
        record._wx = static_cast<int16_t>(wx);
        record._wy = static_cast<int16_t>(wy);
        record._wz = static_cast<int16_t>(wz);
        record._chunk = this;
        cached_.set(cell);
    }
    world_->WriteBytes(wx, wy, wz, block.Type(), block.Light());
}

Block* Chunk::CachedBlock(int lx, int ly, int lz) const {
    if (!IsLocal(lx, ly, lz)) return nullptr;
    const int cell = CellIndex(lx, ly, lz);
    // Both places that set the bit allocate the array first, so a set bit means the array exists.
    return cached_.test(cell) ? &blocks_[cell] : nullptr;
}

void Chunk::SetChunkObject(games::voxel::ChunkObject* chunkObject) {
    chunkObject_ = chunkObject;
    if (chunkObject != nullptr) chunkObject->SetChunk(this);
}

void Chunk::SetDirty() {
    if (games::voxel::ChunkObject* object = chunkObject_.Get()) object->SetDirty();
}

void Chunk::RefreshChunkMesh() {
    if (games::voxel::ChunkObject* object = chunkObject_.Get()) ChunkRenderer::Render(*this, *object);
}

void Chunk::SyncCachedBlocks() {
    if (!blocks_) return;
    for (int cell = 0; cell < BlockCount; ++cell) {
        if (!cached_.test(cell)) continue;
        Block& block = blocks_[cell];
        // Only type and light are replaced, so flags such as visited survive.
        block._type = world_->TypeAt(block.Wx(), block.Wy(), block.Wz());
        block._light = world_->LightAt(block.Wx(), block.Wy(), block.Wz());
    }
}

}  // namespace games::voxel
