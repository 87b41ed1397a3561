/*
 * Shared fixture for the 2D physics tests: it builds boxes with or without a body and records what
 * they hear. Each object made through Box carries a ContactJournal that appends to the fixture's
 * one journal, so the order of entries across objects is the order of delivery. Tests build a
 * scene, step it and compare the journal and positions.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Time.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Collision2D.h"
#include "platform/physics2d/ICollisionHandler2D.h"
#include "platform/physics2d/ITriggerHandler2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "support/EngineTest.h"

namespace platform::testing {

// Writes the contact events of its object to a journal: "ball.OnCollisionEnter2D(ground)".
class ContactJournal : public Component, public ICollisionHandler2D, public ITriggerHandler2D {
public:
    // Holds a reference only, so the journal has to outlive the component.
    explicit ContactJournal(std::vector<std::string>& journal) : journal_(journal) {}

    void OnCollisionEnter2D(const Collision2D& collision) override { Note("OnCollisionEnter2D", *collision.collider); }
    void OnCollisionStay2D(const Collision2D& collision) override { Note("OnCollisionStay2D", *collision.collider); }
    void OnCollisionExit2D(const Collision2D& collision) override { Note("OnCollisionExit2D", *collision.collider); }
    void OnTriggerEnter2D(Collider2D& other) override { Note("OnTriggerEnter2D", other); }
    void OnTriggerStay2D(Collider2D& other) override { Note("OnTriggerStay2D", other); }
    void OnTriggerExit2D(Collider2D& other) override { Note("OnTriggerExit2D", other); }

private:
    // The listener comes first and the other object in brackets, so one contact heard by both
    // sides gives two different entries.
    void Note(const char* event, const Collider2D& other) {
        journal_.push_back(GetGameObject().Name() + "." + event + "(" + other.GetGameObject().Name() + ")");
    }

    std::vector<std::string>& journal_;
};

// One fixed step a frame, in metres: gravity (0, -9.81).
class PhysicsTest : public EngineTest {
protected:
    // A restarted engine does not pass through here, so tests that restart it and count on this
    // step set it again.
    PhysicsTest() { Time::SetFixedDeltaTime(kDt); }

    // A box of `size` at `position`, with a contact journal; with a body of `type` unless it stands alone.
    BoxCollider2D& Box(const char* name, glm::vec2 position, glm::vec2 size, std::optional<RigidbodyType2D> type = std::nullopt) {
        GameObject& object = GameObject::Create(name);
        // The position is set before the body and collider are added, so they start in place. All
        // boxes share z = 0.
        object.GetTransform().SetPosition({position, 0.0f});
        if (type) object.AddComponent<Rigidbody2D>().SetBodyType(*type);
        auto& box = object.AddComponent<BoxCollider2D>();
        box.size = size;
        object.AddComponent<ContactJournal>(journal);
        return box;
    }
    // With the default size and position the top is at y = 0.5, so a 1 m box rests with its centre
    // at y = 1.
    BoxCollider2D& Ground(glm::vec2 position = {0, 0}, glm::vec2 size = {20, 1}) { return Box("ground", position, size); }
    BoxCollider2D& Body(const char* name, glm::vec2 position, RigidbodyType2D type = RigidbodyType2D::Dynamic, glm::vec2 size = {1, 1}) {
        return Box(name, position, size, type);
    }

    // The collider's object must have a body: the pointer is dereferenced unchecked, so a box made
    // without a type must not be passed.
    static Rigidbody2D& BodyOf(Collider2D& collider) { return *collider.GetGameObject().GetComponent<Rigidbody2D>(); }
    static glm::vec2 PositionOf(const Component& component) { return glm::vec2(component.GetTransform().Position()); }
};

}  // namespace platform::testing
