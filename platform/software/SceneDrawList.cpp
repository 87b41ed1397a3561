#include "platform/software/SceneDrawList.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/rendering/FiniteMatrix.h"
#include "platform/rendering/ShaderLibrary.h"
#include "platform/util/EngineLog.h"

namespace platform::software {
namespace {

const ShaderProperties& NoProperties() {
    static const ShaderProperties none;
    return none;
}

// Whether every corner of the box lies beyond one of the clip volume's six planes.
bool OutsideView(const Bounds& local, const glm::mat4& toClip) {
    std::array<int, 6> beyond{};
    const glm::vec3 min = local.Min();
    const glm::vec3 max = local.Max();
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec4 p = toClip * glm::vec4(corner & 1 ? max.x : min.x, corner & 2 ? max.y : min.y, corner & 4 ? max.z : min.z, 1.0f);
        beyond[0] += p.x < -p.w;
        beyond[1] += p.x > p.w;
        beyond[2] += p.y < -p.w;
        beyond[3] += p.y > p.w;
        beyond[4] += p.z < -p.w;
        beyond[5] += p.z > p.w;
    }
    return std::any_of(beyond.begin(), beyond.end(), [](int count) { return count == 8; });
}

bool FiniteVector(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// How far the vertex stages of the renderer's materials may move its vertices, in world units.
float VertexReach(const Renderer& renderer) {
    float reach = 0.0f;
    for (const std::shared_ptr<Material>& material : renderer.sharedMaterials) {
        if (material) reach = std::max(reach, material->GetShader()->Description().vertexReach);
    }
    return reach;
}

bool IsOpaque(const SceneDraw& draw) { return draw.queue < RenderQueue::GeometryLast; }

bool DrawsBefore(const SceneDraw& a, const SceneDraw& b) {
    const bool opaque = IsOpaque(a);
    if (opaque != IsOpaque(b)) return opaque;
    if (a.queue != b.queue) return a.queue < b.queue;
    if (!opaque) {
        if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.distance != b.distance) return a.distance > b.distance;
    } else if (a.distance != b.distance) {
        return a.distance < b.distance;
    }
    if (a.sequence != b.sequence) return a.sequence < b.sequence;
    return a.subMesh < b.subMesh;
}

}  // namespace

void SceneDrawList::Add(SceneDraw draw, const Material* material) {
    draw.material = material ? static_cast<const ShaderProperties*>(material) : &NoProperties();
    draw.shader = material ? material->GetShader().get() : ShaderLibrary::ErrorShader().get();
    draw.queue = material ? material->RenderQueue() : draw.shader->RenderQueue();
    draws_.push_back(draw);
}

void SceneDrawList::Collect(std::span<Renderer* const> renderers, uint32_t cullingMask, const glm::mat4& worldToCamera,
                            const glm::mat4& cullingMatrix, const Material& defaultSpriteMaterial) {
    draws_.clear();
    for (size_t i = 0; i < renderers.size(); ++i) {
        Renderer& renderer = *renderers[i];
        if (((cullingMask >> renderer.GetGameObject().Layer()) & 1u) == 0) continue;
        const auto* particles = dynamic_cast<const ParticleSystem*>(&renderer);
        const glm::mat4& localToWorld = renderer.GetTransform().LocalToWorldMatrix();
        Bounds box;
        if (particles ? !particles->WorldBounds(box) : !renderer.LocalBounds(box)) continue;
        glm::mat4 boxToWorld = particles ? glm::mat4(1.0f) : localToWorld;
        if (const float reach = VertexReach(renderer); reach > 0.0f) {
            box = box.Transformed(localToWorld);
            box.extents += reach;
            boxToWorld = glm::mat4(1.0f);
        }
        const glm::vec4 sortPoint = particles ? localToWorld[3] : boxToWorld * glm::vec4(box.center, 1.0f);
        const float distance = (worldToCamera * sortPoint).z;
        // NaNs would break the sort's ordering.
        if (!Finite(localToWorld) || !FiniteVector(box.center) || !FiniteVector(box.extents) || !std::isfinite(distance)) {
            ReportNotFinite(renderer);
            continue;
        }
        if (OutsideView(box, cullingMatrix * boxToWorld)) continue;
        renderer.SetVisible(true);

        SceneDraw draw;
        draw.sortingLayer = renderer.sortingLayerID;
        draw.sortingOrder = renderer.sortingOrder;
        draw.distance = distance;
        draw.sequence = static_cast<uint32_t>(i);
        if (particles) {
            draw.particles = particles;
            Add(draw, particles->sharedMaterials.empty() ? &defaultSpriteMaterial : particles->sharedMaterials.front().get());
        } else if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(&renderer)) {
            draw.sprite = sprite;
            Add(draw, sprite->sharedMaterials.empty() ? &defaultSpriteMaterial : sprite->sharedMaterials.front().get());
        } else if (const auto* mesh = dynamic_cast<const MeshRenderer*>(&renderer)) {
            draw.mesh = mesh;
            const int subMeshes = std::min(mesh->DrawnMesh()->SubMeshCount(), static_cast<int>(mesh->sharedMaterials.size()));
            for (int sub = 0; sub < subMeshes; ++sub) {
                draw.subMesh = sub;
                Add(draw, mesh->sharedMaterials[static_cast<size_t>(sub)].get());
            }
        }
    }
    std::sort(draws_.begin(), draws_.end(), DrawsBefore);
    opaqueCount_ = static_cast<size_t>(std::count_if(draws_.begin(), draws_.end(), IsOpaque));
}

void SceneDrawList::ReportNotFinite(const Renderer& renderer) {
    const std::shared_ptr<ObjectLife>& mine = renderer.Life();
    const auto same = [&](const std::weak_ptr<ObjectLife>& life) { return !life.owner_before(mine) && !mine.owner_before(life); };
    if (std::any_of(reported_.begin(), reported_.end(), same)) return;
    std::erase_if(reported_, [](const std::weak_ptr<ObjectLife>& life) { return life.expired(); });
    reported_.push_back(renderer.Life());
    EngineLog::Error("SceneDrawList: the renderer of '" + renderer.GetGameObject().Name() +
                     "' has a NaN or infinite position, size or distance from the camera; it is not drawn");
}

}  // namespace platform::software
