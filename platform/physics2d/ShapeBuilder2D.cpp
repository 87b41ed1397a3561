#include "platform/physics2d/ShapeBuilder2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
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

glm::vec2 Unturn(glm::vec2 v, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return glm::vec2(c * v.x + s * v.y, -s * v.x + c * v.y);
}

// Not a number is near itself, so a transform that is not finite does not rebuild a shape every step.
bool NearValue(float a, float b) {
    return a == b || std::abs(a - b) <= kFrameTolerance * (1.0f + std::abs(a)) || (std::isnan(a) && std::isnan(b));
}
bool NearValue(glm::vec2 a, glm::vec2 b) { return NearValue(a.x, b.x) && NearValue(a.y, b.y); }

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace

ShapeFrame2D ShapeFrame2D::Between(const Transform& shape, const Transform& body, const WorldScale2D& scale) {
    const glm::mat4& world = shape.LocalToWorldMatrix();
    const Pose2D pose = PoseOf(body);
    const float perUnit = 1.0f / scale.unitsPerMeter;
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
    if (!Finite(corner) || !(glm::length(alongX) > b2_linearSlop) || !(glm::length(alongY) > b2_linearSlop) ||
        !(std::abs(Cross(alongX, alongY)) > b2_linearSlop * longest)) {
        return;
    }
    const b2Vec2 corners[4] = {ToB2(corner), ToB2(corner + alongX), ToB2(corner + alongX + alongY), ToB2(corner + alongY)};
    b2PolygonShape polygon;
    polygon.Set(corners, 4);
    b2FixtureDef def = fixture_;
    def.shape = &polygon;
    fixtures_.push_back(body_.CreateFixture(&def));
}

void ShapeBuilder2D::AddCircle(glm::vec2 center, float radius) {
    const glm::vec2 mapped = frame_.Map(center);
    const float reach = radius * std::max(glm::length(frame_.axisX), glm::length(frame_.axisY));
    if (!Finite(mapped) || !(reach > 0.0f) || !std::isfinite(reach)) return;
    b2CircleShape circle;
    circle.m_p = ToB2(mapped);
    circle.m_radius = reach;
    b2FixtureDef def = fixture_;
    def.shape = &circle;
    fixtures_.push_back(body_.CreateFixture(&def));
}

void ShapeBuilder2D::AddEdges(std::span<const glm::vec2> points, glm::vec2 offset) {
    if (points.empty()) return;
    glm::vec2 from = frame_.Map(points.front() + offset);
    if (!Finite(from)) return;
    b2FixtureDef def = fixture_;
    for (size_t i = 1; i < points.size(); ++i) {
        const glm::vec2 to = frame_.Map(points[i] + offset);
        // Points closer than the slop join the next segment instead of making one of their own.
        if (!(glm::distance(from, to) > b2_linearSlop)) continue;
        b2EdgeShape edge;
        edge.SetTwoSided(ToB2(from), ToB2(to));
        def.shape = &edge;
        fixtures_.push_back(body_.CreateFixture(&def));
        from = to;
    }
}

Collider2D& ShapeBuilder2D::ColliderOf(b2Fixture& fixture) { return *reinterpret_cast<Collider2D*>(fixture.GetUserData().pointer); }

int ShapeBuilder2D::LayerOf(b2Fixture& fixture) { return ColliderOf(fixture).GetGameObject().Layer(); }

}  // namespace platform
