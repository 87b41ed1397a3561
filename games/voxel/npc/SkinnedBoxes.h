#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "games/voxel/rendering/ShadedBoxes.h"
#include "platform/assets/BoneWeight.h"
#include "platform/math/Color.h"

namespace platform {
class Mesh;
}

namespace games::voxel {

// A blocky skinned mesh: shaded boxes of plain colour, each moved wholly by one bone. Positions are in the space of the renderer the
// mesh is drawn by; each bone's bind pose is the inverse of where it stands in that space.
class SkinnedBoxes {
public:
    // A bone standing (unrotated) at `restPosition`; returns its index.
    int AddBone(glm::vec3 restPosition);
    // A box whose centre lies `offset` from its bone's rest position.
    void AddBox(int bone, glm::vec3 offset, glm::vec3 size, platform::Color color);

    std::shared_ptr<platform::Mesh> Build() const;
    // The box around every box, grown by `margin` on each side for the poses.
    glm::vec3 Min(float margin) const { return min_ - glm::vec3(margin); }
    glm::vec3 Max(float margin) const { return max_ + glm::vec3(margin); }

private:
    std::vector<glm::vec3> bones_;
    ShadedBoxes boxes_;
    std::vector<platform::BoneWeight> weights_;
    glm::vec3 min_{0.0f};
    glm::vec3 max_{0.0f};
};

}  // namespace games::voxel
