#pragma once

#include <box2d/b2_math.h>
#include <glm/vec2.hpp>

namespace platform {

// Scene units to Box2D's metres and back: Box2D is tuned for moving objects of 0.1 to 10 m, so
// scenes measured in pixels set a scale that brings their objects into that range.
struct WorldScale2D {
    float unitsPerMeter = 1.0f;

    b2Vec2 ToMeters(glm::vec2 units) const { return b2Vec2(units.x / unitsPerMeter, units.y / unitsPerMeter); }
    float ToMeters(float units) const { return units / unitsPerMeter; }
    glm::vec2 ToUnits(b2Vec2 meters) const { return glm::vec2(meters.x * unitsPerMeter, meters.y * unitsPerMeter); }
    float ToUnits(float meters) const { return meters * unitsPerMeter; }
};

}  // namespace platform
