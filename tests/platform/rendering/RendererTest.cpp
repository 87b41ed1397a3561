/*
 * Checks the geometry renderers report before anything is drawn: the corners and uvs of a sprite's
 * quad, and the world boxes of sprites and meshes. Corners are in the object's own space, and the
 * transform comes in with GetBounds.
 */
#include <gtest/gtest.h>

#include "RenderingTestSupport.h"

namespace platform {
namespace {

class RenderingRendererTest : public testing::RenderingSceneTest {};

TEST_F(RenderingRendererTest, SpriteQuadFollowsRectPivotAndPixelsPerUnitAndFlipsAboutThePivot) {
    auto texture = std::make_shared<Texture2D>("sheet", 64, 32);
    GameObject& object = GameObject::Create("sprite");
    SpriteRenderer& renderer = object.AddComponent<SpriteRenderer>();
    std::array<glm::vec3, 4> corners;
    std::array<glm::vec2, 4> uvs;
    EXPECT_FALSE(renderer.Quad(corners, uvs)) << "no sprite";
    renderer.sprite = Sprite::Create(texture, Rect(16, 8, 32, 16), {0.25f, 0.0f}, 16.0f);  // 2 x 1 units
    ASSERT_TRUE(renderer.Quad(corners, uvs));
    // The pivot lies a quarter of 2 units from the left, so x runs from -0.5 to 1.5. The uvs are
    // the rect over the sheet: 16/64 and 8/32, up to 48/64 and 24/32.
    EXPECT_EQ(corners[0], glm::vec3(-0.5f, 0.0f, 0.0f));
    EXPECT_EQ(corners[2], glm::vec3(1.5f, 1.0f, 0.0f));
    EXPECT_EQ(uvs[0], glm::vec2(0.25f, 0.25f));
    EXPECT_EQ(uvs[2], glm::vec2(0.75f, 0.75f));

    renderer.flipX = true;
    renderer.Quad(corners, uvs);
    EXPECT_EQ(corners[0], glm::vec3(0.5f, 0.0f, 0.0f)) << "mirrored about the pivot, the picture with it";
    EXPECT_EQ(corners[2], glm::vec3(-1.5f, 1.0f, 0.0f));
    EXPECT_EQ(uvs[0], glm::vec2(0.25f, 0.25f));

    object.GetTransform().SetPosition({10, 0, 0});
    object.GetTransform().SetLocalScale({2, 2, 2});
    const Bounds bounds = renderer.GetBounds();
    // The flipped quad spans x -1.5..0.5; doubled and moved by 10 that is 7..11.
    EXPECT_EQ(bounds.Min(), glm::vec3(7, 0, 0));
    EXPECT_EQ(bounds.Max(), glm::vec3(11, 2, 0));
}

TEST_F(RenderingRendererTest, MeshBoundsCoverTheVerticesTurnedIntoTheWorld) {
    MeshRenderer& renderer = MakeMeshObject("mesh", QuadMesh(Rect(0, 0, 2, 1)), nullptr, {0, 0, 5});
    renderer.GetTransform().SetEulerAngles({0, 0, 90});  // x turns to y
    const Bounds bounds = renderer.GetBounds();
    // The turn sends (x, y) to (-y, x), so the 2 x 1 quad covers x -1..0 and y 0..2.
    EXPECT_NEAR(bounds.Min().x, -1.0f, 1e-5f);
    EXPECT_NEAR(bounds.Max().y, 2.0f, 1e-5f);
    EXPECT_NEAR(bounds.center.z, 5.0f, 1e-5f);

    // Without a mesh there is no local box, and the world box has no size.
    renderer.GetGameObject().GetComponent<MeshFilter>()->sharedMesh = nullptr;
    Bounds local;
    EXPECT_FALSE(renderer.LocalBounds(local));
    EXPECT_EQ(renderer.GetBounds().extents, glm::vec3(0.0f));
}

}  // namespace
}  // namespace platform
