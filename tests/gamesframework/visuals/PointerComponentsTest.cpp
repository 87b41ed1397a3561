/*
 * Simulates pointer input and checks which components answer it. The canvas tests place graphics
 * at known pixel rectangles, run a frame, tap, and compare the order of entries in a shared
 * journal, to which the press recorders and the button's actions write. The Clickable tests go
 * through a camera and a 2D collider instead: the fixture builds the scene, and its Click helper
 * spreads one press and release over two frames, after which a counter tells whether the callback
 * ran.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamesframework/visuals/ButtonEventHandler.h"
#include "gamesframework/visuals/Clickable.h"
#include "gamesframework/visuals/EmptyGraphic.h"
#include "gamesframework/visuals/Hitbox.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/rendering/Camera.h"
#include "ui/UiEventsTestSupport.h"

namespace gamesframework {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using VisualsPointerTest = platform::testing::UiEventsTest;

// A graphic of the type, 200 x 200 with its bottom-left corner at (100, 100), with a press recorder.
template <class GraphicType>
GraphicType& MakeRayOnly(platform::RectTransform& parent, const std::string& name, std::vector<std::string>& journal) {
    platform::RectTransform& rect = parent.GetGameObject().AddChild(name).AddRectTransform();
    // With both anchors and the pivot at the bottom-left, the size delta is the full size and the
    // anchored position is the rectangle's own corner, so it spans 100 to 300 on both axes.
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta({200, 200});
    rect.SetAnchoredPosition({100, 100});
    auto& graphic = rect.GetGameObject().template AddComponent<GraphicType>();
    rect.GetGameObject().template AddComponent<platform::testing::PressRecorder>(journal, name);
    return graphic;
}

TEST_F(VisualsPointerTest, HitboxesCatchTapsOverTheirRectangleWhileDrawingNothing) {
    Hitbox& hitbox = MakeRayOnly<Hitbox>(canvas->GetRectTransform(), "hitbox", journal);
    EmptyGraphic& empty = MakeRayOnly<EmptyGraphic>(canvas->GetRectTransform(), "empty", journal);
    // Now spans x from 600 to 800, which leaves the gap from 300 to 600 that the last tap, at x =
    // 450, falls into.
    empty.GetRectTransform().SetAnchoredPosition({600, 100});
    Step();

    std::vector<platform::UIVertex> vertices(1);  // what other graphics put there stays
    hitbox.PopulateMesh(vertices);
    empty.PopulateMesh(vertices);
    EXPECT_EQ(vertices.size(), 1u);

    Tap({150, 250});
    Tap({650, 120});
    EXPECT_THAT(journal, ElementsAre("hitbox.Down", "hitbox.Up", "hitbox.Click", "empty.Down", "empty.Up", "empty.Click"));
    journal.clear();
    Tap({450, 150});
    EXPECT_THAT(journal, IsEmpty()) << "between the two rectangles";
}

TEST_F(VisualsPointerTest, AButtonEventHandlerRunsItsActionsAfterTheButtonsOwnHandling) {
    platform::Image& image = MakeImage("button", {100, 100}, {200, 100});
    auto& button = image.GetGameObject().AddComponent<ButtonEventHandler>();
    button.OnClick().AddListener([this] { journal.push_back("click"); });
    // The actions read IsPressed at the moment they run, so the text they record tells whether the
    // button had already handled the event: true in the down action and false in the up action
    // both mean that it had.
    button.Setup([&] { journal.push_back(button.IsPressed() ? "down after press" : "down before press"); },
                 [&] { journal.push_back(button.IsPressed() ? "up before release" : "up after release"); });
    Step();

    Tap({150, 150});
    EXPECT_THAT(journal, ElementsAre("down after press", "up after release", "click"));

    journal.clear();
    // A null action is skipped when its event comes, and the click listener added earlier is not
    // affected by Setup.
    button.Setup([&] { journal.push_back("new down"); }, nullptr);
    Tap({150, 150});
    EXPECT_THAT(journal, ElementsAre("new down", "click")) << "Setup replaces both actions";
}

// A 1000 x 800 screen seen by an orthographic main camera of half-height 4 at the origin: 100 pixels
// per world unit, screen (500, 400) is world (0, 0). A clickable 2 x 2 box sits at the origin.
class VisualsClickableTest : public platform::testing::EngineTest {
protected:
    VisualsClickableTest() {
        engine().Device().screenWidth = 1000;
        engine().Device().screenHeight = 800;
        platform::GameObject& cameraObject = platform::GameObject::Create("Main Camera");
        cameraObject.SetTag(platform::Camera::kMainCameraTag);
        cameraObject.GetTransform().SetPosition({0, 0, -10});
        auto& camera = cameraObject.AddComponent<platform::Camera>();
        camera.orthographic = true;
        camera.orthographicSize = 4.0f;
        platform::GameObject& box = platform::GameObject::Create("box");
        // Reaches 1 unit, or 100 pixels, to each side of the centre: 400 to 600 across and 300 to
        // 500 up the screen.
        box.AddComponent<platform::BoxCollider2D>().size = {2, 2};
        clickable = &box.AddComponent<Clickable>();
        clickable->AddOnClickCallback([this] { ++clicks; });
        Step();
    }

    // Press and release each get a frame of their own, so the components see the button go down
    // and then up. The position is set before the button changes, so each change happens at the
    // intended place.
    void Click(glm::vec2 press, glm::vec2 release) {
        platform::Input& input = engine().GetInput();
        input.InjectMousePosition(press);
        input.InjectMouseButton(0, true);
        Step();
        input.InjectMousePosition(release);
        input.InjectMouseButton(0, false);
        Step();
    }

    Clickable* clickable = nullptr;
    int clicks = 0;
};

TEST_F(VisualsClickableTest, APressAndReleaseOverTheColliderRunsTheCallbackWhileEnabled) {
    EXPECT_TRUE(clickable->IsEnable());
    // The release is 0.4 and 0.2 units off the centre, still within the box's reach of 1, so press
    // and release need not be at the same point.
    Click({500, 400}, {540, 380});
    EXPECT_EQ(clicks, 1);
    // Pixel 900 is world x = 4, well outside the box.
    Click({500, 400}, {900, 400});
    EXPECT_EQ(clicks, 1) << "released away from the collider";

    clickable->SetIsEnable(false);
    Click({500, 400}, {500, 400});
    EXPECT_EQ(clicks, 1) << "switched off";

    clickable->SetIsEnable(true);
    int replaced = 0;
    // The component holds one callback: despite the name, this call drops the one set by the
    // fixture.
    clickable->AddOnClickCallback([&] { ++replaced; });
    Click({500, 400}, {500, 400});
    EXPECT_EQ(clicks, 1) << "the callback was replaced";
    EXPECT_EQ(replaced, 1);

    // Null clears the callback, and a click then runs nothing.
    clickable->AddOnClickCallback(nullptr);
    Click({500, 400}, {500, 400});
    EXPECT_EQ(replaced, 1);
    EXPECT_FALSE(log.Contains(platform::LogLevel::Warning, "Clickable"));
}

TEST_F(VisualsClickableTest, AClickableWithoutAColliderIsReported) {
    platform::GameObject::Create("loose").AddComponent<Clickable>();
    Step();
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "Clickable: 'loose' has no 2D collider"));
}

}  // namespace
}  // namespace gamesframework
