#pragma once

#include <optional>
#include <span>
#include <vector>

#include <box2d/b2_math.h>
#include <glm/vec2.hpp>

class b2Body;
class b2Fixture;
class b2Shape;
struct b2FixtureDef;
struct b2Transform;

namespace platform {

class Collider2D;
class Transform;
struct WorldScale2D;

// Maps a collider's local units into the frame of the body that carries it, in metres.
struct ShapeFrame2D {
    glm::vec2 axisX{1.0f, 0.0f};  // one local unit along x
    glm::vec2 axisY{0.0f, 1.0f};
    glm::vec2 origin{0.0f};

    // The frame of `shape`'s local space in the body whose pose its object `body` shows.
    static ShapeFrame2D Between(const Transform& shape, const Transform& body, const WorldScale2D& scale);

    glm::vec2 Map(glm::vec2 local) const { return origin + axisX * local.x + axisY * local.y; }
    // Equal but for the rounding that moving a body back and forth leaves.
    bool Near(const ShapeFrame2D& other) const;
};

// Adds a collider's shapes to a body as fixtures. A shape too small for the simulation (less than
// Box2D's linear slop across, or collapsed by a scale of zero) is left out: it takes no part.
class ShapeBuilder2D {
public:
    ShapeBuilder2D(b2Body& body, const b2FixtureDef& fixture, const ShapeFrame2D& frame, std::vector<b2Fixture*>& fixtures)
        : body_(body), fixture_(fixture), frame_(frame), fixtures_(fixtures) {}

    void AddBox(glm::vec2 center, glm::vec2 size);
    void AddCircle(glm::vec2 center, float radius);
    // A line through the points (shifted by `offset`), solid from both sides and smooth at its joints:
    // two one-sided Box2D chains, one each way. The adjacent points shape the ends' contacts; without
    // one the line runs on straight beyond its end.
    void AddChain(std::span<const glm::vec2> points, glm::vec2 offset, const std::optional<glm::vec2>& before,
                  const std::optional<glm::vec2>& after);

    // The collider a fixture was built for, and its object's layer.
    static Collider2D& ColliderOf(b2Fixture& fixture);
    static int LayerOf(b2Fixture& fixture);
    // Whether any child of one shape overlaps any child of the other (a chain has one per segment).
    static bool Overlap(const b2Shape& a, const b2Transform& aAt, const b2Shape& b, const b2Transform& bAt);

private:
    void AddChainFixture(std::span<const b2Vec2> vertices, b2Vec2 before, b2Vec2 after);

    b2Body& body_;
    const b2FixtureDef& fixture_;
    const ShapeFrame2D& frame_;
    std::vector<b2Fixture*>& fixtures_;
};

}  // namespace platform
