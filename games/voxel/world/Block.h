#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "games/voxel/world/BlockType.h"
#include "games/voxel/world/Vector3i.h"

namespace games::voxel {

class BlockBase;
class Chunk;

// One voxel. The world's byte store is the truth for type and light; a Block is the cached record of
// one cell, made on first look-up and kept in its chunk's flat record array (never a heap object of
// its own), so a reference to it stays valid as long as the world. Its setters write the (type, light)
// pair through to the byte store. A Block without a chunk (the world's shared out-of-world blocks, or
// one made by hand before it is stored with World::Set) writes nowhere. Main loop only.
class Block {
public:
    static constexpr uint8_t MinLight = 51;
    static constexpr uint8_t MaxLight = 255;
    static constexpr int NumberedBlocksStart = 128;
    static constexpr int NumberedBlocksEnd = 143;  // the last numbered type
    static constexpr int ColorBlocksStart = 144;
    static constexpr int ColorBlocksEnd = 160;  // one past the last painted type

    // An Unknown block at the origin with light 51, without chunk.
    Block() = default;
    // Light 255 for Height and WorldBound, else 51; no chunk. Coordinates are 16-bit: others throw
    // std::invalid_argument.
    Block(BlockType type, int wx, int wy, int wz);

    // Recursion guard of the light flood.
    bool visited = false;
    // The kind's 3D model was placed for this block.
    bool modelSpawned = false;

    BlockType Type() const { return _type; }
    // Stores the type and writes the pair through; does not mark the chunk dirty.
    void SetType(BlockType type);

    uint8_t Light() const { return _light; }
    // Clamped to 51..255. An unchanged value does nothing; otherwise stores it, marks the chunk dirty
    // and writes the pair through.
    void SetLight(int light);

    // The owning chunk, or null.
    games::voxel::Chunk* Chunk() const { return _chunk; }
    void SetChunk(games::voxel::Chunk* chunk) { _chunk = chunk; }

    int Wx() const { return _wx; }
    int Wy() const { return _wy; }
    int Wz() const { return _wz; }
    Vector3i WorldPosition() const { return {_wx, _wy, _wz}; }

    // The answers of the kind's definition (BlockTypes::Lookup of the current type).
    bool IsSolid() const;
    bool Indestructible() const;
    glm::vec2 TextureBottomUV() const;
    glm::vec2 TextureTopUV() const;
    glm::vec2 TextureSideUV() const;
    glm::vec2 TextureUV() const;

    // BlockBase::Destroy of the current kind with the world's WorldTransform (none without chunk).
    bool Destroy(uint8_t light);
    // BlockBase::Create of the current kind (normally Air's), turning the block into `type`.
    bool Create(BlockType type);
    // Unless modelSpawned is set, sets it to the kind's BlockBase::Spawn3DModelIfNeeded(*this).
    void Spawn3DModelIfNeeded();

private:
    friend class Chunk;

    const BlockBase& Definition() const;
    void WriteThrough() const;

    games::voxel::Chunk* _chunk = nullptr;
    int16_t _wx = 0;
    int16_t _wy = 0;
    int16_t _wz = 0;
    BlockType _type = BlockType::Unknown;
    uint8_t _light = MinLight;
};

}  // namespace games::voxel
