#pragma once

#include <memory>
#include <string>

#include "games/voxel/world/Vector3i.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace logger {
class TbLogger;
}

namespace games::voxel {

class TerrainGenerator;
class World;

// An authoring tool: when its scene starts, generates a new world of _worldSize chunks with
// _terrainGenerator and saves it as the world file of _worldId (the default folder, "dat"). It neither
// meshes the world nor draws props.
class TerrainGeneratorController : public platform::Component {
public:
    // Serialized.
    std::string _worldId;
    Vector3i _worldSize{24, 4, 24};
    platform::Ref<TerrainGenerator> _terrainGenerator;

    TerrainGeneratorController();
    ~TerrainGeneratorController() override;

    void Construct(logger::TbLogger& logger);
    void Start() override;

    // The world being generated or saved last, or null.
    World* GeneratedWorld() const { return world_.get(); }

private:
    platform::Routine Generate();

    logger::TbLogger* logger_ = nullptr;
    std::unique_ptr<World> world_;
};

}  // namespace games::voxel
