/*
 * Pins down the integer vector's conversion from floats, its text, equality and hash, and its
 * direction constants, whose order is part of the contract.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "games/voxel/world/Vector3i.h"

namespace games::voxel {
namespace {

TEST(VoxelVector3i, RoundsHalvesToEven) {
    // Ties go to the even neighbour: 1.5 and 2.5 both give 2, and -0.5 gives 0.
    EXPECT_EQ(Vector3i(glm::vec3(1.5f, 2.5f, -0.5f)), Vector3i(2, 2, 0));
    EXPECT_EQ(Vector3i(glm::vec3(-1.5f, 0.49f, 3.51f)), Vector3i(-2, 0, 4));
    // Values beyond the int range clamp to its ends, and NaN becomes 0.
    EXPECT_EQ(Vector3i(glm::vec3(1e20f, -1e20f, NAN)), Vector3i(INT32_MAX, INT32_MIN, 0));
}

TEST(VoxelVector3i, TextEqualityAndHash) {
    EXPECT_EQ(Vector3i(1, 2, 3).ToString(), "Vector3i(1 2 3)");
    EXPECT_TRUE(Vector3i(1, 2, 3) != Vector3i(1, 2, 4));
    EXPECT_TRUE(Vector3i(1, 2, 3).Equals(Vector3i(1, 2, 3)));
    // Worked out: 5 ^ 12 ^ 2 = 11.
    EXPECT_EQ(Vector3i(5, 3, 9).GetHashCode(), 5 ^ (3 << 2) ^ (9 >> 2));
    EXPECT_EQ(Vector3i(0, 0, -5).GetHashCode(), -2);  // arithmetic shift
    std::unordered_set<Vector3i> set{Vector3i::up, Vector3i::up, Vector3i::down};
    EXPECT_EQ(set.size(), 2u);
}

TEST(VoxelVector3i, DirectionsInOrder) {
    const std::array<Vector3i, 6> expected{Vector3i(-1, 0, 0), Vector3i(1, 0, 0),  Vector3i(0, 0, -1),
                                           Vector3i(0, 0, 1),  Vector3i(0, -1, 0), Vector3i(0, 1, 0)};
    EXPECT_EQ(Vector3i::directions, expected);
    EXPECT_EQ(Vector3i::one + Vector3i::left, Vector3i(0, 1, 1));
}

}  // namespace
}  // namespace games::voxel
