/*
 * Checks how a camera converts between screen, viewport and world positions, and how the set of
 * cameras is searched and sorted. The screen is fixed at 1920 by 1080, so expected positions
 * follow from the 16:9 shape and the view size. Screen points carry the distance along the
 * camera's forward axis in z, which is what makes the conversion back to the world possible. The
 * final test covers the choice of the main camera and the order by depth.
 */
#include <gtest/gtest.h>

#include <limits>

#include <glm/gtc/quaternion.hpp>

#include "platform/rendering/Camera.h"
#include "support/EngineTest.h"

namespace platform {
namespace {

class RenderingCameraTest : public testing::EngineTest {
protected:
    RenderingCameraTest() {
        engine().Device().screenWidth = 1920;
        engine().Device().screenHeight = 1080;
    }

    Camera& MakeCamera(const char* name, glm::vec3 position) {
        GameObject& object = GameObject::Create(name);
        object.GetTransform().SetPosition(position);
        return object.AddComponent<Camera>();
    }
};

// Compares each axis with a tolerance of 0.001, since the conversions accumulate float rounding;
// the text names the check that failed.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

TEST_F(RenderingCameraTest, OrthographicCameraMapsTheScreenOntoItsView) {
    Camera& camera = MakeCamera("camera", {10, 20, -10});
    camera.orthographic = true;
    camera.orthographicSize = 5.0f;

    // Size 5 is half the view's height, so half the width is 5 * 16 / 9. Pixel (1440, 270) lies
    // halfway from the centre to the right and bottom edges: x is 10 + 2.5 * 16 / 9, y is 20 - 2.5
    // = 17.5, and distance 3 from z -10 gives -7.
    const struct {
        glm::vec3 screen;
        glm::vec3 world;
    } cases[] = {
        {{960, 540, 10}, {10, 20, 0}},
        {{0, 0, 10}, {10 - 5 * 16.0f / 9.0f, 15, 0}},
        {{1920, 1080, 0}, {10 + 5 * 16.0f / 9.0f, 25, -10}},
        {{1440, 270, 3}, {10 + 2.5f * 16.0f / 9.0f, 17.5f, -7}},
    };
    for (const auto& c : cases) {
        ExpectNear(camera.ScreenToWorldPoint(c.screen), c.world, "screen to world");
        ExpectNear(camera.WorldToScreenPoint(c.world), c.screen, "world to screen");
    }
    const Ray ray = camera.ScreenPointToRay({960, 540, 0});
    ExpectNear(ray.direction, {0, 0, 1}, "orthographic rays run along forward");
    ExpectNear(ray.origin, {10, 20, -10 + camera.nearClipPlane}, "rays start on the near plane");
}

TEST_F(RenderingCameraTest, ASetAspectShapesTheViewApartFromThePixelRectangle) {
    Camera& camera = MakeCamera("camera", {0, 0, -10});
    camera.orthographic = true;
    camera.orthographicSize = 5.0f;
    camera.SetAspect(0.5f * 1920.0f / 1080.0f);
    EXPECT_FLOAT_EQ(camera.Aspect(), 0.5f * 1920.0f / 1080.0f);
    // The pixel rectangle still spans the whole screen, so x 1920 remains the right edge, but that
    // edge now lies 4.44 units from the centre instead of 8.89.
    ExpectNear(camera.ScreenToWorldPoint({1920, 540, 10}), {5 * 0.5f * 16.0f / 9.0f, 0, 0}, "the whole screen shows the narrower view");

    // Zero and NaN leave the earlier override in force; only ResetAspect returns to the shape of
    // the pixel rectangle.
    camera.SetAspect(0.0f);
    camera.SetAspect(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(camera.Aspect(), 0.5f * 1920.0f / 1080.0f) << "refused";
    camera.ResetAspect();
    EXPECT_FLOAT_EQ(camera.Aspect(), 1920.0f / 1080.0f);
}

TEST_F(RenderingCameraTest, PerspectiveCameraWidensWithDistanceAndFollowsItsRotation) {
    Camera& camera = MakeCamera("camera", {0, 0, 0});
    camera.fieldOfView = 90.0f;
    const float aspect = 16.0f / 9.0f;
    // Half of 90 degrees has a tangent of 1, so half the height equals the distance: at distance 2
    // the top right corner is 2 up and 2 * 16 / 9 across.
    ExpectNear(camera.ScreenToWorldPoint({1920, 1080, 2}), {2 * aspect, 2, 2}, "a 90-degree view is as high as it is deep");

    camera.GetTransform().SetEulerAngles({0, 90, 0});  // now looking along +x
    ExpectNear(camera.ScreenToWorldPoint({960, 540, 4}), {4, 0, 0}, "the centre lies along forward");
    const glm::vec3 world(3, 1, -0.5f);
    ExpectNear(camera.ScreenToWorldPoint(camera.WorldToScreenPoint(world)), world, "round trip");
    ExpectNear(camera.ScreenPointToRay({960, 540, 0}).direction, {1, 0, 0}, "the centre ray runs along forward");
}

TEST_F(RenderingCameraTest, ViewportRectangleIsPartOfTheScreen) {
    Camera& camera = MakeCamera("camera", {0, 0, 0});
    camera.orthographic = true;
    camera.rect = Rect(0.5f, 0.0f, 0.5f, 1.0f);
    EXPECT_EQ(camera.PixelRect(), Rect(960, 0, 960, 1080));
    EXPECT_FLOAT_EQ(camera.Aspect(), 960.0f / 1080.0f);
    // Pixel 1440 is the middle of the rectangle from 960 to 1920, hence 0.5; measured over the
    // whole screen it would be 0.75.
    ExpectNear(camera.ScreenToViewportPoint({1440, 540, 1}), {0.5f, 0.5f, 1}, "the viewport runs over the camera's own rectangle");

    // The right edge at 1.3 is cut to 1, leaving 0.2 * 1920 = 384 pixels from 1536. Vertically, -1
    // to 2 is cut to the full 1080.
    camera.rect = Rect(0.8f, -1.0f, 0.5f, 3.0f);
    EXPECT_EQ(camera.PixelRect(), Rect(1536, 0, 384, 1080)) << "clamped to the screen";
    camera.rect.width = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(camera.PixelRect(), Rect()) << "a rectangle that is not a number is empty";
}

TEST_F(RenderingCameraTest, MainIsTheFirstEnabledTaggedCameraAndAllAreByDepth) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& overlay = MakeCamera("overlay", {});
    overlay.depth = 5;
    Camera& first = MakeCamera("first", {});
    first.GetGameObject().SetTag(Camera::kMainCameraTag);
    Camera& second = MakeCamera("second", {});
    second.GetGameObject().SetTag(Camera::kMainCameraTag);
    second.depth = -1;

    // Depth plays no part in choosing the main camera: second has the lower depth, yet first is
    // returned. The list, in contrast, runs by rising depth.
    EXPECT_EQ(Camera::Main(), &first);
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{&second, &first, &overlay}));
    overlay.depth = -5;
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{&overlay, &second, &first})) << "a depth changed later counts";
    // Disabling a camera takes it out of both results, so the other tagged camera becomes the main
    // one.
    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &second);
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{&overlay, &second}));
}

}  // namespace
}  // namespace platform
