#pragma once

#include <array>
#include <cstdint>

namespace platform {

// The bones that move one vertex of a skinned mesh, each by its weight; a slot of weight 0 is unused.
// Mesh::SetBoneWeights checks the indices against the bind poses and scales the weights to sum to 1.
struct BoneWeight {
    static constexpr int MaxBones = 4;

    std::array<int32_t, MaxBones> boneIndices{};
    std::array<float, MaxBones> weights{};

    friend bool operator==(const BoneWeight&, const BoneWeight&) = default;
};

}  // namespace platform
