/*
 * Builds a skinned mesh from boxes that each follow a single bone at full weight. Bones have to
 * come first, as a box is placed from the rest position stored under the index AddBone returned.
 * Each box adds geometry, weights and bounds together, and Build turns the collected data into a
 * mesh.
 */
#include "games/voxel/npc/SkinnedBoxes.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/assets/Mesh.h"

namespace games::voxel {

int SkinnedBoxes::AddBone(glm::vec3 restPosition) {
    bones_.push_back(restPosition);
    return static_cast<int>(bones_.size()) - 1;
}

void SkinnedBoxes::AddBox(int bone, glm::vec3 offset, glm::vec3 size, platform::Color color) {
    const glm::vec3 centre = bones_[static_cast<size_t>(bone)] + offset;
    const glm::vec3 half = size * 0.5f;
    // The first box seeds both corners, so the zero defaults do not pull the bounds to the origin.
    if (boxes_.VertexCount() == 0) min_ = max_ = centre;
    min_ = glm::min(min_, centre - half);
    max_ = glm::max(max_, centre + half);
    boxes_.Add(centre, size, color);
    platform::BoneWeight weight;
    weight.boneIndices[0] = bone;
    weight.weights[0] = 1.0f;
    weights_.insert(weights_.end(), ShadedBoxes::kVerticesPerBox, weight);
}

std::shared_ptr<platform::Mesh> SkinnedBoxes::Build() const {
    auto mesh = boxes_.Build();
    std::vector<glm::mat4> bindposes;
    for (const glm::vec3 rest : bones_) bindposes.push_back(glm::translate(glm::mat4(1.0f), -rest));
    mesh->SetBindposes(bindposes);
    mesh->SetBoneWeights(weights_);
    return mesh;
}

}  // namespace games::voxel
