/*
 * Tests the path from raw touches, mouse buttons and colliders to handler calls. A test queues
 * input with Touch or the Input injectors, runs frames with Step, and then compares the shared
 * journal, to which the recorder components add entries such as "front.Down". Input queued before
 * a Step is routed during that Step, so the number of steps between events is part of what is
 * tested. Pointers other than finger 0 carry their id in press entries, as in "left.Down#4". The
 * journal keeps growing until a test clears it, so each new scenario starts with a clear.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "UiEventsTestSupport.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/rendering/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Physics2DRaycaster.h"
#include "platform/ui/PhysicsRaycaster.h"

namespace platform::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using UiEventsTest = platform::testing::UiEventsTest;

// `back` covers 100..400 and `front` 200..500 on both axes. The first point, (250, 250), is on
// both, and the image made later wins; (150, 150) is on `back` alone and (700, 700) on neither.
TEST_F(UiEventsTest, PressReleaseAndClickGoToTheTopmostGraphicFrameByFrame) {
    Image& back = MakeImage("back", {100, 100}, {300, 300});
    Image& front = MakeImage("front", {200, 200}, {300, 300});
    back.GetGameObject().AddComponent<PressRecorder>(journal, "back");
    front.GetGameObject().AddComponent<PressRecorder>(journal, "front");

    Touch(0, TouchPhase::Began, {250, 250});
    Step();
    EXPECT_THAT(journal, ElementsAre("front.Down")) << "the press is routed in its own frame, before Update";
    EXPECT_TRUE(eventSystem->IsPointerOverGameObject(0));
    Step();
    EXPECT_THAT(journal, ElementsAre("front.Down")) << "a finger held still sends nothing";
    Touch(0, TouchPhase::Ended, {250, 250});
    Step();
    EXPECT_THAT(journal, ElementsAre("front.Down", "front.Up", "front.Click"));
    // The pointer outlives its release by that one frame, so code that asks during the frame of
    // the tap gets the same answer as on the press. The next Step drops it.
    EXPECT_TRUE(eventSystem->IsPointerOverGameObject(0)) << "the released finger still answers in its last frame";
    Step();
    EXPECT_FALSE(eventSystem->IsPointerOverGameObject(0));

    journal.clear();
    Tap({150, 150});
    EXPECT_THAT(journal, ElementsAre("back.Down", "back.Up", "back.Click"));
    journal.clear();
    Tap({700, 700});
    EXPECT_THAT(journal, IsEmpty());
}

// One way of making the front image give up a tap. setUp changes the front image or the raycaster
// just before the tap, and `receiver` names the image whose recorder must then be called.
struct PassThroughCase {
    const char* label;
    std::function<void(Image& front, GraphicRaycaster& raycaster)> setUp;
    const char* receiver;  // nullptr: nothing is hit
};

TEST_F(UiEventsTest, RaysPassThroughWhatDoesNotTakeThem) {
    // The first row changes nothing and is the control: it proves that `front` takes the tap
    // unless a setting stops it. Disabling the raycaster silences the whole canvas, so there not
    // even `back` is reached.
    const PassThroughCase cases[] = {
        {"raycast target", [](Image&, GraphicRaycaster&) {}, "front"},
        {"raycastTarget off", [](Image& front, GraphicRaycaster&) { front.raycastTarget = false; }, "back"},
        {"group not blocking raycasts",
         [](Image& front, GraphicRaycaster&) { front.GetGameObject().AddComponent<CanvasGroup>().blocksRaycasts = false; }, "back"},
        {"graphic disabled", [](Image& front, GraphicRaycaster&) { front.SetEnabled(false); }, "back"},
        {"raycaster disabled", [](Image&, GraphicRaycaster& raycaster) { raycaster.SetEnabled(false); }, nullptr},
    };
    for (const PassThroughCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case builds its own pair of images below a fresh root, so one call can remove both
        // afterwards.
        GameObject& root = canvas->GetGameObject().AddChild("case");
        RectTransform& rect = root.AddRectTransform();
        // Anchors at opposite corners with no extra size make the root cover the whole canvas,
        // which keeps the image positions below the same as if they were placed on the canvas
        // itself.
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        rect.SetSizeDelta({0, 0});
        rect.SetAnchoredPosition({0, 0});
        Image& back = MakeImage(rect, "back", {100, 100}, {300, 300});
        Image& front = MakeImage(rect, "front", {100, 100}, {300, 300});
        back.GetGameObject().AddComponent<PressRecorder>(journal, "back");
        front.GetGameObject().AddComponent<PressRecorder>(journal, "front");
        c.setUp(front, *raycaster);
        journal.clear();
        Tap({200, 200});
        if (c.receiver) {
            const std::string who = c.receiver;
            EXPECT_THAT(journal, ElementsAre(who + ".Down", who + ".Up", who + ".Click"));
        } else {
            EXPECT_THAT(journal, IsEmpty());
        }
        // The raycaster belongs to the fixture and outlives the case, so it must be switched on
        // again before the next one. The root is destroyed at once, not at the end of a frame, so
        // that the old images cannot take part in the next tap.
        raycaster->SetEnabled(true);
        Object::DestroyImmediate(&root);
    }
}

// Covers two rules: the hit object's parents are searched for a handler, and a click needs press
// and release to resolve to the same handler.
TEST_F(UiEventsTest, HandlersAreFoundUpTheHierarchyAndAClickNeedsTheReleaseOnTheSameHandler) {
    Image& panel = MakeImage("panel", {0, 0}, {400, 400});
    panel.GetGameObject().AddComponent<PressRecorder>(journal, "panel");
    MakeImage(panel.GetRectTransform(), "label", {50, 50}, {100, 100});  // no handlers of its own
    Image& other = MakeImage("other", {500, 0}, {400, 400});
    other.GetGameObject().AddComponent<PressRecorder>(journal, "other");

    // The point is on the label, which is drawn over its parent. The label has no handler, so the
    // events go up to the panel.
    Tap({100, 100});
    EXPECT_THAT(journal, ElementsAre("panel.Down", "panel.Up", "panel.Click"));

    journal.clear();
    Touch(0, TouchPhase::Began, {100, 100});
    Step();
    // The finger ends on `other`, whose recorder stays silent: it got no press, so it gets no
    // release either.
    Touch(0, TouchPhase::Moved, {600, 100});
    Step();
    Touch(0, TouchPhase::Ended, {600, 100});
    Step();
    EXPECT_THAT(journal, ElementsAre("panel.Down", "panel.Up"))
        << "released over another object: no click, and the up goes to the pressed one";

    // The touch ends where it began, so position alone would allow a click. The Canceled phase is
    // what suppresses it, while the Up is still sent so that a pressed handler can return to its
    // idle state.
    journal.clear();
    Touch(0, TouchPhase::Began, {100, 100});
    Step();
    Touch(0, TouchPhase::Canceled, {100, 100});
    Step();
    EXPECT_THAT(journal, ElementsAre("panel.Down", "panel.Up")) << "a cancelled touch is no click";
}

TEST_F(UiEventsTest, DragStartsAtTheThresholdAndRunsBeginDragEndInOrder) {
    Image& knob = MakeImage("knob", {100, 100}, {200, 200});
    knob.GetGameObject().AddComponent<PressRecorder>(journal, "knob");
    auto& drag = knob.GetGameObject().AddComponent<DragRecorder>(journal, "knob");
    // The distances below are chosen around 10 pixels, so the test stops here if the threshold
    // differs.
    ASSERT_EQ(eventSystem->DragThreshold(), 10);

    Touch(0, TouchPhase::Began, {150, 150});
    Step();
    EXPECT_THAT(journal, ElementsAre("knob.Down", "knob.InitDrag"));
    // The offset (6, 8) has length 10, and reaching the threshold is enough. BeginDrag and the
    // first Drag arrive in the same frame, and that first delta holds the whole way from the
    // press.
    Touch(0, TouchPhase::Moved, {156, 158});  // 10 px from the press, on the threshold
    Step();
    EXPECT_THAT(journal, ElementsAre("knob.Down", "knob.InitDrag", "knob.BeginDrag", "knob.Drag"));
    EXPECT_EQ(drag.delta, glm::vec2(6, 8));
    Step();
    EXPECT_EQ(journal.size(), 4u) << "no drag event while the finger stands still";
    // The delta counts from the last position, (156, 158), not from the press: (170 - 156, 150 -
    // 158) = (14, -8).
    Touch(0, TouchPhase::Moved, {170, 150});
    Step();
    ASSERT_EQ(journal.size(), 5u);
    EXPECT_EQ(journal.back(), "knob.Drag");
    EXPECT_EQ(drag.position, glm::vec2(170, 150));
    EXPECT_EQ(drag.delta, glm::vec2(14, -8)) << "the movement since the last frame";
    // The release also moves the finger 5 pixels. That movement is sent as a Drag before Up, so
    // the handler ends at the true final position, and EndDrag closes the sequence after Up.
    Touch(0, TouchPhase::Ended, {175, 150});
    Step();
    EXPECT_THAT(journal, ElementsAre("knob.Down", "knob.InitDrag", "knob.BeginDrag", "knob.Drag", "knob.Drag", "knob.Drag", "knob.Up",
                                     "knob.EndDrag"))
        << "the last movement is dragged before the release, and a drag is no click";

    journal.clear();
    Touch(0, TouchPhase::Began, {150, 150});
    Step();
    // At 9 pixels the drag does not start, so the release still counts as a click although the
    // object has a drag handler.
    Touch(0, TouchPhase::Moved, {159, 150});  // below the threshold
    Step();
    Touch(0, TouchPhase::Ended, {159, 150});
    Step();
    EXPECT_THAT(journal, ElementsAre("knob.Down", "knob.InitDrag", "knob.Up", "knob.Click"));
}

// The threshold scales as 10 pixels per 160 dpi: 96 gives 6, 420 gives 26.25 and so 26, and 320
// gives 20. A dpi of 4 would give 0.25, but the result is kept at 1 or more so that a drag still
// needs some movement.
TEST_F(UiEventsTest, DragThresholdFollowsTheDpiUnlessSet) {
    EXPECT_EQ(EventSystem::DragThresholdForDpi(160), 10);
    EXPECT_EQ(EventSystem::DragThresholdForDpi(96), 6);
    EXPECT_EQ(EventSystem::DragThresholdForDpi(420), 26);
    EXPECT_EQ(EventSystem::DragThresholdForDpi(0), 10) << "unknown dpi";
    EXPECT_EQ(EventSystem::DragThresholdForDpi(4), 1);
    engine().Device().dpi = 320;
    EXPECT_EQ(eventSystem->DragThreshold(), 20);
    // A value set on the event system takes precedence over the one derived from the dpi, which is
    // still 320 here.
    eventSystem->pixelDragThreshold = 3;
    EXPECT_EQ(eventSystem->DragThreshold(), 3);
}

// The finger ids are 4 and 7, so pointers must be looked up by id and not by their place in the
// frame's list of touches. Both fingers act in the same frames, and each keeps its own press,
// delta and drag.
TEST_F(UiEventsTest, TwoFingersAreTwoIndependentPointers) {
    Image& left = MakeImage("left", {0, 0}, {400, 400});
    Image& right = MakeImage("right", {500, 0}, {400, 400});
    left.GetGameObject().AddComponent<PressRecorder>(journal, "left");
    right.GetGameObject().AddComponent<PressRecorder>(journal, "right");
    auto& leftDrag = left.GetGameObject().AddComponent<DragRecorder>(journal, "left");
    auto& rightDrag = right.GetGameObject().AddComponent<DragRecorder>(journal, "right");

    Touch(4, TouchPhase::Began, {100, 100});
    Touch(7, TouchPhase::Began, {600, 100});
    Step();
    // The fingers move 50 and 20 pixels, both past the threshold. Each delta is taken from that
    // finger's own press point.
    Touch(4, TouchPhase::Moved, {100, 150});
    Touch(7, TouchPhase::Moved, {600, 80});
    Step();
    EXPECT_EQ(leftDrag.delta, glm::vec2(0, 50));
    EXPECT_EQ(rightDrag.delta, glm::vec2(0, -20));
    // Finger 4 is not mentioned in this frame: it stays down and gets no events. Lifting finger 7
    // must not end its press or its drag.
    Touch(7, TouchPhase::Ended, {600, 80});
    Step();
    EXPECT_TRUE(eventSystem->IsPointerOverGameObject(4));
    Touch(4, TouchPhase::Ended, {100, 150});
    Step();
    // Within a frame the events are grouped by finger: finger 4 gets its BeginDrag and Drag before
    // finger 7 gets its own. Neither release gives a click, since both fingers were dragging.
    EXPECT_THAT(journal, ElementsAre("left.Down#4", "left.InitDrag", "right.Down#7", "right.InitDrag", "left.BeginDrag", "left.Drag",
                                     "right.BeginDrag", "right.Drag", "right.Up#7", "right.EndDrag", "left.Up#4", "left.EndDrag"));
}

// Button 0 reports as pointer -1 and button 1 as pointer -2, apart from the ids of fingers.
// IsPointerOverGameObject without an argument asks about the mouse.
TEST_F(UiEventsTest, MouseButtonsArePointersOfTheirOwn) {
    Image& target = MakeImage("target", {100, 100}, {200, 200});
    target.GetGameObject().AddComponent<PressRecorder>(journal, "target");
    Input& input = engine().GetInput();

    input.InjectMousePosition({150, 150});
    Step();
    EXPECT_TRUE(eventSystem->IsPointerOverGameObject()) << "the mouse hovers without a press";
    // If both changes were applied in one frame, the button would look untouched and the click
    // would be lost. The release is held back to the next frame, so the handler sees Down and then
    // Up.
    input.InjectMouseButton(0, true);
    input.InjectMouseButton(0, false);  // pressed and released within one frame: two frames
    Step();
    EXPECT_THAT(journal, ElementsAre("target.Down#-1"));
    Step();
    EXPECT_THAT(journal, ElementsAre("target.Down#-1", "target.Up#-1", "target.Click#-1"));

    journal.clear();
    // Button 1 is released away from the target: the Up still goes to the pressed object, and no
    // click follows. The mouse now rests on empty space, so the hover check is false.
    input.InjectMouseButton(1, true);
    Step();
    input.InjectMousePosition({600, 600});
    input.InjectMouseButton(1, false);
    Step();
    EXPECT_THAT(journal, ElementsAre("target.Down#-2", "target.Up#-2"));
    EXPECT_FALSE(eventSystem->IsPointerOverGameObject());

    journal.clear();
    // The mouse lies on the same point as the finger. The journal must show finger 0 alone, with
    // no second set of events from the mouse pointer.
    input.InjectMousePosition({150, 150});
    Touch(0, TouchPhase::Began, {150, 150});
    Step();
    Touch(0, TouchPhase::Ended, {150, 150});
    Step();
    EXPECT_THAT(journal, ElementsAre("target.Down", "target.Up", "target.Click")) << "a touch standing in for the mouse counts once";
}

// The UI bar covers y 0..100, the far box x 400..600 and the near box x 450..650, both boxes y
// 0..200. Each tapped point picks a different set of overlapping targets.
TEST_F(UiEventsTest, TwoDimensionalCollidersTakeWhatTheUiLeaves) {
    MakeImage("bar", {0, 0}, {1000, 100}).GetGameObject().AddComponent<PressRecorder>(journal, "bar");
    // The test gives this object no Camera component, and the taps below then use screen pixels
    // directly as world units.
    GameObject::Create("Camera").AddComponent<Physics2DRaycaster>();
    auto makeBox = [&](const char* name, glm::vec3 position) -> GameObject& {
        GameObject& object = GameObject::Create(name);
        object.GetTransform().SetPosition(position);
        object.AddComponent<BoxCollider2D>().size = {200, 200};
        object.AddComponent<PressRecorder>(journal, name);
        return object;
    };
    makeBox("far", {500, 100, 5});
    GameObject& near = makeBox("near", {550, 100, -1});

    Tap({500, 50});
    EXPECT_THAT(journal, ElementsAre("bar.Down", "bar.Up", "bar.Click")) << "UI first";
    journal.clear();
    // The point is above the bar and inside both boxes. The near box at z -1 wins over the far one
    // at z 5, although the far one was created first.
    Tap({520, 150});
    EXPECT_THAT(journal, ElementsAre("near.Down", "near.Up", "near.Click")) << "then the collider nearest the camera";
    journal.clear();
    // Left of the near box, which starts at x 450, so the far one is the only target.
    Tap({420, 150});
    EXPECT_THAT(journal, ElementsAre("far.Down", "far.Up", "far.Click"));

    journal.clear();
    near.GetComponent<BoxCollider2D>()->SetEnabled(false);
    Tap({520, 150});
    EXPECT_THAT(journal, ElementsAre("far.Down", "far.Up", "far.Click")) << "a disabled collider lets the pointer through";
    // Hovering is not limited to UI: a pointer over a collider counts as over a game object too.
    Touch(0, TouchPhase::Began, {520, 150});
    Step();
    EXPECT_TRUE(eventSystem->IsPointerOverGameObject(0));
}

// With a camera on the raycaster's object, a tap has to be turned from pixels into world space
// before colliders are tested.
TEST_F(UiEventsTest, TwoDimensionalHitsGoThroughTheRaycastersCamera) {
    GameObject& cameraObject = GameObject::Create("Camera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 5.0f;
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    cameraObject.AddComponent<Physics2DRaycaster>();
    GameObject& box = GameObject::Create("box");
    box.GetTransform().SetPosition({2, 2, 0});
    box.AddComponent<BoxCollider2D>().size = {1, 1};
    box.AddComponent<PressRecorder>(journal, "box");

    // The camera works out the pixel for the box's centre, so the test does not depend on the
    // screen size.
    const glm::vec3 onBox = camera.WorldToScreenPoint({2, 2, 0});
    Tap({onBox.x, onBox.y});
    EXPECT_THAT(journal, ElementsAre("box.Down", "box.Up", "box.Click"));
    journal.clear();
    // The box spans 1.5..2.5 in world units. Pixel (2, 2) would hit it if pixels were taken as
    // world units; through this camera it is a point near the lower left corner of the view.
    Tap({2.0f, 2.0f});
    EXPECT_THAT(journal, ElementsAre()) << "screen pixels are not world units under a camera";
}

// All targets lie along one line of sight, so the test shows the order between the kinds of
// collider and then the order by distance within the 3D ones.
TEST_F(UiEventsTest, ThreeDimensionalCollidersTakeWhatTheOthersLeaveNearestFirst) {
    GameObject& cameraObject = GameObject::Create("Camera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    // The 3D raycaster is added first, so the precedence of 2D colliders cannot be an effect of
    // the order of adding.
    cameraObject.AddComponent<PhysicsRaycaster>();
    cameraObject.AddComponent<Physics2DRaycaster>();
    auto makeBox = [&](const char* name, glm::vec3 position) {
        GameObject& object = GameObject::Create(name);
        object.GetTransform().SetPosition(position);
        object.AddComponent<BoxCollider>().size = {2, 2, 1};
        object.AddComponent<PressRecorder>(journal, name);
    };
    // The far box spans x -1..1 around z 5 and the near one x 0..2 around z 0, so a ray through
    // (0.5, 0, 0) enters the near box and goes on into the far one.
    makeBox("far", {0, 0, 5});
    makeBox("near", {1, 0, 0});
    // Left at the origin, in the middle of the near box's depth. The near box's front face at z
    // -0.5 is closer to the camera, so the flat collider's win comes from its kind and not from
    // its distance.
    GameObject& flat = GameObject::Create("flat");
    flat.AddComponent<BoxCollider2D>().size = {1, 1};
    flat.AddComponent<PressRecorder>(journal, "flat");

    const glm::vec3 onBoth = camera.WorldToScreenPoint({0.5f, 0, 0});
    Tap({onBoth.x, onBoth.y});
    EXPECT_THAT(journal, ElementsAre("flat.Down", "flat.Up", "flat.Click")) << "2D colliders before 3D ones";
    journal.clear();
    // With the 2D collider gone, the same tap falls through to the 3D boxes. The far one was made
    // first, so the near one can win only by distance.
    flat.SetActive(false);
    Tap({onBoth.x, onBoth.y});
    EXPECT_THAT(journal, ElementsAre("near.Down", "near.Up", "near.Click")) << "then the nearest 3D collider";
    journal.clear();
    // On its way to (-0.5, 0, 5) the ray stays at negative x, left of the near box, and meets the
    // far box alone.
    const glm::vec3 onFar = camera.WorldToScreenPoint({-0.5f, 0, 5});
    Tap({onFar.x, onFar.y});
    EXPECT_THAT(journal, ElementsAre("far.Down", "far.Up", "far.Click"));
}

// Stands for a faulty handler: it throws on press, and the text of its exception is looked for in
// the log.
class ThrowingHandler : public Component, public IPointerDownHandler {
public:
    void OnPointerDown(PointerEventData&) override { throw std::runtime_error("broken handler"); }
};

TEST_F(UiEventsTest, AFailingHandlerIsLoggedAndTheOthersStillRun) {
    Image& target = MakeImage("target", {100, 100}, {200, 200});
    // Added before the recorder on the same object. If the exception ended the dispatch, later
    // handlers could miss the press, and the release and click could be lost as well.
    target.GetGameObject().AddComponent<ThrowingHandler>();
    target.GetGameObject().AddComponent<PressRecorder>(journal, "target");
    Tap({150, 150});
    EXPECT_THAT(journal, ElementsAre("target.Down", "target.Up", "target.Click"));
    // The entry names the callback, the object and the exception text, which is enough to find the
    // handler at fault.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "OnPointerDown on 'target': broken handler"));
}

TEST_F(UiEventsTest, WithoutAnInputModuleNothingIsRoutedAndOneWarningSaysWhy) {
    // Removed at once, so the module is already gone when the tap's first frame runs. The event
    // system itself stays and has to notice that it has nothing to read input with.
    Object::DestroyImmediate(eventSystem->GetGameObject().GetComponent<StandaloneInputModule>());
    MakeImage("target", {100, 100}, {200, 200}).GetGameObject().AddComponent<PressRecorder>(journal, "target");
    Tap({150, 150});
    EXPECT_THAT(journal, IsEmpty());
    // The count is taken after the whole tap: the warning must appear, but a missing module must
    // not fill the log frame after frame.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "has no enabled StandaloneInputModule"));
}

}  // namespace
}  // namespace platform::testing
