#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <glm/vec3.hpp>

#include "platform/assets/Mesh.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ICollisionHandler.h"
#include "platform/physics/ITriggerHandler.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/EngineTest.h"

namespace platform::testing {

// Writes the 3D contact events of its object to a journal: "ball.OnCollisionEnter(floor)".
class ContactLog : public Component, public ICollisionHandler, public ITriggerHandler {
public:
    explicit ContactLog(std::vector<std::string>& journal) : journal_(journal) {}

    void OnCollisionEnter(const Collision& collision) override { Note("Collision", "Enter", *collision.collider); }
    void OnCollisionStay(const Collision& collision) override { Note("Collision", "Stay", *collision.collider); }
    void OnCollisionExit(const Collision& collision) override { Note("Collision", "Exit", *collision.collider); }
    void OnTriggerEnter(Collider& other) override { Note("Trigger", "Enter", other); }
    void OnTriggerStay(Collider& other) override { Note("Trigger", "Stay", other); }
    void OnTriggerExit(Collider& other) override { Note("Trigger", "Exit", other); }

private:
    void Note(std::string_view kind, std::string_view phase, const Collider& other) {
        journal_.push_back(fmt::format("{}.On{}{}({})", GetGameObject().Name(), kind, phase, other.GetGameObject().Name()));
    }

    std::vector<std::string>& journal_;
};

enum class BodyKind { None, Dynamic, Kinematic };

// A square of `side` in the xz plane at height `y`, from the origin toward +x and +z, its front up.
inline std::shared_ptr<Mesh> Square(float side, float y) {
    auto mesh = std::make_shared<Mesh>();
    const glm::vec3 vertices[] = {{0, y, 0}, {0, y, side}, {side, y, side}, {side, y, 0}};
    const uint32_t triangles[] = {0, 1, 2, 0, 2, 3};
    mesh->SetVertices(vertices);
    mesh->SetTriangles(triangles, 0);
    return mesh;
}

// One fixed step a frame; gravity (0, -9.81, 0).
class WorldTest : public EngineTest {
protected:
    WorldTest() { Time::SetFixedDeltaTime(kDt); }

    // A new engine, stepped as this one was.
    void Restart() {
        RestartEngine();
        Time::SetFixedDeltaTime(kDt);
        journal.clear();
    }
    BoxCollider& Box(const char* name, glm::vec3 position, glm::vec3 size = glm::vec3(1.0f), BodyKind kind = BodyKind::None) {
        auto& box = Make<BoxCollider>(name, position, kind);
        box.size = size;
        return box;
    }
    SphereCollider& Ball(const char* name, glm::vec3 position, float radius = 0.5f, BodyKind kind = BodyKind::Dynamic) {
        auto& ball = Make<SphereCollider>(name, position, kind);
        ball.radius = radius;
        return ball;
    }
    // A floor whose top is at y = 0.
    BoxCollider& Floor() { return Box("floor", {0, -0.5f, 0}, {20, 1, 20}); }

    static Rigidbody& BodyOf(const Collider& collider) { return *collider.GetGameObject().GetComponent<Rigidbody>(); }
    static glm::vec3 PositionOf(const Component& component) { return component.GetTransform().Position(); }

private:
    // A collider at `position`, with a contact log, and a body of `kind`.
    template <class Shape>
    Shape& Make(const char* name, glm::vec3 position, BodyKind kind) {
        GameObject& object = GameObject::Create(name);
        object.GetTransform().SetPosition(position);
        if (kind != BodyKind::None) object.AddComponent<Rigidbody>().SetIsKinematic(kind == BodyKind::Kinematic);
        auto& shape = object.AddComponent<Shape>();
        object.AddComponent<ContactLog>(journal);
        return shape;
    }
};

}  // namespace platform::testing
