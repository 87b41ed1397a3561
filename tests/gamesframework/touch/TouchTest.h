/*
 * Gives touch tests a world to touch: a fixed camera, box colliders and pickable objects on new
 * game objects, and touches injected at world positions. The camera turns each world position into
 * screen pixels, so a test can aim at an object by the coordinates it was made with.
 */
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "gamesframework/touch/PickableObject.h"
#include "platform/input/Touch.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/rendering/Camera.h"
#include "support/EngineTest.h"

namespace gamesframework::testing {

// An orthographic camera at (0, 0, -10) looking along +z over the 1280 x 720 desktop screen
// (72 pixels a world unit), and pickable 2 x 2 boxes; touches are given in world units.
class TouchTest : public platform::testing::EngineTest {
protected:
    // The member is a reference and has to be bound here; the base fixture is already constructed
    // when MakeCamera() creates its object.
    TouchTest() : camera(MakeCamera()) {}

    static platform::Camera& MakeCamera() {
        platform::GameObject& object = platform::GameObject::Create("Camera");
        object.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        auto& camera = object.AddComponent<platform::Camera>();
        camera.orthographic = true;
        // Half the visible height: 10 units over 720 pixels give the 72 pixels a unit.
        camera.orthographicSize = 5.0f;
        return camera;
    }

    static platform::BoxCollider2D& MakeBox(const std::string& name, glm::vec3 position, glm::vec2 size = {2.0f, 2.0f}) {
        platform::GameObject& object = platform::GameObject::Create(name);
        object.GetTransform().SetPosition(position);
        auto& box = object.AddComponent<platform::BoxCollider2D>();
        box.size = size;
        return box;
    }

    static PickableObject& MakePickable(const std::string& name, glm::vec3 position) {
        return MakeBox(name, position).GetGameObject().AddComponent<PickableObject>();
    }

    void Touch(int finger, platform::TouchPhase phase, glm::vec2 world) {
        // World (1, 0) becomes pixel (712, 360), which is 640 + 72 across and the middle of the
        // height. This only injects; the test has to step the frame.
        engine().GetInput().InjectTouch(finger, phase, glm::vec2(camera.WorldToScreenPoint(glm::vec3(world, 0.0f))));
    }

    static glm::vec2 Xy(const platform::Component& component) { return glm::vec2(component.GetTransform().Position()); }

    platform::Camera& camera;
};

}  // namespace gamesframework::testing
