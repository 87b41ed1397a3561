/*
 * Checks that a camera's matrices describe the same mapping as its point conversions, and that
 * command buffers are stored per event with bad input refused. Points are pushed through the view
 * and projection matrices by hand and compared with WorldToScreenPoint. The last test covers both
 * the camera's lists of buffers and the commands recorded inside one buffer.
 */
#include <gtest/gtest.h>

#include "platform/rendering/Camera.h"
#include "platform/rendering/CommandBuffer.h"
#include "support/EngineTest.h"

namespace platform {
namespace {

class RenderingCameraMatricesTest : public testing::EngineTest {
protected:
    RenderingCameraMatricesTest() {
        engine().Device().screenWidth = 800;
        engine().Device().screenHeight = 600;
    }

    // Where the matrices put a world point: pixels of the camera's rectangle and the distance.
    static glm::vec3 ThroughMatrices(const Camera& camera, glm::vec3 world) {
        // View space looks along positive z here, so view.z serves directly as the distance, with
        // no change of sign.
        const glm::vec4 view = camera.WorldToCameraMatrix() * glm::vec4(world, 1.0f);
        const glm::vec4 clip = camera.ProjectionMatrix() * view;
        // The division by w makes distant points shrink in perspective; an orthographic projection
        // leaves w at 1, so the same code serves both.
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        const Rect pixels = camera.PixelRect();
        // Normalised coordinates run from -1 to 1 over the camera's rectangle. With rect (0.25,
        // 0.1, 0.5, 0.8) on 800 by 600 the pixels are (200, 60, 400, 480), so 0, 0 lands on (400,
        // 300).
        return {pixels.x + (ndc.x * 0.5f + 0.5f) * pixels.width, pixels.y + (ndc.y * 0.5f + 0.5f) * pixels.height, view.z};
    }
};

TEST_F(RenderingCameraMatricesTest, MatricesAgreeWithWorldToScreenPoint) {
    Camera& camera = GameObject::Create("camera").AddComponent<Camera>();
    camera.GetTransform().SetPosition({1, 2, -8});
    // An off-centre rectangle with its own proportions exposes a missing offset or a scale taken
    // from the whole screen.
    camera.rect = Rect(0.25f, 0.1f, 0.5f, 0.8f);
    const glm::vec3 points[] = {{0, 0, 0}, {3, -1, 4}, {-2, 5, 1.5f}};
    for (bool orthographic : {true, false}) {
        camera.orthographic = orthographic;
        for (glm::vec3 angles : {glm::vec3(0, 0, 0), glm::vec3(10, -25, 5)}) {
            camera.GetTransform().SetEulerAngles(angles);
            for (glm::vec3 point : points) {
                const glm::vec3 expected = camera.WorldToScreenPoint(point);
                const glm::vec3 actual = ThroughMatrices(camera, point);
                for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(actual[axis], expected[axis], 1e-3f) << orthographic << " axis " << axis;
            }
        }
    }
}

TEST_F(RenderingCameraMatricesTest, DepthRunsFromNearToFarOverTheClipRange) {
    Camera& camera = GameObject::Create("camera").AddComponent<Camera>();
    camera.nearClipPlane = 0.5f;
    camera.farClipPlane = 50.0f;
    for (bool orthographic : {true, false}) {
        camera.orthographic = orthographic;
        const glm::mat4 projection = camera.ProjectionMatrix();
        // The points are given in view space, at exactly the near and far distances, and must come
        // out at depth -1 and 1 after division by w.
        const glm::vec4 nearPoint = projection * glm::vec4(0, 0, 0.5f, 1);
        const glm::vec4 farPoint = projection * glm::vec4(0, 0, 50.0f, 1);
        EXPECT_NEAR(nearPoint.z / nearPoint.w, -1.0f, 1e-5f);
        EXPECT_NEAR(farPoint.z / farPoint.w, 1.0f, 1e-5f);
    }
}

TEST_F(RenderingCameraMatricesTest, CommandBuffersPerEventAndBadOnesRefused) {
    Camera& camera = GameObject::Create("camera").AddComponent<Camera>();
    auto a = std::make_shared<CommandBuffer>();
    auto b = std::make_shared<CommandBuffer>();
    camera.AddCommandBuffer(CameraEvent::AfterEverything, a);
    camera.AddCommandBuffer(CameraEvent::AfterEverything, b);
    camera.AddCommandBuffer(CameraEvent::BeforeImageEffects, a);
    camera.AddCommandBuffer(CameraEvent::AfterEverything, nullptr);
    camera.AddCommandBuffer(static_cast<CameraEvent>(99), a);
    // The null buffer and the event value outside the enum log one error each, and neither is
    // stored.
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_EQ(camera.GetCommandBuffers(CameraEvent::AfterEverything), (std::vector<std::shared_ptr<CommandBuffer>>{a, b}));
    camera.RemoveCommandBuffer(CameraEvent::AfterEverything, a);
    EXPECT_EQ(camera.GetCommandBuffers(CameraEvent::AfterEverything), (std::vector<std::shared_ptr<CommandBuffer>>{b}));
    // Removing a from one event leaves its entry under the other, so the count is b plus a.
    // Clearing BeforeImageEffects then leaves b alone.
    EXPECT_EQ(camera.CommandBufferCount(), 2);
    camera.RemoveCommandBuffers(CameraEvent::BeforeImageEffects);
    EXPECT_EQ(camera.CommandBufferCount(), 1);

    CommandBuffer buffer;
    auto mesh = std::make_shared<Mesh>();
    auto material = std::make_shared<Material>("Unlit/Color");
    // Five refused calls follow: a null mesh, a fourth argument of 1 on an empty mesh, a matrix of
    // NaN, a blit without a source and a clear colour of NaN. None may leave a command behind.
    buffer.DrawMesh(nullptr, glm::mat4(1.0f), material);
    buffer.DrawMesh(mesh, glm::mat4(1.0f), material, 1);
    buffer.DrawMesh(mesh, glm::mat4(NAN), material);
    buffer.Blit(nullptr, nullptr);
    buffer.ClearRenderTarget(true, true, Color(NAN));
    EXPECT_TRUE(buffer.Commands().empty());
    // The same mesh and material are accepted with an ordinary matrix and the default last
    // argument, so those two were not the cause of the refusals.
    buffer.DrawMesh(mesh, glm::mat4(1.0f), material);
    EXPECT_EQ(buffer.Commands().size(), 1u);
}

}  // namespace
}  // namespace platform
