/*
 * Checks helpers for collections, game objects and transforms. The collection tests need no
 * engine, while the others build small object trees in a test engine, call one helper and compare
 * the tree afterwards. For the transform helpers the point is which values survive a change of
 * parent, the local or the world ones, so the starting values are chosen to make the two differ.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "gamesframework/utilities/Extensions.h"
#include "gamesframework/utilities/GameObjectUtils.h"
#include "gamesframework/utilities/TransformExtensions.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineTest.h"

namespace gamesframework {
namespace {

using platform::GameObject;
using platform::Transform;

TEST(UtilitiesCollections, ShufflePermutesInPlaceTheSameWayForEveryCall) {
    std::vector<int> empty;
    std::vector<int> single{7};
    // Nothing can be swapped in either, so both must come back unchanged.
    Extensions::Shuffle(empty);
    Extensions::Shuffle(single);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(single, std::vector<int>{7});

    std::vector<int> values{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::array<int, 10> again{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // One is a vector and the other an array with the same contents, so this covers both container
    // kinds and lets the two resulting orders be compared.
    Extensions::Shuffle(values);
    Extensions::Shuffle(again);
    EXPECT_TRUE(std::is_permutation(values.begin(), values.end(), again.begin()));
    EXPECT_TRUE(std::equal(values.begin(), values.end(), again.begin())) << "a fresh generator on the default seed each call";
    // Rules out a Shuffle that does nothing, which would pass the two checks above.
    EXPECT_NE(values, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(UtilitiesCollections, IsNullOrEmpty) {
    const std::vector<int> none;
    const std::vector<int> some{1};
    // A bare nullptr has no element type to deduce, so the cast picks the pointer form for a
    // vector of int.
    EXPECT_TRUE(Extensions::IsNullOrEmpty(static_cast<const std::vector<int>*>(nullptr)));
    EXPECT_TRUE(Extensions::IsNullOrEmpty(&none));
    EXPECT_TRUE(Extensions::IsNullOrEmpty(none));
    EXPECT_FALSE(Extensions::IsNullOrEmpty(&some));
    EXPECT_FALSE(Extensions::IsNullOrEmpty(some));
}

using UtilitiesObjectTree = platform::testing::EngineTest;

TEST_F(UtilitiesObjectTree, ForceSetActiveReachesEveryObjectBelow) {
    GameObject& root = GameObject::Create("root");
    GameObject& child = root.AddChild("child");
    GameObject& grandchild = child.AddChild("grandchild");
    // Switched off on its own, so activating the root alone would leave it inactive.
    grandchild.SetActive(false);

    Extensions::ForceSetActive(root, true);
    // True only if the grandchild and both objects above it are active.
    EXPECT_TRUE(grandchild.ActiveInHierarchy());

    Extensions::ForceSetActive(root, false);
    // ActiveSelf() is asked because ActiveInHierarchy() would be false for the lower two as soon
    // as the root is off.
    for (GameObject* object : {&root, &child, &grandchild}) EXPECT_FALSE(object->ActiveSelf()) << object->Name();
}

TEST_F(UtilitiesObjectTree, RemoveCloneFromNameRemovesEveryOccurrence) {
    // Covers the suffix twice in a row, once in the middle, not at all, and as the whole name,
    // which leaves an empty name.
    for (const auto& [name, expected] : std::vector<std::pair<std::string, std::string>>{
             {"Card(Clone)(Clone)", "Card"}, {"A(Clone) B(Clone)", "A B"}, {"Plain", "Plain"}, {"(Clone)", ""}}) {
        GameObject& object = GameObject::Create(name);
        GameObjectUtils::RemoveCloneFromName(object);
        EXPECT_EQ(object.Name(), expected) << name;
    }
}

class UtilitiesTransform : public platform::testing::EngineTest {
protected:
    static void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
        // The tolerance absorbs the rounding of positions and rotations that were composed through
        // parents.
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4f) << "component " << i;
    }
};

TEST_F(UtilitiesTransform, CreateParentPutsANewRootAtTheObjectsPlace) {
    GameObject& holder = GameObject::Create("holder");
    holder.GetTransform().SetPosition({10, 0, 0});
    GameObject& piece = holder.AddChild("piece");
    Transform& transform = piece.GetTransform();
    transform.SetLocalPosition({1, 2, 3});
    transform.SetLocalScale({2, 2, 2});
    transform.SetLocalEulerAngles({0, 90, 0});
    // Taken before the call, since the tree changes under the piece. The holder is neither turned
    // nor scaled, so this is (11, 2, 3).
    const glm::vec3 worldPosition = transform.Position();
    const glm::quat worldRotation = transform.Rotation();

    Transform& root = TransformExtensions::CreateParentAndCopyTransform(transform);

    EXPECT_EQ(root.GetGameObject().Name(), "Rootpiece");
    // The new root goes between the holder and the piece instead of moving to the top of the
    // scene.
    EXPECT_EQ(root.Parent(), &holder.GetTransform());
    ExpectNear(root.Position(), worldPosition);
    // The scale of 2 moves up to the root and the piece drops to 1, so the product of the two is
    // unchanged.
    ExpectNear(root.LocalScale(), {2, 2, 2});
    // Unlike the scale, the rotation stays on the piece and the root has none; the world rotation
    // checked below comes out the same.
    ExpectNear(glm::eulerAngles(root.LocalRotation()), {0, 0, 0});
    EXPECT_EQ(transform.Parent(), &root);
    ExpectNear(transform.LocalPosition(), {0, 0, 0});
    ExpectNear(transform.LocalScale(), {1, 1, 1});
    ExpectNear(transform.Position(), worldPosition);
    // A quaternion and its negative are the same rotation, so a dot product of 1 or -1 means
    // equal.
    EXPECT_NEAR(std::abs(glm::dot(transform.Rotation(), worldRotation)), 1.0f, 1e-5f);
}

TEST_F(UtilitiesTransform, CreateParentOfARootObjectMakesANewRootInItsScene) {
    GameObject& piece = GameObject::Create("piece");
    // Puts the piece among the objects kept across scene loads, so the new root has to follow the
    // piece's own scene.
    engine().GetSceneManager().DontDestroyOnLoad(piece);

    Transform& root = TransformExtensions::CreateParentAndCopyTransform(piece.GetTransform());

    EXPECT_EQ(root.Parent(), nullptr);
    // Compares addresses: it must be the very same scene.
    EXPECT_EQ(&root.GetGameObject().GetScene(), &piece.GetScene());
}

TEST_F(UtilitiesTransform, SetParentKeepsTheLocalValuesNotTheWorldPlace) {
    GameObject& from = GameObject::Create("from");
    GameObject& to = GameObject::Create("to");
    to.GetTransform().SetPosition({5, 5, 5});
    to.GetTransform().SetLocalScale({3, 3, 3});
    Transform& child = from.AddChild("child").GetTransform();
    child.SetLocalPosition({1, 0, 0});
    child.SetLocalScale({0.5f, 0.5f, 0.5f});
    child.SetLocalEulerAngles({0, 0, 45});
    const glm::quat localRotation = child.LocalRotation();

    TransformExtensions::SetParentAndCopyTransform(child, to.GetTransform());

    EXPECT_EQ(child.Parent(), &to.GetTransform());
    ExpectNear(child.LocalPosition(), {1, 0, 0});
    ExpectNear(child.LocalScale(), {0.5f, 0.5f, 0.5f});
    EXPECT_NEAR(std::abs(glm::dot(child.LocalRotation(), localRotation)), 1.0f, 1e-5f);
    // The kept local position is read in the new parent's space: 5 + 3 * 1 = 8 along x, and 5 + 3
    // * 0 = 5 along y and z.
    ExpectNear(child.Position(), {8, 5, 5});
}

TEST_F(UtilitiesTransform, StretchInBothAxisFillsTheParentRectangle) {
    platform::RectTransform& parent = GameObject::Create("parent").AddRectTransform();
    parent.SetSizeDelta({300, 200});
    platform::RectTransform& child = parent.GetGameObject().AddChild("child").AddRectTransform();
    child.SetSizeDelta({40, 40});
    // Neither the pivot nor the position is at its stretched or zero value, so the checks can tell
    // what was reset from what was kept.
    child.SetPivot({0, 1});
    child.SetAnchoredPosition({10, -5});

    TransformExtensions::StretchInBothAxis(child);

    EXPECT_EQ(child.AnchorMin(), glm::vec2(0, 0));
    EXPECT_EQ(child.AnchorMax(), glm::vec2(1, 1));
    EXPECT_EQ(child.Pivot(), glm::vec2(0.5f, 0.5f));
    EXPECT_EQ(child.SizeDelta(), glm::vec2(0, 0));
    // The size is the anchored span plus the size delta: the whole 300 x 200 parent plus 0.
    EXPECT_EQ(child.Size(), glm::vec2(300, 200));
    EXPECT_EQ(child.AnchoredPosition(), glm::vec2(10, -5)) << "the position is not part of the stretch";
}

}  // namespace
}  // namespace gamesframework
