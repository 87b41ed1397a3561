#pragma once

#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/rendering/ParticleSystem.h"
#include "platform/rendering/shading/RasterVertex.h"

namespace platform::software {

// Replaces `out` with one square per live particle of the system, facing the view: along the
// camera's right and up (from worldToCamera), turned by the particle's rotation, in its colour, uv
// 0..1 over it. Corners bottom-left, top-left, top-right, bottom-right as the camera sees them
// (clockwise: front faces), four per particle, for QuadIndices; particles of no size are left out.
void MakeParticleQuads(const ParticleSystem& system, const glm::mat4& worldToCamera, const glm::mat4& projection,
                       std::vector<RasterVertex>& out);

}  // namespace platform::software
