#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rendering/RenderSystem.h"
#include "platform/software/SceneDrawList.h"
#include "rendering/RenderingTestSupport.h"

namespace platform {
namespace {

class SceneDrawListTest : public testing::RenderingSceneTest {
protected:
    // The names of the drawn objects in the order the list draws them, opaque then transparent; a
    // sub-mesh draw past the first is named with its index.
    std::vector<std::string> DrawOrder(const Camera& camera) {
        software::SceneDrawList list;
        const Material sprites("Sprites/Default");
        list.Collect(engine().Rendering().Renderers(), camera.cullingMask, camera.WorldToCameraMatrix(), camera.cullingMatrix(), sprites);
        std::vector<std::string> names;
        for (const auto& part : {list.Opaque(), list.Transparent()}) {
            for (const software::SceneDraw& draw : part) {
                const Renderer& renderer =
                    draw.mesh ? static_cast<const Renderer&>(*draw.mesh) : static_cast<const Renderer&>(*draw.sprite);
                names.push_back(renderer.GetGameObject().Name() + (draw.subMesh > 0 ? "/" + std::to_string(draw.subMesh) : ""));
            }
        }
        return names;
    }
};

TEST_F(SceneDrawListTest, TransparentDrawsGoByLayerThenOrderThenFarthestFirst) {
    const Camera& camera = MakeCamera();
    struct Case {
        const char* name;
        int layer;
        int order;
        float z;  // larger is farther from the camera
    };
    // Added out of order; negative layers and orders sort below positive ones, orders past the 16-bit
    // range sort as its ends, equal keys keep the renderers' order.
    const Case cases[] = {
        {"layer 2", 2, -7, 0.0f},      {"order 3 far", 0, 3, 5.0f}, {"order 3 near", 0, 3, -4.0f},
        {"layer -1", -1, 9, 0.0f},     {"order -2", 0, -2, -9.0f},  {"order huge", 0, 99999, 1.0f},
        {"order max", 0, 32767, 0.5f}, {"tie first", 0, 5, 2.0f},   {"tie second", 0, 5, 2.0f},
    };
    for (const Case& c : cases) {
        SpriteRenderer& sprite = MakeSprite(c.name, 2, kRed, {0, 0, c.z});
        sprite.sortingLayerID = c.layer;
        sprite.sortingOrder = c.order;
    }
    const std::vector<std::string> expected = {"layer -1",   "order -2",   "order 3 far", "order 3 near", "tie first",
                                               "tie second", "order huge", "order max",   "layer 2"};
    EXPECT_EQ(DrawOrder(camera), expected);
}

TEST_F(SceneDrawListTest, OpaqueDrawsGoByQueueThenNearestFirstAndSubMeshesInTurn) {
    const Camera& camera = MakeCamera();
    // Its sub-mesh 1 has no triangles, so it is not drawn.
    std::shared_ptr<Mesh> threeParts = QuadMesh({-1, -1, 2, 2});
    threeParts->SetSubMeshCount(3);
    const uint32_t lastPart[] = {0, 1, 2};
    threeParts->SetTriangles(lastPart, 2);

    MakeMeshObject("far", QuadMesh({-1, -1, 2, 2}), ColorMaterial(kRed), {0, 0, 6});
    MeshRenderer& parts = MakeMeshObject("parts", threeParts, ColorMaterial(kGreen), {0, 0, 2});
    parts.sharedMaterials.push_back(ColorMaterial(kBlue));
    parts.sharedMaterials.push_back(ColorMaterial(kGreen));
    MakeMeshObject("near", QuadMesh({-1, -1, 2, 2}), ColorMaterial(kBlue), {0, 0, -3});
    std::shared_ptr<Material> background = ColorMaterial(kRed);
    background->SetRenderQueue(RenderQueue::Background);
    MakeMeshObject("background", QuadMesh({-1, -1, 2, 2}), background, {0, 0, 8});
    MakeSprite("sprite", 2, kRed, {0, 0, -5});

    const std::vector<std::string> expected = {"background", "near", "parts", "parts/2", "far", "sprite"};
    EXPECT_EQ(DrawOrder(camera), expected);
}

}  // namespace
}  // namespace platform
