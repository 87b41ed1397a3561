#pragma once

#include <memory>
#include <vector>

#include "games/voxel/meshing/ChunkObject.h"
#include "games/voxel/world/BaseWorldController.h"
#include "games/voxel/world/BlockBase.h"
#include "games/voxel/world/BlockBaseList.h"
#include "games/voxel/world/BlockTypes.h"
#include "games/voxel/world/Chunk.h"
#include "games/voxel/world/World.h"
#include "games/voxel/world/WorldData.h"
#include "platform/core/GameObject.h"
#include "support/EngineTest.h"
#include "support/RecordingLogger.h"

namespace games::voxel::testing {

inline std::shared_ptr<BlockBase> MakeDefinition(const char* name, bool solid) {
    auto definition = std::make_shared<BlockBase>(name);
    definition->_isSolid = solid;
    return definition;
}

// Materials solid; Water, Air, Height, Light and the Unknown entry open. WorldBound has no entry of
// its own, so it reads as Unknown (open): water must still treat the outside as solid.
inline std::shared_ptr<BlockBaseList> MakeBlockList() {
    auto list = std::make_shared<BlockBaseList>("Blocks");
    for (BlockType type : {BlockType::Dirt, BlockType::Grass, BlockType::Stone, BlockType::Lava, BlockType::HardStone, BlockType::Sand,
                           BlockType::Wood, BlockType::One, BlockType::ColorOne}) {
        list->_list.push_back({type, MakeDefinition("solid", true)});
    }
    for (BlockType type : {BlockType::Water, BlockType::Air, BlockType::Height, BlockType::Light, BlockType::Unknown}) {
        list->_list.push_back({type, MakeDefinition("open", false)});
    }
    return list;
}

// An engine with a live block catalogue filled from MakeBlockList, and a recording TbLogger.
class VoxelTest : public platform::testing::EngineTest {
protected:
    VoxelTest() {
        platform::GameObject& object = platform::GameObject::Create("BlockTypes");
        catalogue = &object.AddComponent<BlockTypes>();
        catalogue->Construct(recording.logger);
        blockList = MakeBlockList();
        catalogue->CreateBlockBaseList(*blockList);
        auto data = std::make_shared<WorldData>();
        data->_blockBaseListAsset = blockList;
        BaseWorldController::SetWorldData(data);  // what the catalogue's start reads again
    }
    ~VoxelTest() override {
        BaseWorldController::SetWorldData(nullptr);
        ChunkObject::Clear();
    }

    std::unique_ptr<World> MakeWorld(Vector3i chunks = {24, 4, 24}, std::string id = "test") {
        return std::make_unique<World>(std::move(id), nullptr, chunks, recording.logger);
    }

    // A chunk object (not stepped, so its dirty flag stays up once raised) for every chunk of the world.
    void AttachChunkObjects(World& world) {
        const Vector3i counts = world.ChunkCounts();
        for (int z = 0; z < counts.z; ++z) {
            for (int y = 0; y < counts.y; ++y) {
                for (int x = 0; x < counts.x; ++x) {
                    auto& object = platform::GameObject::Create("Chunk").AddComponent<ChunkObject>();
                    world.GetChunk(x, y, z)->SetChunkObject(&object);
                }
            }
        }
    }

    // Grid indexes of the chunks whose objects are dirty, x fastest.
    static std::vector<Vector3i> DirtyChunks(World& world) {
        std::vector<Vector3i> dirty;
        const Vector3i counts = world.ChunkCounts();
        for (int z = 0; z < counts.z; ++z) {
            for (int y = 0; y < counts.y; ++y) {
                for (int x = 0; x < counts.x; ++x) {
                    ChunkObject* object = world.GetChunk(x, y, z)->ChunkObject();
                    if (object != nullptr && object->Dirty()) dirty.push_back({x, y, z});
                }
            }
        }
        return dirty;
    }

    platform::testing::RecordingLogger recording;
    std::shared_ptr<BlockBaseList> blockList;
    BlockTypes* catalogue = nullptr;
};

}  // namespace games::voxel::testing
