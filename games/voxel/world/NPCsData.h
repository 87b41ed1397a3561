#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/assets/Asset.h"

namespace games::voxel {

// One NPC of a world: the prefab it is made from and where it starts (its feet; the centre of its
// wander area), turned by `yaw` degrees about the vertical axis.
struct NPCTemplate {
    std::string prefab;
    glm::vec3 position{0.0f};
    float yaw = 0.0f;
};

// The NPCs of a world (a data asset): one NPC is made of each template, in order.
class NPCsData : public platform::Asset {
public:
    explicit NPCsData(std::string name = {}) : Asset(std::move(name)) {}

    std::vector<NPCTemplate> _npcs;

    const std::vector<NPCTemplate>& NPCs() const { return _npcs; }
};

}  // namespace games::voxel
