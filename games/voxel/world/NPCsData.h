#pragma once

#include <string>
#include <vector>

#include "platform/assets/Asset.h"

namespace games::voxel {

// The NPCs of a world (a data asset): one NPC is made of each template (a prefab name).
class NPCsData : public platform::Asset {
public:
    explicit NPCsData(std::string name = {}) : Asset(std::move(name)) {}

    std::vector<std::string> _npcs;

    const std::vector<std::string>& NPCs() const { return _npcs; }
};

}  // namespace games::voxel
