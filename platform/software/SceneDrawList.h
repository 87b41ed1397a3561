#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/rendering/Material.h"
#include "platform/rendering/MeshRenderer.h"
#include "platform/rendering/ParticleSystem.h"
#include "platform/rendering/Renderer.h"
#include "platform/rendering/Shader.h"
#include "platform/rendering/SpriteRenderer.h"

namespace platform::software {

// One draw of a camera: a renderer's sub-mesh (or sprite, or particles) through one material.
struct SceneDraw {
    const MeshRenderer* mesh = nullptr;  // one of mesh, sprite and particles is set
    const SpriteRenderer* sprite = nullptr;
    const ParticleSystem* particles = nullptr;
    int subMesh = 0;
    size_t meshIndex = 0;  // the mesh renderer's place among those of the list
    const ShaderProperties* material = nullptr;
    const Shader* shader = nullptr;
    int queue = 0;
    int sortingLayer = 0;
    int sortingOrder = 0;
    float distance = 0.0f;  // along the view, of the bounds' centre
};

// A draw's place in the order as one integer: queue, then (transparent queues only) sorting layer and
// sorting order, then distance, then the draw's index in the list (its renderer's place, then its
// sub-mesh), from the highest bits down.
__extension__ using DrawSortKey = unsigned __int128;

// What a camera draws, in order: opaque queues (below RenderQueue::GeometryLast) by queue, then
// nearest first; then transparent queues by queue, sorting layer, sorting order (within the range of a
// 16-bit integer, as the order is kept), then farthest first.
// Distances are those of the bounds' centres, but a particle system's is its object's position (its
// particles' spread would make the order jump), and it is culled by its particles' world box.
// Renderers whose bounds (grown by their shaders' vertex reach) lie wholly outside the culling
// matrix's volume, or whose layer the mask leaves out, are skipped; so are those with a NaN or
// infinite matrix, bounds or distance (with one log line per renderer). The others are marked visible.
class SceneDrawList {
public:
    void Collect(std::span<Renderer* const> renderers, uint32_t cullingMask, const glm::mat4& worldToCamera, const glm::mat4& cullingMatrix,
                 const Material& defaultSpriteMaterial);

    std::span<const SceneDraw> Opaque() const { return std::span<const SceneDraw>(sorted_.data(), opaqueCount_); }
    std::span<const SceneDraw> Transparent() const {
        return std::span<const SceneDraw>(sorted_.data() + opaqueCount_, sorted_.size() - opaqueCount_);
    }
    // The mesh renderers with draws in the list.
    size_t MeshCount() const { return meshCount_; }

private:
    void Add(SceneDraw draw, const Material* material);
    void ReportNotFinite(const Renderer& renderer);
    void Sort();

    // In the renderers' order, then sorted; the buffers are kept from frame to frame.
    std::vector<SceneDraw> draws_;
    std::vector<DrawSortKey> keys_;
    std::vector<SceneDraw> sorted_;
    size_t opaqueCount_ = 0;
    size_t meshCount_ = 0;
    // Renderers already reported as not finite.
    std::vector<std::weak_ptr<ObjectLife>> reported_;
};

}  // namespace platform::software
