#pragma once

#include <string>

#include <glm/glm.hpp>

#include "games/voxel/world/BlockType.h"
#include "platform/assets/Asset.h"
#include "platform/core/Routine.h"

namespace platform {
class Transform;
}

namespace games::voxel {

class Block;

// The definition of one block kind of a world (a data asset): atlas tiles, flags, particle and model
// templates, and the create and destroy rules with the water flow they start. Templates are prefab
// names; an empty name is none. The catalogue hands out const references, so definitions are shared
// and never change while a world is played. Main loop only.
class BlockBase : public platform::Asset {
public:
    // How far water spreads sideways from the block where a flow starts.
    static constexpr int MaxWaterSteps = 3;
    // Waits of the water flow, in seconds of scaled engine time.
    static constexpr float FallStepSeconds = 0.25f;
    static constexpr float SpreadStepSeconds = 0.5f;

    explicit BlockBase(std::string name = {}) : Asset(std::move(name)) {}

    // Lower-left corners of the kind's tiles in the 8 x 8 block atlas: bottom (-y), top (+y),
    // side (+z) and the other three sides (+x, -x, -z).
    glm::vec2 _textureBottomUV{0.0f};
    glm::vec2 _textureTopUV{0.0f};
    glm::vec2 _textureSideUV{0.0f};
    glm::vec2 _textureUV{0.0f};
    bool _isSolid = false;
    bool _indestructible = false;
    std::string _createParticle;
    std::string _destroyParticle;
    std::string _model;

    glm::vec2 TextureBottomUV() const { return _textureBottomUV; }
    glm::vec2 TextureTopUV() const { return _textureTopUV; }
    glm::vec2 TextureSideUV() const { return _textureSideUV; }
    glm::vec2 TextureUV() const { return _textureUV; }
    bool IsSolid() const { return _isSolid; }
    bool Indestructible() const { return _indestructible; }
    const std::string& Model() const { return _model; }

    // Puts a block of `type` into the cell of `block` (whose current kind this is). Refused (false) in
    // the top block layer, into a solid cell, or for a block without chunk. New water starts a flow.
    bool Create(Block& block, BlockType type, platform::Transform* worldTransform) const;
    // Empties a solid or water cell; a water neighbour (above, x - 1, x + 1, z - 1, z + 1) starts a flow.
    bool Destroy(Block& block, platform::Transform* worldTransform, uint8_t light) const;
    // Places the kind's model at the block's centre; true when an instance was placed.
    bool Spawn3DModelIfNeeded(const Block& block) const;
    // A particle effect of the scene's pool, placed at the block's centre (raised by yOffset) in the
    // world node's space with its scale, and restarted. With a light other than 0 it draws with the
    // world's particle material, tinted grey by max(light / 300, 0.5); the material is shared, so the
    // live effects take the newest tint.
    static void SpawnBlockParticle(const Block& block, uint8_t light, const std::string& particleSystem,
                                   platform::Transform* worldTransform, float yOffset);

    // The water flow of one water block with a budget of sideways steps. Falls one cell per 0.25 s,
    // spreads with 0.5 s waits. `applyGravity` has no effect. Cells without a chunk count as solid. A
    // flow queued or waiting when its world is destroyed ends at its next step, touching nothing.
    static platform::Routine FloodBlock(Block& block, int steps, bool applyGravity);
    static bool HorizontalFloodBlock(Block& block, int offSetX, int offSetZ, int steps);
    // Makes the block water and re-lights its sky column; does not mark the chunk dirty.
    static void SetBlockToWater(Block& block);
    static void DirtyChunkIfWater(Block& block);
    // The first water cell among above, x - 1, x + 1, z - 1, z + 1, or null.
    static Block* IsThereWaterBlockNeighbor(Block& block);
};

}  // namespace games::voxel
