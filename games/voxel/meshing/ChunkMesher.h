#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "games/voxel/meshing/BlockTraits.h"
#include "games/voxel/meshing/ChunkMeshSource.h"
#include "games/voxel/world/Block.h"
#include "games/voxel/world/BlockType.h"
#include "platform/math/Color32.h"

namespace games::voxel {

class Chunk;
class ChunkObject;
class VoxelColoringColorNumberData;
class World;

// The face builder behind ChunkRenderer::Render. It copies the chunk's cells and the ring of cells
// around it from the world's bytes into a padded 10 x 10 x 10 scratch grid (row by row, as the bytes
// lie), finds the visible faces with bit masks (one 10-bit row of x per (y, z)), and appends them to one
// set of buffers shared by every chunk, which grow once to the largest chunk possible and are never
// reallocated after.
// Main loop only; not reentrant.
class ChunkMesher {
public:
    // The switches of ChunkRenderer for one pass, and the rules that follow from them.
    struct Settings {
        bool smoothLight = true;
        bool voxelBorder = true;
        bool isVoxelColoring = false;
        bool isVoxelColoringEditor = false;
        const VoxelColoringColorNumberData* coloring = nullptr;

        bool UseSmoothLight(BlockType type) const { return smoothLight && type != BlockType::Lava && type != BlockType::Light; }
        // 128..160 while a coloring flag is on.
        bool IsColoringBlock(BlockType type) const {
            const int value = static_cast<int>(type);
            return (isVoxelColoring || isVoxelColoringEditor) && value >= Block::NumberedBlocksStart && value <= Block::ColorBlocksEnd;
        }
        // 144..160 while a coloring flag is on; 128..143 too while the editor flag is on.
        bool IsColoringColorBlock(BlockType type) const {
            const int value = static_cast<int>(type);
            return IsColoringBlock(type) && (value >= Block::ColorBlocksStart || isVoxelColoringEditor);
        }
    };

    // Builds the chunk's render mesh (sub-meshes solid, water, coloring) and collision mesh (solid,
    // coloring) into the object, replacing what they held; meshes built from the same cells, switches,
    // palette and definitions stay as they are. Models are placed either way.
    void Render(Chunk& chunk, ChunkObject& chunkObject, const Settings& settings);
    // Empties the shared buffers, keeping their memory.
    void Clean();
    // Empties the shared buffers and gives their memory back.
    void Free();

private:
    static constexpr int Padded = 10;
    static constexpr int CellCount = Padded * Padded * Padded;
    static constexpr size_t MaxFaces = 8 * 8 * 8 * 6;
    static constexpr size_t MaxVertices = MaxFaces * 4;
    static constexpr size_t MaxIndices = MaxFaces * 6;
    static_assert(ChunkMeshSource::CellBytes == 2 * CellCount);

    // What the faces of blocks of one type share in this pass.
    struct Look {
        std::array<std::array<glm::vec2, 4>, 4> tileUvs;  // per tile (top, bottom, side, other): v1..v4
        int subMesh;
        bool smooth;
        bool tinted;
        glm::vec3 tint;
    };

    void Gather(World& world, int wx, int wy, int wz);
    void FindFaces();
    void SpawnModels(Chunk& chunk);
    const Look& LookOf(BlockType type);
    void EmitBlock(int x, int row, unsigned faces);
    void EmitFace(int face, int cell, int x, int row, const Look& look, glm::vec3 position);
    glm::vec3 PaletteColor(BlockType type) const;
    void Publish(ChunkObject& chunkObject);
    unsigned Switches() const;
    // The object's meshes were built from what the scratch grid holds now.
    bool SourceUnchanged(ChunkObject& chunkObject) const;
    void KeepSource(ChunkObject& chunkObject) const;
    BlockType TypeAt(int cell) const { return static_cast<BlockType>(cells_[2 * cell]); }
    int LightAt(int cell) const { return std::max<int>(cells_[2 * cell + 1], Block::MinLight); }
    bool SolidAt(int x, int row) const { return ((solidRows_[row] >> x) & 1u) != 0; }

    // Solid, water and model bits of a type for this pass (NotRead until asked).
    static constexpr uint8_t SolidFlag = 1, WaterFlag = 2, ModelFlag = 4, NotRead = 0x80;
    uint8_t FlagsOf(uint8_t type) {
        const uint8_t flags = flags_[type];
        return flags != NotRead ? flags : ReadFlags(type);
    }
    uint8_t ReadFlags(uint8_t type);

    Settings settings_;
    BlockTraits traits_;
    std::array<uint8_t, 256> flags_{};
    // The definitions of the kinds met in this pass, in the order first met.
    std::vector<const BlockBase*> definitions_;

    // Scratch grid of (type, light) pairs, cell x + 10 * row with row y + 10 * z; the chunk's cells at
    // 1..8 on each axis, the ring around it read from the world (outside it: the bound, light 255).
    std::array<uint8_t, ChunkMeshSource::CellBytes> cells_{};
    // Per row, bit x: the cell is solid / water / of a kind with a model.
    std::array<uint16_t, Padded * Padded> solidRows_{};
    std::array<uint16_t, Padded * Padded> waterRows_{};
    std::array<uint16_t, Padded * Padded> modelRows_{};
    // Per row of the chunk, bit x: the block shows the face (top, front, left, back, right, bottom).
    std::array<std::array<uint16_t, Padded * Padded>, 6> faceRows_{};
    std::array<uint16_t, Padded * Padded> anyFaceRows_{};

    std::array<Look, 256> looks_{};
    std::array<bool, 256> lookRead_{};

    // The shared buffers: sized once to the largest chunk, filled up to the counts.
    std::vector<glm::vec3> vertices_;
    std::vector<platform::Color32> colors_;
    std::vector<glm::vec2> uvs_;
    std::vector<glm::vec2> uvs2_;
    std::array<std::vector<uint32_t>, 3> triangles_;
    size_t vertexCount_ = 0;
    std::array<size_t, 3> indexCounts_{};
};

}  // namespace games::voxel
