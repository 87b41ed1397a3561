#pragma once

#include "platform/rendering/Bounds.h"
#include "platform/rendering/SkinnedMeshRenderer.h"

namespace games::voxel {

// The skinned renderer of an NPC model, drawn bent with the world (NPCShaders): while "_Curvature"
// bends it, its box for culling reaches as far down as the bend moves the model, as a chunk's does.
class NPCMeshRenderer : public platform::SkinnedMeshRenderer {
public:
    bool LocalBounds(platform::Bounds& bounds) const override;
};

}  // namespace games::voxel
