/*
 * Spreads each particle of a system into a camera-facing square of four clip-space vertices,
 * taking position, size, rotation and colour from the system and the square's two axes from the
 * camera.
 */
#include "platform/software/ParticleQuads.h"

#include <cmath>

#include <glm/mat3x3.hpp>

namespace platform::software {

void MakeParticleQuads(const ParticleSystem& system, const glm::mat4& worldToCamera, const glm::mat4& projection,
                       std::vector<RasterVertex>& out) {
    out.clear();
    // The camera's axes in the world: the columns of the inverse of its rotation.
    const glm::mat3 cameraToWorld = glm::inverse(glm::mat3(worldToCamera));
    // Normalized so that a scale inside worldToCamera does not change the squares, whose size is
    // in world units.
    const glm::vec3 right = glm::normalize(cameraToWorld[0]);
    const glm::vec3 up = glm::normalize(cameraToWorld[1]);
    const glm::mat4 toClip = projection * worldToCamera;
    const glm::mat4 toWorld = system.SimulationToWorld();
    for (const ParticleSystem::Particle& particle : system.Particles()) {
        const float half = 0.5f * system.ParticleSize(particle);
        // Written negated so that a NaN size is skipped along with zero and negative ones.
        if (!(half > 0.0f)) continue;
        const glm::vec3 centre(toWorld * glm::vec4(particle.position, 1.0f));
        const float cos = std::cos(particle.rotation);
        const float sin = std::sin(particle.rotation);
        // A quarter turn (cos 0, sin 1) gives across = up * half and along = -right * half,
        // counter-clockwise as seen.
        const glm::vec3 across = (cos * right + sin * up) * half;
        const glm::vec3 along = (cos * up - sin * right) * half;
        const glm::vec4 color = system.ParticleColor(particle);
        const auto corner = [&](glm::vec3 at, glm::vec2 uv) { out.push_back({toClip * glm::vec4(at, 1.0f), uv, color}); };
        corner(centre - across - along, {0.0f, 0.0f});
        corner(centre - across + along, {0.0f, 1.0f});
        corner(centre + across + along, {1.0f, 1.0f});
        corner(centre + across - along, {1.0f, 0.0f});
    }
}

}  // namespace platform::software
