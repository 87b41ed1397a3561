/*
 * Drives presses and releases through the input of a running engine and counts which click
 * handlers fire. A click needs the press and the release to land on the same enabled collider,
 * seen through the main camera; the handlers on that collider's object are then called. The
 * fixture fixes the screen and camera so that pixel positions convert to world positions by simple
 * arithmetic, and each test places boxes, injects events and reads the counters.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/input/Input.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/IMouseAsButtonHandler.h"
#include "platform/rendering/Camera.h"
#include "support/EngineTest.h"

namespace platform::testing {
namespace {

class ClickCounter : public Component, public IMouseAsButtonHandler {
public:
    void OnMouseUpAsButton() override {
        ++clicks;
        // The count goes up before the throw, so a handler that fails still shows that it was
        // called.
        if (fail) throw std::runtime_error("handler failed");
    }
    int clicks = 0;
    bool fail = false;
};

// A 1000 x 1000 screen seen by an orthographic main camera of half-height 5 at the origin: 100
// pixels per world unit, screen (500, 500) is world (0, 0).
class InputColliderMouseEventsTest : public EngineTest {
protected:
    InputColliderMouseEventsTest() {
        engine().Device().screenWidth = 1000;
        engine().Device().screenHeight = 1000;
        GameObject& cameraObject = GameObject::Create("Main Camera");
        cameraObject.SetTag(Camera::kMainCameraTag);
        cameraObject.GetTransform().SetPosition({0, 0, -10});
        camera = &cameraObject.AddComponent<Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 5.0f;
    }

    // A 2 x 2 box centred on the world point, with a counter.
    ClickCounter& MakeBox(const char* name, glm::vec2 centre) {
        GameObject& object = GameObject::Create(name);
        object.GetTransform().SetPosition({centre, 0});
        object.AddComponent<BoxCollider2D>().size = {2, 2};
        return object.AddComponent<ClickCounter>();
    }

    // Position and button are injected before the same step, so that one frame sees the button go
    // down at this point. A click test needs Press and Release as two calls, hence two frames.
    void Press(glm::vec2 screen) {
        engine().GetInput().InjectMousePosition(screen);
        engine().GetInput().InjectMouseButton(0, true);
        Step();
    }
    void Release(glm::vec2 screen) {
        engine().GetInput().InjectMousePosition(screen);
        engine().GetInput().InjectMouseButton(0, false);
        Step();
    }

    Camera* camera = nullptr;
};

TEST_F(InputColliderMouseEventsTest, APressAndReleaseOverTheSameColliderClicksItsObjectOnly) {
    ClickCounter& box = MakeBox("box", {0, 0});
    ClickCounter& other = MakeBox("other", {3, 0});
    ClickCounter& disabled = box.GetGameObject().AddComponent<ClickCounter>();
    disabled.SetEnabled(false);

    // Half a world unit off the box centre on both axes, inside its half-width of 1.
    Press({450, 450});
    EXPECT_EQ(box.clicks, 0) << "the press alone is no click";
    // (590 - 500) / 100 = 0.9 units across and 0.2 along the other axis: a move of more than a
    // unit that stays inside the box.
    Release({590, 520});  // moved, but still over the box
    EXPECT_EQ(box.clicks, 1);
    EXPECT_EQ(disabled.clicks, 0) << "disabled components take no click";
    EXPECT_EQ(other.clicks, 0);
    // Three idle frames show that the finished click is not delivered again.
    Step(3);
    EXPECT_EQ(box.clicks, 1) << "one click per release";

    // Screen x 810 is world x 3.1, inside the second box, which spans 2 to 4.
    Press({810, 500});
    Release({810, 500});
    EXPECT_EQ(other.clicks, 1);
    EXPECT_EQ(box.clicks, 1);
}

TEST_F(InputColliderMouseEventsTest, AReleaseAwayFromThePressedColliderIsNoClick) {
    ClickCounter& box = MakeBox("box", {0, 0});
    ClickCounter& other = MakeBox("other", {3, 0});

    // Three misses in a row: from box to box, from box to empty space, and from empty space to
    // box. World x is 0, then 3, then -4 for the far corner.
    Press({500, 500});
    Release({800, 500});  // over another collider
    Press({500, 500});
    Release({100, 100});  // over nothing
    Press({100, 100});
    Release({500, 500});  // pressed over nothing
    EXPECT_EQ(box.clicks, 0);
    EXPECT_EQ(other.clicks, 0);

    // A proper click at the end proves that the misses left no stale pressed collider behind.
    Press({500, 500});
    Release({500, 500});
    EXPECT_EQ(box.clicks, 1) << "a click after misses still counts";
}

TEST_F(InputColliderMouseEventsTest, AColliderGoneBeforeTheReleaseIsNotClicked) {
    ClickCounter& box = MakeBox("box", {0, 0});
    Press({500, 500});
    Object::Destroy(&box.GetGameObject());
    // Lets a frame pass with the object destroyed and the button still held, before another box
    // takes its place at the same point.
    Step();
    ClickCounter& replacement = MakeBox("replacement", {0, 0});
    Release({500, 500});
    EXPECT_EQ(replacement.clicks, 0) << "the release does not click what the press did not land on";

    Press({500, 500});
    // The press did land on this collider; switching it off between press and release is what
    // cancels the click.
    replacement.GetGameObject().GetComponent<BoxCollider2D>()->SetEnabled(false);
    Release({500, 500});
    EXPECT_EQ(replacement.clicks, 0) << "a disabled collider is not under the mouse";
}

TEST_F(InputColliderMouseEventsTest, WithoutAMainCameraNothingIsClicked) {
    ClickCounter& box = MakeBox("box", {0, 0});
    // The camera stays alive and merely loses its tag, so the test covers finding the main camera
    // by tag.
    camera->GetGameObject().SetTag("Untagged");
    Press({500, 500});
    Release({500, 500});
    EXPECT_EQ(box.clicks, 0);
}

TEST_F(InputColliderMouseEventsTest, ATapStandsInForTheMouseAndAFailingHandlerIsLogged) {
    ClickCounter& box = MakeBox("box", {0, 0});
    box.fail = true;
    ClickCounter& second = box.GetGameObject().AddComponent<ClickCounter>();
    // No mouse event is injected here: the touch alone has to act as button 0. Two handlers sit on
    // one object, and the first one throws, so the second count shows that the exception stops
    // neither the loop nor the frame.
    engine().GetInput().InjectTouch(0, TouchPhase::Began, {500, 500});
    Step();
    engine().GetInput().InjectTouch(0, TouchPhase::Ended, {500, 500});
    Step();
    EXPECT_EQ(box.clicks, 1);
    EXPECT_EQ(second.clicks, 1) << "the other handlers still run";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "OnMouseUpAsButton"));
}

}  // namespace
}  // namespace platform::testing
