#pragma once

#include <memory>

#include "games/voxel/world/NPCsData.h"
#include "platform/util/Json.h"

namespace games::voxel {

// A world's NPC list from its JSON object:
//   {"name": "FreeBuildNPCs", "npcs": [{"prefab": "Voxel/NPCs/Sheep", "position": [x, y, z], "yaw": 90}, ...]}
// "yaw" (degrees) may be left out. Throws platform::JsonError, naming the entry, for a missing or
// empty name or prefab, or a position or yaw that is not numbers within float range.
class NPCListReader {
public:
    NPCListReader() = delete;

    static std::shared_ptr<NPCsData> Read(const platform::Json& json);
};

}  // namespace games::voxel
