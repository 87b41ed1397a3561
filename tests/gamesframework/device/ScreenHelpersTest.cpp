/*
 * Checks two things measured against an orthographic camera on a 1920 by 1080 screen: a handler
 * that sets the camera's size and derives nine points from it, and a box of four trigger colliders
 * laid around the view. The tests mostly build an object inactive, add components and set fields,
 * then activate it, because activation is when the components read those fields. Step advances the
 * engine where a result is due later or must stay the same. The handler's errors are read from the
 * engine's log, the box's messages from a recording logger passed to Construct.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "gamesframework/device/DeathBox.h"
#include "gamesframework/device/ViewportHandler.h"
#include "gamesframework/scenedata/TBTag.h"
#include "support/EngineTest.h"
#include "support/RecordingLogger.h"

namespace gamesframework {
namespace {

using platform::Camera;
using platform::GameObject;

// Absolute tolerance, for values that pass through the aspect ratio: 10 * 16 / 9, for one, has no
// exact float.
constexpr float kTolerance = 1e-4f;

void ExpectNear(glm::vec2 actual, glm::vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
}

// z is compared exactly. The points lie on the plane z = 0 whatever the camera's z is, so no
// rounding is expected there.
void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_EQ(actual.z, expected.z);
}

// A 16:9 screen.
class DeviceScreenTest : public platform::testing::EngineTest {
protected:
    // The screen size has to be in place before a camera's view is measured, because the width of
    // a view is its height times 1920 / 1080.
    DeviceScreenTest() {
        engine().Device().screenWidth = 1920;
        engine().Device().screenHeight = 1080;
    }

    // An orthographic camera at `position`; its object stays inactive until activated.
    static Camera& MakeCamera(const std::string& name, glm::vec3 position, float orthographicSize) {
        GameObject& object = GameObject::Create(name);
        // Deactivated before the camera is added, so that nothing added here or by the caller
        // starts up with its fields half set.
        object.SetActive(false);
        object.GetTransform().SetPosition(position);
        auto& camera = object.AddComponent<Camera>();
        camera.orthographic = true;
        camera.orthographicSize = orthographicSize;
        return camera;
    }
};

using DeviceViewportTest = DeviceScreenTest;

// Landscape takes UnitsSize as the width: 20 units at 16:9 give a height of 20 * 9 / 16 = 11.25,
// and orthographicSize is half of that, 5.625. The size of 1 given to the camera is overwritten.
TEST_F(DeviceViewportTest, LandscapeFixesTheWidthAndPlacesTheNinePointsAroundTheCamera) {
    Camera& camera = MakeCamera("Camera", {3.0f, -2.0f, -10.0f}, 1.0f);
    auto& handler = camera.GetGameObject().AddComponent<ViewportHandler>();
    handler.constraint = ViewportHandler::Constraint::Landscape;
    handler.UnitsSize = 20.0f;
    camera.GetGameObject().SetActive(true);

    EXPECT_EQ(ViewportHandler::Instance(), &handler);
    EXPECT_EQ(handler.camera.Get(), &camera);
    EXPECT_NEAR(camera.orthographicSize, 5.625f, kTolerance);
    EXPECT_NEAR(handler.Height(), 11.25f, kTolerance);
    EXPECT_NEAR(handler.Width(), 20.0f, kTolerance);
    // Around the camera at (3, -2) the edges are x = 3 - 10 = -7 and 3 + 10 = 13, and y = -2 -
    // 5.625 = -7.625 and -2 + 5.625 = 3.625.
    ExpectNear(handler.BottomLeft(), {-7.0f, -7.625f, 0.0f});
    ExpectNear(handler.BottomCenter(), {3.0f, -7.625f, 0.0f});
    ExpectNear(handler.BottomRight(), {13.0f, -7.625f, 0.0f});
    ExpectNear(handler.MiddleLeft(), {-7.0f, -2.0f, 0.0f});
    ExpectNear(handler.MiddleCenter(), {3.0f, -2.0f, 0.0f});
    ExpectNear(handler.MiddleRight(), {13.0f, -2.0f, 0.0f});
    ExpectNear(handler.TopLeft(), {-7.0f, 3.625f, 0.0f});
    ExpectNear(handler.TopCenter(), {3.0f, 3.625f, 0.0f});
    ExpectNear(handler.TopRight(), {13.0f, 3.625f, 0.0f});

    // Computed once: moving the camera later changes nothing until asked.
    camera.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    Step();
    ExpectNear(handler.MiddleCenter(), {3.0f, -2.0f, 0.0f});
    handler.ComputeResolution();
    ExpectNear(handler.MiddleCenter(), {0.0f, 0.0f, 0.0f});
}

// The constraint keeps its default, under which UnitsSize is the height: 10 units give an
// orthographicSize of 5 and a width of about 17.78.
TEST_F(DeviceViewportTest, PortraitByDefaultFixesTheHeight) {
    Camera& camera = MakeCamera("Camera", {0.0f, 0.0f, -10.0f}, 1.0f);
    auto& handler = camera.GetGameObject().AddComponent<ViewportHandler>();
    handler.UnitsSize = 10.0f;
    camera.GetGameObject().SetActive(true);

    EXPECT_NEAR(camera.orthographicSize, 5.0f, kTolerance);
    EXPECT_NEAR(handler.Height(), 10.0f, kTolerance);
    EXPECT_NEAR(handler.Width(), 10.0f * 16.0f / 9.0f, kTolerance);
    ExpectNear(handler.TopRight(), {handler.Width() / 2.0f, 5.0f, 0.0f});
}

TEST_F(DeviceViewportTest, BadSizesAndAMissingCameraAreRefusedWithAnError) {
    Camera& camera = MakeCamera("Camera", {0.0f, 0.0f, -10.0f}, 4.0f);
    auto& handler = camera.GetGameObject().AddComponent<ViewportHandler>();
    camera.GetGameObject().SetActive(true);
    // Read after activation, so this is the size the handler has already set, and a refused
    // UnitsSize must leave it standing.
    const float sized = camera.orthographicSize;
    // NaN is a case of its own: it compares false with everything, so a plain test for <= 0 would
    // let it through.
    for (float bad : {0.0f, -3.0f, std::nanf("")}) {
        handler.UnitsSize = bad;
        handler.ComputeResolution();
        EXPECT_EQ(camera.orthographicSize, sized);
    }
    // One error for each refused size, and none from the activation before the loop.
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 3u);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "[ViewportHandler] UnitsSize must be a positive number"));

    // This object is never deactivated, so the handler starts up inside AddComponent and its error
    // is logged without a Step.
    auto& lonely = GameObject::Create("NoCamera").AddComponent<ViewportHandler>();
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "[ViewportHandler] 'NoCamera' has no camera to size"));
    EXPECT_EQ(lonely.Width(), 0.0f);
    EXPECT_EQ(ViewportHandler::Instance(), &lonely);  // the last one created, camera or not

    // Destroying the current instance leaves null. The first handler is still alive on its camera
    // but doesn't take the place back.
    platform::Object::DestroyImmediate(&lonely.GetGameObject());
    EXPECT_EQ(ViewportHandler::Instance(), nullptr);
}

// A death box at the origin with padding 5 and a TBTag "Hazard".
class DeviceDeathBoxTest : public DeviceScreenTest {
protected:
    // The member initializer has created the tag manager before this body runs, so it can be
    // filled here.
    DeviceDeathBoxTest() { tags->tags = {"Hazard"}; }

    // The box's object stays inactive until activated, so fields can be set first.
    DeathBox& MakeDeathBox(bool withTag = true) {
        GameObject& object = GameObject::Create("DeathBox");
        object.SetActive(false);
        if (withTag) {
            auto& tag = object.AddComponent<TBTag>();
            tag.tagManager = tags;
            tag.tagTB = "Hazard";
        }
        auto& box = object.AddComponent<DeathBox>();
        // The logger goes in before activation, since the running box reports through it which
        // camera it uses or what it lacks.
        box.Construct(recording.logger);
        return box;
    }
    // A main camera showing 20 x 11.25 units.
    static Camera& MakeMainCamera() {
        // A half height of 5.625 makes the view 11.25 high and 11.25 * 16 / 9 = 20 wide.
        Camera& camera = MakeCamera("Main Camera", {0.0f, 0.0f, -10.0f}, 5.625f);
        camera.GetGameObject().SetTag(Camera::kMainCameraTag);
        camera.GetGameObject().SetActive(true);
        return camera;
    }
    // Names come in child order, so comparing the whole list checks the number of colliders and
    // their order too.
    static std::vector<std::string> ChildNames(const DeathBox& box) {
        std::vector<std::string> names;
        const platform::Transform& transform = box.GetTransform();
        for (size_t i = 0; i < transform.ChildCount(); ++i) names.push_back(transform.GetChild(i).GetGameObject().Name());
        return names;
    }

    std::shared_ptr<TBTagManager> tags = std::make_shared<TBTagManager>();
    platform::testing::RecordingLogger recording;
};

TEST_F(DeviceDeathBoxTest, FourTaggedTriggersSurroundTheMainCamerasView) {
    MakeMainCamera();
    DeathBox& box = MakeDeathBox();
    box.GetGameObject().SetActive(true);
    Step();

    EXPECT_TRUE(recording.destination->LoggedExactly(logger::Level::Info, "[DeathBox] Using main camera"));
    EXPECT_EQ(ChildNames(box), (std::vector<std::string>{"TopCollider", "BottomCollider", "RightCollider", "LeftCollider"}));
    struct Expected {
        platform::BoxCollider2D* collider;
        const char* name;
        glm::vec2 size;
        glm::vec2 offset;
    };
    // With a view of 20 x 11.25 and padding 5, the side colliders are 11.25 + 2 * 5 = 21.25 high
    // at x = 10 + 5 = 15 either way, and the top and bottom ones are 20 + 2 * 5 = 30 wide at y =
    // 5.625 + 5 = 10.625 either way. The thickness is 4.
    const Expected expected[] = {
        {box.right.Get(), "RightCollider", {4.0f, 21.25f}, {15.0f, 0.0f}},
        {box.left.Get(), "LeftCollider", {4.0f, 21.25f}, {-15.0f, 0.0f}},
        {box.top.Get(), "TopCollider", {30.0f, 4.0f}, {0.0f, 10.625f}},
        {box.bottom.Get(), "BottomCollider", {30.0f, 4.0f}, {0.0f, -10.625f}},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name);
        ASSERT_NE(e.collider, nullptr);
        EXPECT_EQ(e.collider->GetGameObject().Name(), e.name);
        EXPECT_TRUE(e.collider->isTrigger);
        ExpectNear(e.collider->size, e.size);
        ExpectNear(e.collider->offset, e.offset);
        const TBTag* tag = e.collider->GetGameObject().GetComponent<TBTag>();
        ASSERT_NE(tag, nullptr);
        EXPECT_EQ(tag->Tag(), "Hazard");
        // The copied tag shares the same manager object; an equal copy of it would fail here.
        EXPECT_EQ(tag->tagManager, tags);
    }
}

TEST_F(DeviceDeathBoxTest, TheVariablesCameraComesBeforeTheMainOneAndAGivenCameraBeforeBoth) {
    MakeMainCamera();
    Camera& other = MakeCamera("Other Camera", {0.0f, 0.0f, -10.0f}, 2.8125f);  // 10 x 5.625 units
    other.GetGameObject().SetActive(true);

    DeathBox& fromVariable = MakeDeathBox();
    fromVariable.cameraObject = std::make_shared<GameObjectVariable>("CameraVariable");
    fromVariable.cameraObject->UpdateValue(&other.GetGameObject());
    fromVariable.GetGameObject().SetActive(true);
    Step();
    EXPECT_EQ(fromVariable._camera.Get(), &other);
    // Half the width of 10 plus the padding of 5. The main camera's view would have given 15.
    ExpectNear(fromVariable.right->offset, {10.0f, 0.0f});
    EXPECT_EQ(recording.destination->Count(logger::Level::Info), 1u);  // the same line for either camera

    // The first box's line has to go, or the check for no info lines at the end would find it.
    recording.destination->Clear();
    DeathBox& given = MakeDeathBox();
    // A camera that is already set needs no lookup, so nothing is logged. Its 10-unit view makes
    // the top collider 10 + 2 * 5 = 20 wide.
    given._camera = &other;
    given.GetGameObject().SetActive(true);
    Step();
    ExpectNear(given.top->size, {20.0f, 4.0f});
    EXPECT_FALSE(recording.destination->Any(logger::Level::Info));
}

TEST_F(DeviceDeathBoxTest, ReEnablingResizesTheSameColliders) {
    Camera& camera = MakeMainCamera();
    DeathBox& box = MakeDeathBox();
    box.GetGameObject().SetActive(true);
    Step();
    platform::BoxCollider2D* right = box.right.Get();

    camera.orthographicSize = 2.8125f;
    box.GetGameObject().SetActive(false);
    // No Step follows, so the resizing must be done when SetActive returns. The view is now 10 x
    // 5.625, which gives a height of 5.625 + 10 = 15.625 and offsets of 5 + 5 = 10 and -(2.8125 +
    // 5) = -7.8125.
    box.GetGameObject().SetActive(true);

    EXPECT_EQ(box.right.Get(), right);
    EXPECT_EQ(ChildNames(box).size(), 4u);
    ExpectNear(box.right->size, {4.0f, 15.625f});
    ExpectNear(box.right->offset, {10.0f, 0.0f});
    ExpectNear(box.bottom->offset, {0.0f, -7.8125f});
}

TEST_F(DeviceDeathBoxTest, WithoutATagOrACameraTheBoxesAreLeftAloneWithAnError) {
    MakeMainCamera();
    DeathBox& untagged = MakeDeathBox(false);
    untagged.GetGameObject().SetActive(true);
    Step();
    EXPECT_TRUE(recording.destination->LoggedExactly(logger::Level::Error,
                                                     "[DeathBox] 'DeathBox' has no TBTag for its colliders to copy; no colliders made"));
    EXPECT_TRUE(ChildNames(untagged).empty());
    EXPECT_FALSE(untagged.top);

    // The main camera from the first half would otherwise still be found.
    platform::Object::DestroyImmediate(&Camera::Main()->GetGameObject());
    DeathBox& blind = MakeDeathBox();
    blind.GetGameObject().SetActive(true);
    Step();
    EXPECT_TRUE(
        recording.destination->LoggedExactly(logger::Level::Error, "[DeathBox] 'DeathBox' has no camera; the borders keep their sizes"));
    // The tag is there, so the colliders are made, but with no view to measure they stay at 1 x 1.
    ASSERT_TRUE(blind.top);
    EXPECT_EQ(blind.top->size, glm::vec2(1.0f, 1.0f));
}

}  // namespace
}  // namespace gamesframework
