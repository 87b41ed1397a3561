#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WorldTest.h"
#include "platform/input/Input.h"
#include "platform/physics/IMouseHandler.h"
#include "platform/rendering/Camera.h"

namespace platform::testing {
namespace {

using Strings = std::vector<std::string>;

// Writes the pointer events of its object to a journal: "near.OnMouseDown".
class PointerLog : public Component, public IMouseHandler {
public:
    explicit PointerLog(std::vector<std::string>& journal) : journal_(journal) {}
    void OnMouseDown() override { Note("OnMouseDown"); }
    void OnMouseDrag() override { Note("OnMouseDrag"); }
    void OnMouseUp() override { Note("OnMouseUp"); }
    void OnMouseUpAsButton() override { Note("OnMouseUpAsButton"); }

private:
    void Note(const char* event) { journal_.push_back(GetGameObject().Name() + "." + event); }
    std::vector<std::string>& journal_;
};

// A 1000 x 1000 screen seen by a perspective main camera at z = -10 looking along +z: screen
// (500, 500) looks at the world's origin.
class PhysicsPointerEventsTest : public WorldTest {
protected:
    PhysicsPointerEventsTest() {
        engine().Device().screenWidth = 1000;
        engine().Device().screenHeight = 1000;
        GameObject& cameraObject = GameObject::Create("Main Camera");
        cameraObject.SetTag(Camera::kMainCameraTag);
        cameraObject.GetTransform().SetPosition({0, 0, -10});
        cameraObject.AddComponent<Camera>();
    }

    BoxCollider& Target(const char* name, glm::vec3 position, glm::vec3 size) {
        BoxCollider& box = Box(name, position, size);
        box.GetGameObject().AddComponent<PointerLog>(journal);
        return box;
    }
    // One frame with the mouse at `screen`, its button down or up.
    void Mouse(glm::vec2 screen, bool down) {
        Input& input = engine().GetInput();
        input.InjectMousePosition(screen);
        input.InjectMouseButton(0, down);
        Step();
    }
};

TEST_F(PhysicsPointerEventsTest, APressGoesToTheNearerOfTwoCollidersAndItHearsTheDragAndTheRelease) {
    Target("far", {0, 0, 5}, {6, 6, 1});
    Target("near", {0, 0, 0}, {2, 2, 1});
    Mouse({500, 500}, true);
    EXPECT_EQ(journal, Strings{"near.OnMouseDown"});
    Step();
    EXPECT_EQ(journal.back(), "near.OnMouseDrag");
    Mouse({500, 500}, false);
    EXPECT_EQ(journal, (Strings{"near.OnMouseDown", "near.OnMouseDrag", "near.OnMouseUp", "near.OnMouseUpAsButton"}));

    journal.clear();
    Mouse({510, 500}, true);
    Mouse({900, 900}, false);  // off the box: a release, but no click
    EXPECT_EQ(journal, (Strings{"near.OnMouseDown", "near.OnMouseUp"}));

    journal.clear();
    Mouse({660, 500}, true);  // beside the near box, on the far one
    Mouse({660, 500}, false);
    EXPECT_EQ(journal, (Strings{"far.OnMouseDown", "far.OnMouseUp", "far.OnMouseUpAsButton"}));
}

TEST_F(PhysicsPointerEventsTest, ABoxOfNoDepthTakesPressesAndADestroyedOneHearsNoRelease) {
    BoxCollider& button = Target("button", {0, 0, 0}, {2, 1, 0});
    Mouse({500, 500}, true);
    Mouse({500, 500}, false);
    EXPECT_EQ(journal, (Strings{"button.OnMouseDown", "button.OnMouseUp", "button.OnMouseUpAsButton"}));

    journal.clear();
    Mouse({500, 500}, true);
    Object::DestroyImmediate(&button.GetGameObject());
    Step();
    Mouse({500, 500}, false);
    EXPECT_EQ(journal, Strings{"button.OnMouseDown"});
}

}  // namespace
}  // namespace platform::testing
