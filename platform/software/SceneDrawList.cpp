/*
 * Turns a camera's renderers into a sorted list of draws. Collect filters by layer, finite
 * geometry and view volume, then passes the survivors to Add, which resolves material, shader and
 * queue. Sort packs the ordering rules and the draw's index into one 128-bit integer, so ordering
 * the draws is a plain integer sort. The draws hold raw pointers to renderers, materials and
 * shaders, which must therefore outlive the use of the list.
 */
#include "platform/software/SceneDrawList.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <string>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/rendering/FiniteMatrix.h"
#include "platform/rendering/ShaderLibrary.h"
#include "platform/util/EngineLog.h"

namespace platform::software {
namespace {

// One shared instance that lives until program exit, so a draw can keep its address.
const ShaderProperties& NoProperties() {
    static const ShaderProperties none;
    return none;
}

// Whether the whole box lies beyond one of the clip volume's six planes: the box's farthest reach
// towards the inside of each plane (its centre's side plus the extents along the plane's absolute
// normal) stays outside it.
bool OutsideView(const Bounds& local, const glm::mat4& toClip) {
    const glm::vec4 center = toClip * glm::vec4(local.center, 1.0f);
    // GLM stores columns, so the transpose makes each clip coordinate's row readable as a vector.
    const glm::mat4 rows = glm::transpose(toClip);
    const glm::vec4 w = rows[3];
    for (int axis = 0; axis < 3; ++axis) {
        // The planes axis >= -w and axis <= w, as w + axis >= 0 and w - axis >= 0.
        for (const float sign : {1.0f, -1.0f}) {
            const glm::vec4 plane = w + sign * rows[axis];
            // The centre's value already contains the plane's translation, so only the normal is
            // needed for the extents. The planes need no normalising, as only the sign counts:
            // with inside -3, normal (1, 0, 0) and extent 2 in x, the sum is -1 and the box is
            // out.
            const float inside = center.w + sign * center[axis];
            const glm::vec3 normal = glm::abs(glm::vec3(plane));
            if (inside + glm::dot(normal, local.extents) < 0.0f) return true;
        }
    }
    // The test errs towards drawing: a box near a corner of the volume can be outside without
    // lying wholly beyond a single plane.
    return false;
}

bool FiniteVector(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// How far the vertex stages of the renderer's materials may move its vertices, in world units.
float VertexReach(const Renderer& renderer) {
    // The largest reach wins because one box stands for all the sub-meshes. Null materials add
    // nothing.
    float reach = 0.0f;
    for (const std::shared_ptr<Material>& material : renderer.sharedMaterials) {
        if (material) reach = std::max(reach, material->GetShader()->Description().vertexReach);
    }
    return reach;
}

bool IsOpaque(const SceneDraw& draw) { return draw.queue < RenderQueue::GeometryLast; }

// The key's fields from the highest bits down, 128 in all.
constexpr int kQueueBits = 13;
// Changing a width means keeping the sum at 128 and the ranges that SortKey clamps to.
constexpr int kLayerBits = 32;
constexpr int kOrderBits = 16;
constexpr int kDistanceBits = 32;
constexpr int kIndexBits = 35;
static_assert(kQueueBits + kLayerBits + kOrderBits + kDistanceBits + kIndexBits == 128);
static_assert(RenderQueue::Max < (1 << kQueueBits));

// A signed value moved to unsigned bits of the same order.
uint32_t Biased(int32_t value) { return static_cast<uint32_t>(value) ^ 0x80000000u; }

// A finite float's bits, ordered as the floats are (-0 as 0).
uint32_t OrderedBits(float value) {
    // Negative floats grow in magnitude as their bits grow, so these are inverted; the others get
    // the top bit to lie above them. For example -2 gives 0x3FFFFFFF, -1 gives 0x407FFFFF and 1
    // gives 0xBF800000.
    const uint32_t bits = std::bit_cast<uint32_t>(value + 0.0f);
    return bits & 0x80000000u ? ~bits : bits | 0x80000000u;
}

// Opaque draws ignore layer and order and go nearest first within a queue. The others go by layer,
// then order, then distance.
DrawSortKey SortKey(const SceneDraw& draw, size_t index) {
    const bool opaque = IsOpaque(draw);
    const auto queue = static_cast<uint32_t>(std::clamp(draw.queue, 0, RenderQueue::Max));
    const uint32_t layer = opaque ? 0u : Biased(draw.sortingLayer);
    // Shifts -32768..32767 to 0..65535, which fills the 16 bits without spilling into the layer;
    // order 0 becomes 32768.
    const auto order = opaque ? 0u : static_cast<uint32_t>(std::clamp(draw.sortingOrder, -32768, 32767) + 32768);
    const uint32_t distance = opaque ? OrderedBits(draw.distance) : ~OrderedBits(draw.distance);  // transparent: farthest first
    DrawSortKey key = queue;
    key = (key << kLayerBits) | layer;
    key = (key << kOrderBits) | order;
    key = (key << kDistanceBits) | distance;
    // The index makes the keys unique, so equal draws keep the order they were added in although
    // std::sort is not stable. It also leads back to the draw.
    return (key << kIndexBits) | index;
}

}  // namespace

// Takes the draw by value, so Collect can reuse one draw for several sub-meshes. A null material
// is drawn with the error shader and no properties.
void SceneDrawList::Add(SceneDraw draw, const Material* material) {
    draw.material = material ? static_cast<const ShaderProperties*>(material) : &NoProperties();
    draw.shader = material ? material->GetShader().get() : ShaderLibrary::ErrorShader().get();
    draw.queue = material ? material->RenderQueue() : draw.shader->RenderQueue();
    draws_.push_back(draw);
}

void SceneDrawList::Collect(std::span<Renderer* const> renderers, uint32_t cullingMask, const glm::mat4& worldToCamera,
                            const glm::mat4& cullingMatrix, const Material& defaultSpriteMaterial) {
    draws_.clear();
    meshCount_ = 0;
    for (size_t i = 0; i < renderers.size(); ++i) {
        Renderer& renderer = *renderers[i];
        // The shift needs a layer from 0 to 31. Layer 3 passes when the mask has bit 8 set.
        if (((cullingMask >> renderer.GetGameObject().Layer()) & 1u) == 0) continue;
        const Renderer::Kind kind = renderer.GeometryKind();
        const auto* particles = kind == Renderer::Kind::Particles ? static_cast<const ParticleSystem*>(&renderer) : nullptr;
        const glm::mat4& localToWorld = renderer.GetTransform().LocalToWorldMatrix();
        Bounds box;
        if (particles ? !particles->WorldBounds(box) : !renderer.LocalBounds(box)) continue;
        glm::mat4 boxToWorld = particles ? glm::mat4(1.0f) : localToWorld;
        if (const float reach = VertexReach(renderer); reach > 0.0f) {
            box = box.Transformed(localToWorld);
            box.extents += reach;
            boxToWorld = glm::mat4(1.0f);
        }
        // Particles sort by their transform's origin, not by the centre of their box, which moves
        // as particles spread.
        const glm::vec4 sortPoint = particles ? localToWorld[3] : boxToWorld * glm::vec4(box.center, 1.0f);
        const float distance = (worldToCamera * sortPoint).z;
        // NaNs would break the sort's ordering.
        if (!Finite(localToWorld) || !FiniteVector(box.center) || !FiniteVector(box.extents) || !std::isfinite(distance)) {
            ReportNotFinite(renderer);
            continue;
        }
        // This must follow the finite check: comparisons with NaN are false, so such a box would
        // count as in view.
        if (OutsideView(box, cullingMatrix * boxToWorld)) continue;
        renderer.SetVisible(true);

        SceneDraw draw;
        draw.sortingLayer = renderer.sortingLayerID;
        draw.sortingOrder = renderer.sortingOrder;
        draw.distance = distance;
        if (particles) {
            draw.particles = particles;
            // An empty material list falls back to the default sprite material, whereas a null
            // first entry reaches Add as null and gets the error shader.
            Add(draw, particles->sharedMaterials.empty() ? &defaultSpriteMaterial : particles->sharedMaterials.front().get());
        } else if (kind == Renderer::Kind::Sprite) {
            const auto* sprite = static_cast<const SpriteRenderer*>(&renderer);
            draw.sprite = sprite;
            Add(draw, sprite->sharedMaterials.empty() ? &defaultSpriteMaterial : sprite->sharedMaterials.front().get());
        } else if (kind == Renderer::Kind::Mesh) {
            const auto* mesh = static_cast<const MeshRenderer*>(&renderer);
            draw.mesh = mesh;
            draw.meshIndex = meshCount_;
            const Mesh& drawn = *mesh->DrawnMesh();
            // Sub-meshes without a material slot are not drawn and surplus materials are ignored:
            // 3 sub-meshes with 2 materials give at most 2 draws.
            const int subMeshes = std::min(drawn.SubMeshCount(), static_cast<int>(mesh->sharedMaterials.size()));
            const size_t before = draws_.size();
            for (int sub = 0; sub < subMeshes; ++sub) {
                if (drawn.Triangles(sub).empty()) continue;
                draw.subMesh = sub;
                Add(draw, mesh->sharedMaterials[static_cast<size_t>(sub)].get());
            }
            // The sub-meshes of one renderer share a meshIndex. It advances only when a draw was
            // added, so the indices run from 0 to meshCount_ - 1 without gaps.
            if (draws_.size() > before) ++meshCount_;
        }
    }
    Sort();
}

void SceneDrawList::Sort() {
    // A larger index would spill into the distance bits.
    assert(draws_.size() < (size_t{1} << kIndexBits));
    keys_.resize(draws_.size());
    for (size_t i = 0; i < draws_.size(); ++i) keys_[i] = SortKey(draws_[i], i);
    std::sort(keys_.begin(), keys_.end());
    constexpr DrawSortKey indexMask = (DrawSortKey{1} << kIndexBits) - 1;
    sorted_.resize(draws_.size());
    // The low bits of each sorted key say which draw belongs here, so the draws are copied once
    // instead of being swapped during the sort.
    for (size_t i = 0; i < keys_.size(); ++i) sorted_[i] = draws_[static_cast<size_t>(keys_[i] & indexMask)];
    // The queue is the key's highest field, so the opaque draws form the front of sorted_ and
    // their count is where the others begin.
    opaqueCount_ = static_cast<size_t>(std::count_if(sorted_.begin(), sorted_.end(), IsOpaque));
}

void SceneDrawList::ReportNotFinite(const Renderer& renderer) {
    const std::shared_ptr<ObjectLife>& mine = renderer.Life();
    // Compares ownership rather than addresses, which also works for expired entries and cannot
    // confuse a new renderer with a dead one at the same address.
    const auto same = [&](const std::weak_ptr<ObjectLife>& life) { return !life.owner_before(mine) && !mine.owner_before(life); };
    if (std::any_of(reported_.begin(), reported_.end(), same)) return;
    // Dead entries are purged only when a new one is added, which keeps the list from growing as
    // renderers come and go. A living renderer stays listed, so it is logged once even if it
    // recovers and fails again.
    std::erase_if(reported_, [](const std::weak_ptr<ObjectLife>& life) { return life.expired(); });
    reported_.push_back(renderer.Life());
    EngineLog::Error("SceneDrawList: the renderer of '" + renderer.GetGameObject().Name() +
                     "' has a NaN or infinite position, size or distance from the camera; it is not drawn");
}

}  // namespace platform::software
