/*
 * Places a child under a parent that is moved, turned and scaled, and checks positions, directions
 * and scales in both world and local terms. The fixture's parent sits at x = 10, turned 90 degrees
 * about y and doubled in size. Other tests cover reparenting, sibling order and Euler conversion.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/math/Rotation.h"
#include "support/EngineTest.h"

namespace platform::testing {
namespace {

// Compares per component with an absolute tolerance of 1e-4, since rotations leave small rounding
// errors.
void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, 1e-4f))) << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") != ("
                                                                      << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

class TransformTest : public EngineTest {
protected:
    // Members are initialized in declaration order, so parent has to stay declared before child,
    // which is built from it.
    TransformTest() : parent(GameObject::Create("parent").GetTransform()), child(parent.GetGameObject().AddChild("child").GetTransform()) {
        parent.SetLocalPosition({10, 0, 0});
        parent.SetLocalRotation(Euler(0, 90, 0));
        parent.SetLocalScale({2, 2, 2});
    }
    Transform& parent;
    Transform& child;
};

TEST_F(TransformTest, ChildPoseComposesWithItsParents) {
    child.SetLocalPosition({0, 0, 1});
    ExpectNear(child.Position(), {12, 0, 0});  // +z turned to +x, doubled, offset
    ExpectNear(child.Forward(), {1, 0, 0});
    ExpectNear(child.LossyScale(), {2, 2, 2});
    ExpectNear(parent.InverseTransformPoint(parent.TransformPoint({1, 2, 3})), {1, 2, 3});
    // Directions are turned without being scaled, whereas vectors are scaled too, hence length 1
    // here and 2 below.
    ExpectNear(parent.TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(parent.TransformVector({0, 0, 1}), {2, 0, 0});
    ExpectNear(parent.InverseTransformDirection({1, 0, 0}), {0, 0, 1});

    parent.SetPosition({0, 5, 0});
    ExpectNear(child.Position(), {2, 5, 0});  // the cached child follows its parent
    child.SetPosition({0, 0, 0});
    // The world offset (0, -5, 0) lies on the rotation axis, so the turn leaves it alone and the
    // scale halves it.
    ExpectNear(child.LocalPosition(), {0, -2.5f, 0});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseOrTheLocalValues) {
    Transform& other = GameObject::Create("other").GetTransform();
    other.SetLocalPosition({1, 2, 3});
    // Keeping the world pose under a parent of scale 2 forces the local scale down to 0.5.
    other.SetParent(&parent, true);
    ExpectNear(other.Position(), {1, 2, 3});
    ExpectNear(other.LossyScale(), {1, 1, 1});
    ExpectNear(other.LocalScale(), {0.5f, 0.5f, 0.5f});

    Transform& kept = GameObject::Create("kept").GetTransform();
    kept.SetLocalPosition({0, 0, 1});
    kept.SetParent(&parent, false);
    ExpectNear(kept.LocalPosition(), {0, 0, 1});
    ExpectNear(kept.Position(), {12, 0, 0});
    EXPECT_EQ(parent.ChildCount(), 3u);
    EXPECT_EQ(&parent.GetChild(2), &kept);

    // With no second argument the world pose is kept.
    kept.SetParent(nullptr);
    EXPECT_EQ(kept.Parent(), nullptr);
    ExpectNear(kept.Position(), {12, 0, 0});
}

TEST_F(TransformTest, ACycleIsRefusedAndSiblingsReorder) {
    parent.SetParent(&child);
    EXPECT_EQ(parent.Parent(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "child of itself"));

    Transform& second = parent.GetGameObject().AddChild("second").GetTransform();
    second.SetAsFirstSibling();
    EXPECT_EQ(&parent.GetChild(0), &second);
    // The child moves from index 0 to 1.
    EXPECT_EQ(child.GetSiblingIndex(), 1u);
    EXPECT_EQ(parent.Find("child"), &child);
    EXPECT_THROW(parent.GetChild(5), std::out_of_range);
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
    const glm::vec3 cases[] = {{0, 0, 0}, {30, 45, 60}, {350, 10, 200}, {89, 0, 0}, {0, 270, 90}};
    for (glm::vec3 angles : cases) {
        const glm::quat rotation = Euler(angles);
        const glm::quat rebuilt = Euler(EulerAngles(rotation));
        // A quaternion and its negative describe the same rotation, so the dot product may be -1.
        // Angles are not compared directly because different triples can give one rotation.
        EXPECT_NEAR(std::abs(glm::dot(rotation, rebuilt)), 1.0f, 1e-5f) << angles.x << " " << angles.y << " " << angles.z;
    }
    // A positive turn about x tips forward downwards.
    ExpectNear(Euler(90, 0, 0) * glm::vec3(0, 0, 1), {0, -1, 0});
    ExpectNear(LookRotation({1, 0, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
}

}  // namespace
}  // namespace platform::testing
