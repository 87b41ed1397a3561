/*
 * Lays a fixed grid of chunks over one byte store and routes world block coordinates to them. The
 * low three bits of a coordinate pick the cell within its chunk. Outside the grid, reads give a
 * shared bound block and writes are dropped. Type and light changes go through a cell's cached
 * record when there is one, and otherwise straight to the bytes. After an edit, height map and
 * light are updated before the touched chunks are marked dirty.
 */
#include "games/voxel/world/World.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "games/voxel/meshing/ChunkObject.h"
#include "games/voxel/meshing/ChunkRenderer.h"
#include "games/voxel/world/FloatGrid.h"
#include "platform/assets/TextAsset.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace games::voxel {
namespace {

// Returns the count unchanged so that the check can sit in the constructor's initialiser list;
// zero and negative counts are refused as well as those above the limit.
int CheckedChunkCount(int count, char axis) {
    if (count < 1 || count > World::MaxChunksPerAxis) {
        throw std::invalid_argument(
            fmt::format("World: the chunk count along {} must be 1..{}, not {}", axis, World::MaxChunksPerAxis, count));
    }
    return count;
}

}  // namespace

// The visible size is given in chunks: 2 x 1 x 2 chunks make 16 x 8 x 16 blocks, which is 2048
// blocks in the byte store.
World::World(std::string id, std::shared_ptr<const platform::TextAsset> worldAsset, Vector3i visible, logger::TbLogger& logger)
    : _id(id.empty() ? "default" : std::move(id)),
      _worldAsset(std::move(worldAsset)),
      logger_(logger),
      chunkCounts_(CheckedChunkCount(visible.x, 'x'), CheckedChunkCount(visible.y, 'y'), CheckedChunkCount(visible.z, 'z')),
      sizeX_(chunkCounts_.x * Chunk::Size),
      sizeY_(chunkCounts_.y * Chunk::Size),
      sizeZ_(chunkCounts_.z * Chunk::Size),
      _worldInBytes(static_cast<size_t>(sizeX_) * sizeY_ * sizeZ_ * SizeOfBlockInBytes, 0),
      worldBoundBlock_(BlockType::WorldBound, 0, 0, 0),
      unknownBlock_(BlockType::Unknown, 0, 0, 0) {
    visibleX_ = chunkCounts_.x;
    visibleY_ = chunkCounts_.y;
    visibleZ_ = chunkCounts_.z;

    _chunks.reserve(static_cast<size_t>(chunkCounts_.x) * chunkCounts_.y * chunkCounts_.z);
    // The nesting, with x fastest, then y, then z, must match the index formula in GetChunk.
    for (int k = 0; k < chunkCounts_.z; ++k) {
        for (int j = 0; j < chunkCounts_.y; ++j) {
            for (int i = 0; i < chunkCounts_.x; ++i) _chunks.emplace_back(*this, i, j, k);
        }
    }

    // Without a world asset the renderer starts from a zero height for every block column; with
    // one, the constructor leaves the renderer's heights alone.
    if (!_worldAsset) ChunkRenderer::SetWorldHeight(FloatGrid(sizeX_, sizeZ_));
}

World::~World() {
    // Destroying a std::thread that is still joinable ends the program, and joining here lets the
    // loaders finish while the world's members still exist.
    for (std::thread& thread : loadThreads_) {
        if (thread.joinable()) thread.join();
    }
}

platform::Transform* World::WorldTransform() const {
    platform::GameObject* node = worldTransform_.Get();
    return node != nullptr ? &node->GetTransform() : nullptr;
}

void World::SetWorldTransform(platform::Transform* transform) {
    worldTransform_ = transform != nullptr ? &transform->GetGameObject() : nullptr;
}

Chunk* World::GetChunk(int x, int y, int z) {
    if (x < 0 || y < 0 || z < 0 || x >= chunkCounts_.x || y >= chunkCounts_.y || z >= chunkCounts_.z) return nullptr;
    // In a grid of 4 x 3 x 2 chunks, chunk (1, 2, 1) is at 1 + 4 * (2 + 3 * 1) = 21.
    return &_chunks[static_cast<size_t>(x) +
                    static_cast<size_t>(chunkCounts_.x) * (static_cast<size_t>(y) + static_cast<size_t>(chunkCounts_.y) * z)];
}

Block& World::operator()(int wx, int wy, int wz) {
    Chunk* chunk = ChunkOfBlock(wx, wy, wz);
    // The same block object is returned for every outside position, so a change made through this
    // reference would show at all of them.
    if (chunk == nullptr) return worldBoundBlock_;
    return (*chunk)(wx & Chunk::Mask, wy & Chunk::Mask, wz & Chunk::Mask);
}

void World::Set(int wx, int wy, int wz, const Block& block) {
    if (Chunk* chunk = ChunkOfBlock(wx, wy, wz)) chunk->Set(wx & Chunk::Mask, wy & Chunk::Mask, wz & Chunk::Mask, block);
}

void World::SetTypeAt(int wx, int wy, int wz, BlockType type) {
    Chunk* chunk = ChunkOfBlock(wx, wy, wz);
    if (chunk == nullptr) return;
    // A cached record must take the change, because later reads return the record without looking
    // at the bytes again.
    if (Block* record = chunk->CachedBlock(wx & Chunk::Mask, wy & Chunk::Mask, wz & Chunk::Mask)) {
        record->SetType(type);
        return;
    }
    WriteBytes(wx, wy, wz, type, LightAt(wx, wy, wz));
}

void World::SetLightAt(int wx, int wy, int wz, int light) {
    Chunk* chunk = ChunkOfBlock(wx, wy, wz);
    if (chunk == nullptr) return;
    if (Block* record = chunk->CachedBlock(wx & Chunk::Mask, wy & Chunk::Mask, wz & Chunk::Mask)) {
        record->SetLight(light);
        return;
    }
    const auto clamped = static_cast<uint8_t>(std::clamp<int>(light, Block::MinLight, Block::MaxLight));
    // Comparing after the clamp means that a value above the maximum, on a cell already at the
    // maximum, neither writes nor marks the chunk.
    if (clamped == LightAt(wx, wy, wz)) return;
    chunk->SetDirty();
    WriteBytes(wx, wy, wz, TypeAt(wx, wy, wz), clamped);
}

void World::UpdateBlockInWorldBytes(const Block& block) {
    if (Contains(block.Wx(), block.Wy(), block.Wz())) WriteBytes(block.Wx(), block.Wy(), block.Wz(), block.Type(), block.Light());
}

void World::CreateChunkMesh(int x, int y, int z, ChunkObject& chunkObject) {
    Chunk* chunk = GetChunk(x, y, z);
    if (chunk == nullptr) {
        logger_.LogError(fmt::format("[Voxel] No chunk at ({}, {}, {}) to mesh", x, y, z));
        return;
    }
    ChunkRenderer::Render(*chunk, chunkObject);
    // The object is attached after the render; on a chunk's first meshing, Chunk::SetDirty has no
    // effect until this point.
    chunk->SetChunkObject(&chunkObject);
}

// The callback also runs for a block without a chunk, but not for a null block. It runs once the
// chunks are marked, with no direct render call in between.
void World::RefreshChunkMesh(Block* block, const std::function<void()>& complete) {
    if (block == nullptr) return;
    if (block->Chunk() != nullptr) {
        const Vector3i position = block->WorldPosition();
        ChunkRenderer::UpdateHeightMap(*this, position);
        ChunkRenderer::LightningFloodArea(*this, position);

        // The block's own chunk, and the neighbours across the faces it lies on.
        const Vector3i chunkIndex = GetChunkIndex(position);
        const Vector3i local = WorldToChunkPosition(position);
        RefreshChunkMeshByIndex(chunkIndex);
        // Block (7, 8, 3) has chunk index (0, 1, 0) and local position (7, 0, 3), so its own
        // chunk, (0, 0, 0) below and (1, 1, 0) to the right are marked. Diagonal neighbours are
        // not, and an index off the grid is ignored.
        if (local.y == Chunk::Mask) RefreshChunkMeshByIndex(chunkIndex + Vector3i::up);
        if (local.y == 0) RefreshChunkMeshByIndex(chunkIndex + Vector3i::down);
        if (local.x == Chunk::Mask) {
            RefreshChunkMeshByIndex(chunkIndex + Vector3i::right);
        } else if (local.x == 0) {
            RefreshChunkMeshByIndex(chunkIndex + Vector3i::left);
        }
        if (local.z == 0) {
            RefreshChunkMeshByIndex(chunkIndex + Vector3i::back);
        } else if (local.z == Chunk::Mask) {
            RefreshChunkMeshByIndex(chunkIndex + Vector3i::forward);
        }
    }
    if (complete) complete();
}

Vector3i World::GetChunkIndex(Vector3i worldPos) const {
    // A position outside the world gives the same result as one in the first chunk, so a caller
    // that must tell them apart has to check Contains itself.
    if (!Contains(worldPos.x, worldPos.y, worldPos.z)) return Vector3i::zero;
    return {worldPos.x >> Chunk::BaseTwoSize, worldPos.y >> Chunk::BaseTwoSize, worldPos.z >> Chunk::BaseTwoSize};
}

void World::RefreshChunkMeshByIndex(Vector3i chunkIndex) {
    if (Chunk* chunk = GetChunk(chunkIndex)) chunk->SetDirty();
}

}  // namespace games::voxel
