/*
 * Turns boxes, circles and lines given in a collider's local units into Box2D fixtures on one
 * body. ShapeFrame2D::Between works out the local axes and origin as the body sees them, in
 * metres. The Add methods map their input through that frame, drop what Box2D could not use, and
 * append the fixtures they create to the caller's list.
 */
#include "platform/physics2d/ShapeBuilder2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_chain_shape.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Pose2D.h"
#include "platform/physics2d/WorldScale2D.h"

namespace platform {
namespace {

constexpr float kFrameTolerance = 1e-5f;

b2Vec2 ToB2(glm::vec2 v) { return b2Vec2(v.x, v.y); }

bool Finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Turns v by -angle, from world directions into those of a body turned by angle: at 90 degrees,
// (0, 1) becomes (1, 0).
glm::vec2 Unturn(glm::vec2 v, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return glm::vec2(c * v.x + s * v.y, -s * v.x + c * v.y);
}

// Not a number is near itself, so a transform that is not finite does not rebuild a shape every step.
bool NearValue(float a, float b) {
    // The tolerance grows with a: about 1e-5 near zero, 0.01 near 1000. The a == b test also
    // catches equal infinities, whose difference is not a number.
    return a == b || std::abs(a - b) <= kFrameTolerance * (1.0f + std::abs(a)) || (std::isnan(a) && std::isnan(b));
}
bool NearValue(glm::vec2 a, glm::vec2 b) { return NearValue(a.x, b.x) && NearValue(a.y, b.y); }

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace

ShapeFrame2D ShapeFrame2D::Between(const Transform& shape, const Transform& body, const WorldScale2D& scale) {
    const glm::mat4& world = shape.LocalToWorldMatrix();
    const Pose2D pose = PoseOf(body);
    const float perUnit = 1.0f / scale.unitsPerMeter;
    // Axes are directions, so only the origin has the body's position taken off, and that before
    // the turn. At 100 units per metre, a shape 200 units to the right of an unturned body gets
    // the origin (2, 0).
    return ShapeFrame2D{Unturn(glm::vec2(world[0]), pose.angle) * perUnit, Unturn(glm::vec2(world[1]), pose.angle) * perUnit,
                        Unturn(glm::vec2(world[3]) - pose.position, pose.angle) * perUnit};
}

bool ShapeFrame2D::Near(const ShapeFrame2D& other) const {
    return NearValue(axisX, other.axisX) && NearValue(axisY, other.axisY) && NearValue(origin, other.origin);
}

void ShapeBuilder2D::AddBox(glm::vec2 center, glm::vec2 size) {
    const glm::vec2 alongX = frame_.axisX * size.x;
    const glm::vec2 alongY = frame_.axisY * size.y;
    const glm::vec2 corner = frame_.Map(center) - (alongX + alongY) * 0.5f;
    // Box2D merges corners closer than half its slop and refuses a polygon with no area.
    const float longest = std::max(glm::length(alongX), glm::length(alongY));
    // Written as !(x > limit) so that not a number fails too. The cross product is the area;
    // divided by the longest side it is the height over that side, so a box skewed almost flat is
    // dropped as well.
    if (!Finite(corner) || !(glm::length(alongX) > b2_linearSlop) || !(glm::length(alongY) > b2_linearSlop) ||
        !(std::abs(Cross(alongX, alongY)) > b2_linearSlop * longest)) {
        return;
    }
    const b2Vec2 corners[4] = {ToB2(corner), ToB2(corner + alongX), ToB2(corner + alongX + alongY), ToB2(corner + alongY)};
    b2PolygonShape polygon;
    polygon.Set(corners, 4);
    // A copy, so the shared definition never points at this local polygon. CreateFixture clones
    // the shape, which may then die here.
    b2FixtureDef def = fixture_;
    def.shape = &polygon;
    fixtures_.push_back(body_.CreateFixture(&def));
}

void ShapeBuilder2D::AddCircle(glm::vec2 center, float radius) {
    const glm::vec2 mapped = frame_.Map(center);
    // A circle cannot become an ellipse, so the longer axis decides: radius 1 with axes of length
    // 2 and 0.5 gives 2.
    const float reach = radius * std::max(glm::length(frame_.axisX), glm::length(frame_.axisY));
    if (!Finite(mapped) || !(reach > 0.0f) || !std::isfinite(reach)) return;
    b2CircleShape circle;
    circle.m_p = ToB2(mapped);
    circle.m_radius = reach;
    b2FixtureDef def = fixture_;
    def.shape = &circle;
    fixtures_.push_back(body_.CreateFixture(&def));
}

void ShapeBuilder2D::AddChain(std::span<const glm::vec2> points, glm::vec2 offset, const std::optional<glm::vec2>& before,
                              const std::optional<glm::vec2>& after) {
    std::vector<b2Vec2> vertices;
    vertices.reserve(points.size());
    for (glm::vec2 point : points) {
        const glm::vec2 mapped = frame_.Map(point + offset);
        if (!Finite(mapped)) return;
        // Points closer than the slop join the next segment instead of making one of their own.
        if (!vertices.empty() && !(b2Distance(vertices.back(), ToB2(mapped)) > b2_linearSlop)) continue;
        vertices.push_back(ToB2(mapped));
    }
    if (vertices.size() < 2) return;
    // A free end runs on straight, so nothing beyond it bends its contacts.
    const auto ghost = [&](const std::optional<glm::vec2>& adjacent, b2Vec2 end, b2Vec2 inner) {
        // An adjacent point that lands on the end gives no direction, so it is treated like a
        // missing one.
        if (adjacent) {
            const glm::vec2 mapped = frame_.Map(*adjacent + offset);
            if (Finite(mapped) && b2Distance(ToB2(mapped), end) > b2_linearSlop) return ToB2(mapped);
        }
        return end + (end - inner);
    };
    // Both are taken before the reversal below, which swaps front and back; the reversed chain
    // therefore gets them in the opposite order.
    const b2Vec2 first = ghost(before, vertices.front(), vertices[1]);
    const b2Vec2 last = ghost(after, vertices.back(), vertices[vertices.size() - 2]);
    // Box2D's chains collide on one side only: one each way makes the line solid from both.
    AddChainFixture(vertices, first, last);
    std::reverse(vertices.begin(), vertices.end());
    AddChainFixture(vertices, last, first);
}

void ShapeBuilder2D::AddChainFixture(std::span<const b2Vec2> vertices, b2Vec2 before, b2Vec2 after) {
    b2ChainShape chain;
    chain.CreateChain(vertices.data(), static_cast<int32>(vertices.size()), before, after);
    b2FixtureDef def = fixture_;
    def.shape = &chain;
    fixtures_.push_back(body_.CreateFixture(&def));
}

bool ShapeBuilder2D::Overlap(const b2Shape& a, const b2Transform& aAt, const b2Shape& b, const b2Transform& bAt) {
    for (int32 i = 0; i < a.GetChildCount(); ++i) {
        for (int32 j = 0; j < b.GetChildCount(); ++j) {
            if (b2TestOverlap(&a, i, &b, j, aAt, bAt)) return true;
        }
    }
    return false;
}

// Valid only for fixtures whose user data holds a pointer cast from exactly Collider2D*; the
// builder passes on the user data of the definition it was given.
Collider2D& ShapeBuilder2D::ColliderOf(b2Fixture& fixture) { return *reinterpret_cast<Collider2D*>(fixture.GetUserData().pointer); }

int ShapeBuilder2D::LayerOf(b2Fixture& fixture) { return ColliderOf(fixture).GetGameObject().Layer(); }

}  // namespace platform
