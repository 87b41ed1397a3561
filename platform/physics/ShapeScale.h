#pragma once

#include <glm/vec3.hpp>

namespace platform {

// How the object's scale sizes round shapes: a radius grows with the largest scale of the axes it
// spans, so a ball stays a ball.
namespace ShapeScale {

// The largest of the absolute scales of the axes that `axes` marks with 1.
float Largest(glm::vec3 scale, glm::vec3 axes);
// A reach of `radius` in world units across the marked axes, as local extents along each axis (an
// axis scaled to nothing reaches nothing).
glm::vec3 RoundReach(float radius, glm::vec3 scale, glm::vec3 axes);

}  // namespace ShapeScale
}  // namespace platform
