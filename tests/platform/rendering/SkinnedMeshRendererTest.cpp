/*
 * Checks the arithmetic of skinning without drawing: where vertices and normals go as bones move,
 * how weights and bind poses enter, which meshes are left unskinned, and what the bounds report.
 * Skin builds a mesh and hands it to the renderer; a test then poses the bones, usually steps the
 * engine, and asks Drawn for a vertex in the world. With nothing drawing, it is the call to
 * DrawnMesh that brings the pose up to date, or the first request for bounds. A test that needs an
 * outdated pose must therefore avoid that call until it wants the new one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/rendering/SkinnedMeshRenderer.h"
#include "support/BlockyCharacter.h"
#include "support/EngineTest.h"

namespace platform::testing {
namespace {

std::string Text(glm::vec3 v) { return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")"; }

// Compares axis by axis, not by distance. A NaN in either vector makes the comparison false, so it
// fails a test and does not slip through.
bool Close(glm::vec3 a, glm::vec3 b, float tolerance) { return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(tolerance))); }

::testing::AssertionResult Near(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-5f) {
    if (Close(actual, expected, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Text(actual) << " != " << Text(expected);
}

::testing::AssertionResult Near(const Bounds& actual, const Bounds& expected) {
    // Centre and extents decide; the message gives the corners, which are easier to read against
    // the expected numbers.
    if (Close(actual.center, expected.center, 1e-5f) && Close(actual.extents, expected.extents, 1e-5f))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the box " << Text(actual.Min()) << " to " << Text(actual.Max())
                                         << " != " << Text(expected.Min()) << " to " << Text(expected.Max());
}

// The whole weight on one bone. The other three slots name bone 0 with weight 0, so they add
// nothing.
BoneWeight To(int bone) { return {{bone, 0, 0, 0}, {1, 0, 0, 0}}; }

glm::mat4 Translation(glm::vec3 offset) { return glm::translate(glm::mat4(1.0f), offset); }

// A "pet" object holding the renderer's object "body" and, beside it, the bones "root" at the origin
// and its child "tip" at (2, 0, 0). Null render backend: nothing is drawn unless a test takes the mesh.
class SkinnedMeshRendererTest : public EngineTest {
protected:
    // Root and tip sit beside the body and not under it, so moving the renderer's object leaves
    // the bones where they are. Tip is made from root, which needs root declared first.
    SkinnedMeshRendererTest()
        : pet(GameObject::Create("pet")),
          root(pet.AddChild("root").GetTransform()),
          tip(root.GetGameObject().AddChild("tip").GetTransform()),
          renderer(pet.AddChild("body").AddComponent<SkinnedMeshRenderer>()) {
        // The default bind pose of Skin, a shift by (-2, 0, 0), is the inverse of this place. The
        // two must change together.
        tip.SetLocalPosition({2, 0, 0});
        renderer.bones = {&root, &tip};
    }

    // The vertices with normals along +x, bound to the bones where they stand unless told otherwise.
    std::shared_ptr<Mesh> Skin(const std::vector<glm::vec3>& vertices, const std::vector<BoneWeight>& weights,
                               std::vector<glm::mat4> bindposes = {glm::mat4(1.0f), Translation({-2, 0, 0})}) {
        auto mesh = std::make_shared<Mesh>();
        mesh->SetVertices(vertices);
        // Normals along +x make a turn about z easy to see: at 90 degrees they point along +y.
        mesh->SetNormals(std::vector<glm::vec3>(vertices.size(), glm::vec3(1, 0, 0)));
        mesh->SetBindposes(bindposes);
        mesh->SetBoneWeights(weights);
        renderer.sharedMesh = mesh;
        return mesh;
    }
    // Where a camera drawing now would see the vertex, in the world.
    glm::vec3 Drawn(size_t vertex) { return renderer.GetTransform().TransformPoint(renderer.DrawnMesh()->Vertices()[vertex]); }
    // Stays in the renderer's own space, unlike Drawn, so compare it with world directions only
    // while the renderer's object is not turned.
    glm::vec3 DrawnNormal(size_t vertex) { return renderer.DrawnMesh()->Normals()[vertex]; }

    GameObject& pet;
    Transform& root;
    Transform& tip;
    SkinnedMeshRenderer& renderer;
};

TEST_F(SkinnedMeshRendererTest, AVertexWeightedToOneBoneFollowsThatBone) {
    Skin({{0.5f, 0, 0}, {3, 0, 0}}, {To(0), To(1)});
    EXPECT_TRUE(Near(Drawn(1), {3, 0, 0})) << "bound where they stand: the mesh as it is";

    // The vertex at (3, 0, 0) lies (1, 0, 0) from the tip. The turn makes that (0, 1, 0), and
    // adding the tip's place gives (2, 1, 0).
    tip.SetLocalEulerAngles({0, 0, 90});
    Step();
    EXPECT_TRUE(Near(Drawn(1), {2, 1, 0})) << "turned about the tip";
    EXPECT_TRUE(Near(DrawnNormal(1), {0, 1, 0}));
    EXPECT_TRUE(Near(Drawn(0), {0.5f, 0, 0})) << "the root's vertex stays";
    EXPECT_TRUE(Near(DrawnNormal(0), {1, 0, 0}));

    root.SetLocalPosition({0, 0, 5});
    Step();
    EXPECT_TRUE(Near(Drawn(0), {0.5f, 0, 5}));
    EXPECT_TRUE(Near(Drawn(1), {2, 1, 5})) << "the tip goes with its parent";

    // The skinned vertices are in the renderer's own space: moving it alone moves nothing drawn.
    renderer.GetTransform().SetLocalPosition({-7, 3, 0});
    renderer.GetTransform().SetLocalEulerAngles({0, 45, 0});
    Step();
    // The tolerance is wider because the vertex goes into the turned renderer's space and back out
    // again, which adds rounding.
    EXPECT_TRUE(Near(Drawn(1), {2, 1, 5}, 1e-4f));
}

TEST_F(SkinnedMeshRendererTest, AVertexSplitEvenlyBetweenTwoBonesLandsHalfway) {
    // The weights 3 and 3 add up to 6, not 1. The vertex still lands halfway, so they must count
    // as shares of their sum.
    Skin({{2, 1, 0}}, {{{0, 1, 0, 0}, {3, 3, 0, 0}}});
    tip.SetLocalPosition({2, 4, 0});
    Step();
    EXPECT_TRUE(Near(Drawn(0), {2, 3, 0})) << "the root's place (2, 1) and the tip's (2, 5), halfway";

    tip.SetLocalPosition({2, 0, 0});
    tip.SetLocalEulerAngles({0, 0, 90});  // the tip's copy of the vertex at (1, 0), its normal up
    Step();
    // The mean of the root's (2, 1) and the tip's (1, 0). The two normals average to (0.5, 0.5,
    // 0), which is shorter than one until it is normalised.
    EXPECT_TRUE(Near(Drawn(0), {1.5f, 0.5f, 0}));
    EXPECT_TRUE(Near(DrawnNormal(0), glm::normalize(glm::vec3(1, 1, 0)))) << "blended, then unit length again";
}

TEST_F(SkinnedMeshRendererTest, TheBindPoseSaysWhereTheBoneStoodWhenTheMeshWasBound) {
    // The bind pose is applied first and the bone's transform after it. With the tip at (2, 0, 0)
    // the vertex (1, 0, 0) goes to 1 + 2 = 3 for identity, to 1 - 2 + 2 = 1 for the second case,
    // and to (1 + 2, -4) for the third.
    const struct {
        const char* label;
        glm::mat4 tipBindpose;
        glm::vec3 expected;
    } cases[] = {
        {"identity: the vertex is given in the tip's space", glm::mat4(1.0f), {3, 0, 0}},
        {"the tip's own place: the vertex stays", Translation({-2, 0, 0}), {1, 0, 0}},
        {"bound while the tip stood at (0, 4, 0)", Translation({0, -4, 0}), {3, -4, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Skin({{1, 0, 0}}, {To(1)}, {glm::mat4(1.0f), c.tipBindpose});
        Step();
        EXPECT_TRUE(Near(Drawn(0), c.expected));
    }
}

TEST_F(SkinnedMeshRendererTest, AMeshThatCannotBeSkinnedIsDrawnAsItIs) {
    const std::vector<glm::vec3> vertices{{0, 0, 0}, {4, 2, 0}};
    // The bones field is how many of the two bones the renderer keeps, and a null error means that
    // nothing may be logged.
    const struct {
        const char* label;
        std::vector<BoneWeight> weights;
        size_t bones;
        const char* error;
    } cases[] = {
        {"no weights", {}, 2, nullptr},
        {"weights refused", {To(0), To(5)}, 2, "vertex 1 has a bone index outside"},
        {"a bone short", {To(0), To(1)}, 1, "the mesh has 2 bind poses for 1 bones; it is drawn unskinned"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        log.Clear();
        // Refilled for each case, because a list cut to one bone would get a null entry if it were
        // resized back to two.
        renderer.bones = {&root, &tip};
        renderer.bones.resize(c.bones);
        // Comes after the log is cleared, so an error raised while the weights are set counts as
        // well.
        const std::shared_ptr<Mesh> mesh = Skin(vertices, c.weights);
        tip.SetLocalEulerAngles({0, 0, 90});
        for (int frame = 0; frame < 3; ++frame) {
            Step();
            // The same pointer, not just equal vertices: no skinned copy is made. The tip is
            // turned, so skinning would have shown.
            EXPECT_EQ(renderer.DrawnMesh(), mesh.get());
        }
        Bounds box;
        ASSERT_TRUE(renderer.LocalBounds(box));
        EXPECT_EQ(box, Bounds::MinMax({0, 0, 0}, {4, 2, 0}));
        EXPECT_EQ(log.Count(LogLevel::Error), c.error ? 1u : 0u) << "logged once, not every frame";
        if (c.error) {
            EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));
        }
        // Skin's default bind pose assumes an unturned tip, so the next case starts from there.
        tip.SetLocalEulerAngles({0, 0, 0});
    }
}

TEST_F(SkinnedMeshRendererTest, LocalBoundsAreTheLastPoseInTheRootBonesSpace) {
    renderer.rootBone = &root;
    root.SetLocalPosition({10, 0, 0});
    Skin({{0, 0, 0}, {3, 1, 0}}, {To(0), To(1)});
    Bounds local;
    ASSERT_TRUE(renderer.LocalBounds(local)) << "the first bounds skin the mesh once";
    // In the world the vertices are at (10, 0, 0) and (13, 1, 0). Seen from the root that is 0 to
    // 3, while the renderer, still at the origin, has its local box start at 10.
    EXPECT_TRUE(Near(renderer.GetLocalBounds(), Bounds::MinMax({0, 0, 0}, {3, 1, 0})));
    EXPECT_TRUE(Near(local.Min(), {10, 0, 0}));

    // Nothing draws it (null backend): it is not skinned again, and its box goes with the root.
    tip.SetLocalPosition({2, 5, 0});
    root.SetLocalPosition({20, 0, 0});
    Step(2);
    EXPECT_TRUE(Near(renderer.GetLocalBounds(), Bounds::MinMax({0, 0, 0}, {3, 1, 0})));
    EXPECT_TRUE(Near(renderer.GetBounds().Min(), {20, 0, 0}));

    renderer.DrawnMesh();  // as a camera's draw
    // The tip was raised by 5, so the vertex one unit above it now reaches y 6 in the root's
    // space.
    EXPECT_TRUE(Near(renderer.GetLocalBounds(), Bounds::MinMax({0, 0, 0}, {3, 6, 0})));

    renderer.SetLocalBounds(Bounds::MinMax({-1, -1, -1}, {1, 8, 1}));
    EXPECT_EQ(renderer.GetLocalBounds(), Bounds::MinMax({-1, -1, -1}, {1, 8, 1}));
    // A box with a NaN is refused with an error, and the one set before stays in force.
    renderer.SetLocalBounds({{0, std::nanf(""), 0}, {1, 1, 1}});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the box is not finite"));
    EXPECT_EQ(renderer.GetLocalBounds(), Bounds::MinMax({-1, -1, -1}, {1, 8, 1}));
}

TEST_F(SkinnedMeshRendererTest, BlockyCharacterSwingsItsLegsThroughTheAnimator) {
    BlockyCharacter character = MakeBlockyCharacter("walker", {0, 0, 0}, nullptr);
    character.renderer->updateWhenOffscreen = true;  // the null backend draws nothing
    Step();
    // Kept as a copy, since the next steps replace the renderer's box.
    const Bounds standing = character.renderer->GetLocalBounds();
    Step(15);  // a quarter of the walk: the right leg forward, the left one back
    const Bounds striding = character.renderer->GetLocalBounds();
    EXPECT_LT(striding.Min().z, standing.Min().z - 0.25f);
    // Three indices for each of 1920 triangles: skinning moves vertices and leaves the triangle
    // list whole.
    EXPECT_EQ(character.renderer->DrawnMesh()->IndexCount(), 1920u * 3);
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0u) << "every curve finds its bone";
}

}  // namespace
}  // namespace platform::testing
