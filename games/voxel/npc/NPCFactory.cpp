/*
 * Turns a world's NPC templates into child objects within one step of a routine and hands each
 * body its start position and its world. An exception from one template is caught inside the loop,
 * so the remaining ones are still made.
 */
#include "games/voxel/npc/NPCFactory.h"

#include <exception>
#include <string>

#include "games/voxel/npc/NPCControler.h"
#include "games/voxel/npc/NPCSteering.h"
#include "games/voxel/world/NPCsData.h"
#include "logger/TbLogger.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"

namespace games::voxel {

void NPCFactory::Construct(logger::TbLogger& logger, platform::Container& container) {
    this->logger = &logger;
    container_ = &container;
}

platform::Routine NPCFactory::Create(World& world, std::shared_ptr<const NPCsData> npcsData, float startProgress, float maxProgress,
                                     std::function<void(float)> onProgress) {
    if (logger) logger->LogInfo("[Voxel] Creating NPCs : " + (npcsData ? npcsData->Name() : std::string()));
    if (onProgress) onProgress(startProgress);
    if (npcsData) Make(world, *npcsData);
    // maxProgress is the share added to the start, not the end value: 0.8 and 0.1 report 0.8 first
    // and 0.9 at the end.
    if (onProgress) onProgress(startProgress + maxProgress);
    co_await platform::NextFrame{};
}

void NPCFactory::Make(World& world, const NPCsData& npcsData) {
    for (const NPCTemplate& npc : npcsData.NPCs()) {
        try {
            platform::GameObject& made = container_->InstantiatePrefab(npc.prefab, &GetTransform());
            made.GetTransform().SetPositionAndRotation(npc.position, NPCSteering::Yaw(npc.yaw));
            NPCControler* body = made.GetComponent<NPCControler>();
            if (!body) {
                if (logger) logger->LogError("[Voxel] The NPC prefab '" + npc.prefab + "' has no NPCControler");
                // Without a body nothing would run the object, so it is not left in the scene.
                Destroy(&made);
                continue;
            }
            // The body moves itself to _initialPosition in Start; left at its default, that would
            // undo the position set above.
            body->_initialPosition = npc.position;
            body->Init(world);
        } catch (const std::exception& error) {
            if (logger) logger->LogError("[Voxel] The NPC '" + npc.prefab + "' cannot be made: " + error.what());
        }
    }
}

}  // namespace games::voxel
