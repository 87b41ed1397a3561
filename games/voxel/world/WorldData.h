#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "games/voxel/world/BlockBaseList.h"
#include "games/voxel/world/BlockSelectionData.h"
#include "games/voxel/world/NPCsData.h"
#include "platform/assets/Asset.h"
#include "platform/assets/TextAsset.h"
#include "platform/math/Color.h"
#include "platform/rendering/Material.h"

namespace games::voxel {

// One selectable world (a data asset): id, spawn pose, fog colour, the embedded world file, the
// materials of the chunks' solid blocks, of their water, of the block particles and of the sky dome, the character's
// tool template (a prefab name), the block palette, the block list and the NPCs.
class WorldData : public platform::Asset {
public:
    explicit WorldData(std::string name = {}) : Asset(std::move(name)) {}

    std::string _worldId;
    glm::vec3 _spawnPosition{0.0f};
    glm::vec3 _spawnOrientation{0.0f};
    platform::Color _fogColor{0.0f, 0.682f, 1.0f, 1.0f};
    std::shared_ptr<const platform::TextAsset> _serializedWorldAsset;
    std::shared_ptr<platform::Material> _opaqueMaterialAsset;
    std::shared_ptr<platform::Material> _transparentMaterialAsset;
    std::shared_ptr<platform::Material> _particlesMaterialAsset;
    std::shared_ptr<platform::Material> _skydomeMaterialAsset;
    std::string _characterToolAsset;
    std::shared_ptr<const BlockSelectionData> _blockSelectionAsset;
    std::shared_ptr<const BlockBaseList> _blockBaseListAsset;
    std::shared_ptr<const NPCsData> _npcAsset;

    const std::string& WorldId() const { return _worldId; }
    glm::vec3 SpawnPosition() const { return _spawnPosition; }
    glm::vec3 SpawnOrientation() const { return _spawnOrientation; }
    platform::Color FogColor() const { return _fogColor; }
    const std::shared_ptr<const platform::TextAsset>& SerializedWorld() const { return _serializedWorldAsset; }
    const std::shared_ptr<platform::Material>& OpaqueMaterial() const { return _opaqueMaterialAsset; }
    const std::shared_ptr<platform::Material>& TransparentMaterial() const { return _transparentMaterialAsset; }
    const std::shared_ptr<platform::Material>& ParticleMaterial() const { return _particlesMaterialAsset; }
    const std::shared_ptr<platform::Material>& SkydomeMaterial() const { return _skydomeMaterialAsset; }
    const std::string& CharacterTool() const { return _characterToolAsset; }
    const std::shared_ptr<const BlockSelectionData>& BlockSelection() const { return _blockSelectionAsset; }
    const std::shared_ptr<const BlockBaseList>& BlockBaseListAsset() const { return _blockBaseListAsset; }
    const std::shared_ptr<const NPCsData>& NPCs() const { return _npcAsset; }
    bool HasNPCs() const { return _npcAsset != nullptr; }
    // Worlds may be dropped with their content.
    bool IsBreakable() const { return true; }
};

}  // namespace games::voxel
