#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/rendering/Material.h"
#include "platform/rendering/SkinnedMeshRenderer.h"

namespace platform::testing {

// A blocky character for skinning tests and benchmarks, about two units tall, facing -z: body, head,
// two arms, two legs and a tail as chains of 30 bones under "Hips", each bone carrying one
// subdivided box (1,920 triangles in all). A box's vertices follow its bone, those at the joint end
// half its parent, so the joints blend two bones. Bound in the pose it is built in; an animator on
// the character's object plays "walk", a looping one-second clip that swings the limbs.
struct BlockyCharacter {
    GameObject* object = nullptr;  // holds the renderer and the animator
    SkinnedMeshRenderer* renderer = nullptr;
    Animator* animator = nullptr;
    std::vector<Transform*> bones;  // in the renderer's bone order

    static constexpr int kBoneCount = 30;
};

BlockyCharacter MakeBlockyCharacter(const std::string& name, glm::vec3 position, std::shared_ptr<Material> material);

}  // namespace platform::testing
