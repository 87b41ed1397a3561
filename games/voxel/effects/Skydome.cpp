/*
 * Keeps the sky object at the camera's position and builds a sphere mesh and a gradient material
 * for such a sky. Start launches a coroutine that swaps in the world data's material one frame
 * later, and LateUpdate does the following. MakeSphere and MakeMaterial are static, touch no
 * component state and share one convention: texture v is 0 at the bottom pole, 0.5 at the horizon
 * and 1 at the top.
 */
#include "games/voxel/effects/Skydome.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include <glm/common.hpp>

#include "games/voxel/world/BaseWorldController.h"
#include "platform/assets/Mesh.h"
#include "platform/assets/Texture2D.h"
#include "platform/core/Transform.h"
#include "platform/rendering/Material.h"
#include "platform/rendering/MeshRenderer.h"

namespace games::voxel {
namespace {

constexpr int kSkyTextureHeight = 64;
const platform::Color kOverhead{0.16f, 0.47f, 0.96f, 1.0f};
const platform::Color kGlow{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kGlowShare = 0.45f;

}  // namespace

void Skydome::Start() { StartCoroutine(SetMaterial()); }

platform::Routine Skydome::SetMaterial() {
    // The world data is read only after the wait, so data set during the first frame is still
    // picked up. If it or its material is missing, the renderer keeps the material it had.
    co_await platform::NextFrame();
    const std::shared_ptr<const voxel::WorldData>& data = BaseWorldController::WorldData();
    if (_meshRenderer && data && data->SkydomeMaterial()) _meshRenderer->SetSharedMaterial(data->SkydomeMaterial());
}

void Skydome::LateUpdate() {
    if (_camera) GetTransform().SetPosition(_camera->Position() + glm::vec3(0.0f, _offsetY, 0.0f));
}

std::shared_ptr<platform::Material> Skydome::MakeMaterial(platform::Color fogColor) {
    auto texture = std::make_shared<platform::Texture2D>("Skydome", 1, kSkyTextureHeight);
    const platform::Color horizon = glm::mix(fogColor, kGlow, kGlowShare);
    for (int y = 0; y < kSkyTextureHeight; ++y) {
        const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(kSkyTextureHeight);
        const float height = (v - 0.5f) * 2.0f;  // -1 below, 0 at the horizon, 1 overhead
        // Below the horizon the blend reaches the full fog colour at height -0.25, so rows 0 to 23
        // are plain fog. Above it the square root brings the blue in quickly: row 32 has height
        // 0.0156 and is already an eighth of the way to kOverhead.
        const platform::Color color =
            height <= 0.0f ? glm::mix(horizon, fogColor, std::min(1.0f, -height * 4.0f)) : glm::mix(horizon, kOverhead, std::sqrt(height));
        texture->SetPixel(0, y, platform::WithAlpha(color, 1.0f));
    }
    auto material = std::make_shared<platform::Material>("Unlit/Texture");
    material->SetMainTexture(std::move(texture));
    return material;
}

// Both counts must be at least 1, since they are used as divisors. MakeSphere(r, 2, 4) gives 3 * 5
// = 15 vertices and 2 * 4 * 6 = 48 indices.
std::shared_ptr<platform::Mesh> Skydome::MakeSphere(float radius, int rings, int segments) {
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec2> uvs;
    for (int ring = 0; ring <= rings; ++ring) {
        const float v = static_cast<float>(ring) / static_cast<float>(rings);
        const float latitude = (v - 0.5f) * std::numbers::pi_v<float>;
        // The last segment repeats the first one's position with u = 1 instead of 0; sharing those
        // vertices would squeeze the whole texture backwards into the final strip.
        for (int segment = 0; segment <= segments; ++segment) {
            const float u = static_cast<float>(segment) / static_cast<float>(segments);
            const float longitude = u * 2.0f * std::numbers::pi_v<float>;
            vertices.emplace_back(radius * std::cos(latitude) * std::cos(longitude), radius * std::sin(latitude),
                                  radius * std::cos(latitude) * std::sin(longitude));
            uvs.emplace_back(u, v);
        }
    }
    std::vector<uint32_t> triangles;
    // A ring holds segments + 1 vertices because of the repeated seam vertex, so that is the
    // stride from one ring to the next.
    const auto index = [segments](int ring, int segment) { return static_cast<uint32_t>(ring * (segments + 1) + segment); };
    for (int ring = 0; ring < rings; ++ring) {
        for (int segment = 0; segment < segments; ++segment) {
            const uint32_t a = index(ring, segment), b = index(ring, segment + 1);
            const uint32_t c = index(ring + 1, segment), d = index(ring + 1, segment + 1);
            // Wound to face the centre.
            triangles.insert(triangles.end(), {a, b, c, b, d, c});
        }
    }
    auto mesh = std::make_shared<platform::Mesh>();
    mesh->SetVertices(vertices);
    mesh->SetUvs(0, uvs);
    mesh->SetTriangles(triangles, 0);
    return mesh;
}

}  // namespace games::voxel
