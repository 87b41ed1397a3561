/*
 * Draws a skinned bar through the software backend and checks both the pixels and when skinning
 * takes place. The fixture binds the bar's two halves to two bones; a test turns the arm, moves
 * the camera away or back, and steps the engine to see which pose is drawn. The box from
 * GetLocalBounds serves as a witness, since it changes when the mesh is skinned anew.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "RenderingTestSupport.h"
#include "platform/rendering/SkinnedMeshRenderer.h"

namespace platform {
namespace {

using testing::SameColor;

// A red bar along x, 24 pixels long and 2 thick, centred on the origin: its left half follows the
// bone "root", its right half the bone "arm", a child of root; both bones stand at the origin.
class SkinnedMeshDrawTest : public testing::RenderingSceneTest {
protected:
    SkinnedMeshDrawTest()
        : camera(MakeCamera()),
          root(GameObject::Create("root").GetTransform()),
          arm(root.GetGameObject().AddChild("arm").GetTransform()),
          renderer(GameObject::Create("body").AddComponent<SkinnedMeshRenderer>()) {
        auto mesh = std::make_shared<Mesh>();
        // The corners at x 0 are there twice, once for each half. With shared corners the halves
        // could not follow different bones at full weight.
        const std::vector<glm::vec3> vertices{{-12, -1, 0}, {-12, 1, 0}, {0, 1, 0},  {0, -1, 0},
                                              {0, -1, 0},   {0, 1, 0},   {12, 1, 0}, {12, -1, 0}};
        const std::vector<uint32_t> triangles{0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4};
        const BoneWeight toRoot{{0, 0, 0, 0}, {1, 0, 0, 0}};
        // The first four numbers index the renderer's bones list, so 1 means the arm, and the last
        // four are the weights.
        const BoneWeight toArm{{1, 0, 0, 0}, {1, 0, 0, 0}};
        const std::vector<BoneWeight> weights{toRoot, toRoot, toRoot, toRoot, toArm, toArm, toArm, toArm};
        // Identity will do because both bones stand at the origin, unturned, when the mesh is
        // bound.
        const std::vector<glm::mat4> bindposes(2, glm::mat4(1.0f));
        mesh->SetVertices(vertices);
        mesh->SetTriangles(triangles, 0);
        mesh->SetBindposes(bindposes);
        mesh->SetBoneWeights(weights);
        renderer.sharedMesh = mesh;
        renderer.bones = {&root, &arm};
        renderer.SetSharedMaterial(ColorMaterial(kRed));
    }

    // The view is 64 units wide, so at x 1000 the bar is far outside it.
    void LookAway() { camera.GetTransform().SetPosition({1000, 0, -10}); }
    void LookBack() { camera.GetTransform().SetPosition({0, 0, -10}); }

    // Members are initialised in the order they are declared here, and the arm is made as a child
    // of root, so root must stay before it.
    Camera& camera;
    Transform& root;
    Transform& arm;
    SkinnedMeshRenderer& renderer;
};

TEST_F(SkinnedMeshDrawTest, ThePixelsFollowTheBoneAlsoWhenItTurnedOutOfView) {
    Step();
    EXPECT_TRUE(SameColor(ScreenAt(-6, 0), kRed));
    EXPECT_TRUE(SameColor(ScreenAt(6, 0), kRed));
    EXPECT_TRUE(SameColor(ScreenAt(0, 6), kBlack));

    // The arm's end at (12, -1) and (12, 1) goes to (1, 12) and (-1, 12), which covers the pixel
    // at (0, 6) and clears the one at (6, 0).
    arm.SetLocalEulerAngles({0, 0, 90});
    Step();
    EXPECT_TRUE(SameColor(ScreenAt(-6, 0), kRed)) << "the root's half stays";
    EXPECT_TRUE(SameColor(ScreenAt(6, 0), kBlack));
    EXPECT_TRUE(SameColor(ScreenAt(0, 6), kRed)) << "the arm's half points up";

    LookAway();
    Step(2);
    ASSERT_FALSE(renderer.IsVisible());
    // The pose changes while nothing sees the bar, so a renderer that drew its last skinned
    // vertices would still show the arm upright.
    arm.SetLocalEulerAngles({0, 0, 0});
    LookBack();
    Step();
    EXPECT_TRUE(SameColor(ScreenAt(6, 0), kRed)) << "the first frame back in view shows the pose of that frame";
    EXPECT_TRUE(SameColor(ScreenAt(0, 6), kBlack));
}

TEST_F(SkinnedMeshDrawTest, NoSkinningWhileNoCameraSeesItUnlessUpdateWhenOffscreen) {
    Step();
    EXPECT_TRUE(renderer.IsVisible());
    arm.SetLocalEulerAngles({0, 0, 90});
    Step();
    EXPECT_NEAR(renderer.GetLocalBounds().Max().y, 12.0f, 1e-4f) << "skinned while a camera sees it";

    LookAway();
    Step();
    EXPECT_FALSE(renderer.IsVisible());
    arm.SetLocalEulerAngles({0, 0, 0});
    // The flat bar would reach y 1. That the box still says 12 shows the new pose was not skinned.
    Step(2);
    EXPECT_NEAR(renderer.GetLocalBounds().Max().y, 12.0f, 1e-4f) << "not skinned: the box of the last pose";

    renderer.updateWhenOffscreen = true;
    Step();
    // Now the flat pose is skinned, though the camera still looks elsewhere.
    EXPECT_NEAR(renderer.GetLocalBounds().Max().y, 1.0f, 1e-4f);
    EXPECT_FALSE(renderer.IsVisible());
}

}  // namespace
}  // namespace platform
