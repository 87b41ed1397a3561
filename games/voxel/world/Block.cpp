/*
 * Implements the cached record of one voxel: setters change the record and then hand the whole
 * block to the world's byte store, so type and light travel together. Questions about behaviour go
 * to the shared definition of the current type, as do destroying, creating and model placement.
 * Without a chunk there is no world to reach, and changes stay in the record.
 */
#include "games/voxel/world/Block.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>

#include "games/voxel/world/BlockBase.h"
#include "games/voxel/world/BlockTypes.h"
#include "games/voxel/world/Chunk.h"
#include "games/voxel/world/World.h"

namespace games::voxel {
namespace {

// Checks before narrowing: 32767 passes, while 32768 throws instead of wrapping to -32768.
int16_t Coordinate(int value, char axis) {
    if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max()) {
        throw std::invalid_argument(fmt::format("Block: the {} coordinate {} does not fit 16 bits", axis, value));
    }
    return static_cast<int16_t>(value);
}

}  // namespace

Block::Block(BlockType type, int wx, int wy, int wz)
    : _wx(Coordinate(wx, 'x')),
      _wy(Coordinate(wy, 'y')),
      _wz(Coordinate(wz, 'z')),
      _type(type),
      _light(type == BlockType::Height || type == BlockType::WorldBound ? MaxLight : MinLight) {}

// Sends the fields as they stand, so a setter must assign before it calls this.
void Block::WriteThrough() const {
    if (_chunk != nullptr) _chunk->WorldRef().UpdateBlockInWorldBytes(*this);
}

void Block::SetType(BlockType type) {
    _type = type;
    WriteThrough();
}

void Block::SetLight(int light) {
    const auto clamped = static_cast<uint8_t>(std::clamp<int>(light, MinLight, MaxLight));
    // The comparison uses the clamped value: asking for 0 on a block at 51 changes nothing and
    // leaves the chunk unmarked.
    if (clamped == _light) return;
    _light = clamped;
    if (_chunk == nullptr) return;
    _chunk->SetDirty();
    WriteThrough();
}

const BlockBase& Block::Definition() const { return BlockTypes::Lookup(_type); }

bool Block::IsSolid() const { return Definition().IsSolid(); }
bool Block::Indestructible() const { return Definition().Indestructible(); }
glm::vec2 Block::TextureBottomUV() const { return Definition().TextureBottomUV(); }
glm::vec2 Block::TextureTopUV() const { return Definition().TextureTopUV(); }
glm::vec2 Block::TextureSideUV() const { return Definition().TextureSideUV(); }
glm::vec2 Block::TextureUV() const { return Definition().TextureUV(); }

bool Block::Destroy(uint8_t light) {
    platform::Transform* worldTransform = _chunk != nullptr ? _chunk->WorldRef().WorldTransform() : nullptr;
    // The definition is picked before the call, so the old kind's rule runs to its end even though
    // it changes the type on the way.
    return Definition().Destroy(*this, worldTransform, light);
}

bool Block::Create(BlockType type) {
    platform::Transform* worldTransform = _chunk != nullptr ? _chunk->WorldRef().WorldTransform() : nullptr;
    return Definition().Create(*this, type, worldTransform);
}

void Block::Spawn3DModelIfNeeded() {
    if (modelSpawned) return;
    // A failed placement leaves the flag false, so a later call tries again.
    modelSpawned = Definition().Spawn3DModelIfNeeded(*this);
}

}  // namespace games::voxel
