#pragma once

#include <functional>
#include <memory>

#include "logger/TbLogger.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/di/Container.h"

namespace games::voxel {

class NPCsData;
class World;

// Makes a world's NPCs, as its children, once the world's chunks are built.
class NPCFactory : public platform::Component {
public:
    // The container makes the NPC prefabs, so their components are injected.
    void Construct(logger::TbLogger& logger, platform::Container& container);

    // Logs "[Voxel] Creating NPCs : " + the list's name, reports startProgress, makes one NPC of each
    // template at its start pose and gives it the world, reports startProgress + maxProgress, waits one
    // frame and ends. A template whose prefab cannot be made is logged and left out. The world must
    // outlive the routine's first step.
    platform::Routine Create(World& world, std::shared_ptr<const NPCsData> npcsData, float startProgress, float maxProgress,
                             std::function<void(float)> onProgress);

private:
    void Make(World& world, const NPCsData& npcsData);

    logger::TbLogger* logger = nullptr;
    platform::Container* container_ = nullptr;
};

}  // namespace games::voxel
