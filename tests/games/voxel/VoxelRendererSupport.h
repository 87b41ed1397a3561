#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "VoxelTestSupport.h"
#include "games/voxel/meshing/ChunkObject.h"
#include "games/voxel/meshing/ChunkRenderer.h"

namespace games::voxel::testing {

// Faces in the mesher's build order.
enum Face { Top, Front, Left, Back, Right, Bottom };

// The corners v1..v4 of each face, added to the block's position.
inline const std::array<std::array<glm::vec3, 4>, 6> FaceCorners{{
    {{{0, 1, 0}, {0, 1, 1}, {1, 1, 1}, {1, 1, 0}}},
    {{{1, 0, 1}, {1, 1, 1}, {0, 1, 1}, {0, 0, 1}}},
    {{{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}}},
    {{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}},
    {{{0, 0, 1}, {0, 1, 1}, {0, 1, 0}, {0, 0, 0}}},
    {{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}},
}};

// The block catalogue of the renderer suites: materials, Lava, Light and the numbered and painted
// blocks solid; Water, Air, Height and the Unknown entry (so WorldBound and unnamed bytes) open.
// Grass has a distinct tile per face.
inline std::shared_ptr<BlockBaseList> MakeRendererBlockList() {
    auto list = std::make_shared<BlockBaseList>("RendererBlocks");
    std::vector<BlockType> solid{BlockType::Dirt, BlockType::Stone, BlockType::Lava,     BlockType::Sand,
                                 BlockType::Wood, BlockType::Light, BlockType::HardStone};
    for (int value = Block::NumberedBlocksStart; value < Block::ColorBlocksEnd; ++value) {
        solid.push_back(static_cast<BlockType>(value));
    }
    for (BlockType type : solid) list->_list.push_back({type, MakeDefinition("solid", true)});
    auto grass = MakeDefinition("grass", true);
    grass->_textureTopUV = {0.125f, 0.875f};
    grass->_textureBottomUV = {0.25f, 0.5f};
    grass->_textureSideUV = {0.375f, 0.25f};
    grass->_textureUV = {0.5f, 0.0f};
    list->_list.push_back({BlockType::Grass, grass});
    for (BlockType type : {BlockType::Water, BlockType::Air, BlockType::Height, BlockType::Unknown}) {
        list->_list.push_back({type, MakeDefinition("open", false)});
    }
    return list;
}

// An engine with the renderer catalogue, the mesher's switches at their defaults, and its shared
// lists freed after each test.
class RendererTest : public VoxelTest {
protected:
    RendererTest() {
        blockList = MakeRendererBlockList();
        catalogue->CreateBlockBaseList(*blockList);
        auto data = std::make_shared<WorldData>();
        data->_blockBaseListAsset = blockList;
        BaseWorldController::SetWorldData(data);  // what the catalogue's start reads again
        ResetSwitches();
    }
    ~RendererTest() override {
        ResetSwitches();
        ChunkRenderer::Free();
    }

    static void ResetSwitches() {
        ChunkRenderer::SetSmoothLight(true);
        ChunkRenderer::SetVoxelBorder(true);
        ChunkRenderer::SetIsVoxelColoring(false);
        ChunkRenderer::SetIsVoxelColoringEditor(false);
        ChunkRenderer::SetColoringConfiguration(nullptr);
    }

    // A world whose every cell is Air of the given light.
    std::unique_ptr<World> AirWorld(Vector3i chunks = {1, 1, 1}, int light = Block::MinLight) {
        auto world = MakeWorld(chunks);
        Fill(*world, {0, 0, 0}, {world->WorldVisibleSizeX(), world->WorldVisibleSizeY(), world->WorldVisibleSizeZ()}, BlockType::Air,
             light);
        return world;
    }

    // Cells from `from` (inclusive) to `to` (exclusive) become `type` with `light`.
    static void Fill(World& world, Vector3i from, Vector3i to, BlockType type, int light) {
        for (int z = from.z; z < to.z; ++z) {
            for (int y = from.y; y < to.y; ++y) {
                for (int x = from.x; x < to.x; ++x) {
                    world.SetTypeAt(x, y, z, type);
                    world.SetLightAt(x, y, z, light);
                }
            }
        }
    }

    // A new chunk object meshed from chunk `index` (it stays bound to the chunk).
    ChunkObject& Meshed(World& world, Vector3i index = {0, 0, 0}) {
        auto& object = platform::GameObject::Create("Chunk").AddComponent<ChunkObject>();
        world.CreateChunkMesh(index.x, index.y, index.z, object);
        return object;
    }

    // The first vertex of the quad of `face` of the block at local position `block`, or -1.
    static int FindQuad(const platform::Mesh& mesh, glm::vec3 block, Face face) {
        const auto& vertices = mesh.Vertices();
        for (size_t s = 0; s + 3 < vertices.size(); s += 4) {
            bool match = true;
            for (int corner = 0; corner < 4; ++corner) match = match && vertices[s + corner] == block + FaceCorners[face][corner];
            if (match) return static_cast<int>(s);
        }
        return -1;
    }

    static std::array<int, 4> QuadLights(const platform::Mesh& mesh, int s) {
        std::array<int, 4> lights{};
        for (int corner = 0; corner < 4; ++corner) lights[corner] = mesh.Colors32()[s + corner].r;
        return lights;
    }
};

}  // namespace games::voxel::testing
