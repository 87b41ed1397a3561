#include "platform/physics/BakedMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <glm/geometric.hpp>

#include "platform/assets/Mesh.h"
#include "platform/physics/BulletMath.h"

namespace platform {
namespace {

// The hull's rounding; Bullet adds it around the hull.
constexpr float kHullMargin = 0.01f;

// The deepest a walk of a tree over 2^32 triangles goes, with a margin.
constexpr int kWalkDepth = 128;

// A scaled view of a shared tree that keeps the tree's mesh alive.
class ScaledSurface : public btScaledBvhTriangleMeshShape {
public:
    ScaledSurface(std::shared_ptr<BakedMesh> mesh, btBvhTriangleMeshShape& tree, const btVector3& scale)
        : btScaledBvhTriangleMeshShape(&tree, scale), mesh_(std::move(mesh)) {
        setUserIndex(kSurfaceMark);
    }

    static constexpr int kSurfaceMark = 0x5eface;
    const BakedMesh& Mesh() const { return *mesh_; }

private:
    std::shared_ptr<BakedMesh> mesh_;
};

// Where the segment from + t * along enters the box, if it does before `limit` (slabs, as in
// Williams et al., "An Efficient and Robust Ray-Box Intersection Algorithm").
bool EntersBox(glm::vec3 from, glm::vec3 inverse, glm::vec3 min, glm::vec3 max, float limit, float& entry) {
    float near = 0.0f;
    float far = limit;
    for (int axis = 0; axis < 3; ++axis) {
        float t0 = (min[axis] - from[axis]) * inverse[axis];
        float t1 = (max[axis] - from[axis]) * inverse[axis];
        if (t0 > t1) std::swap(t0, t1);
        near = std::max(near, t0);
        far = std::min(far, t1);
        if (near > far) return false;
    }
    entry = near;
    return true;
}

}  // namespace

BakedMesh::BakedMesh(const Mesh& mesh) : vertices_(mesh.Vertices()) {
    for (int subMesh = 0; subMesh < mesh.SubMeshCount(); ++subMesh) {
        const std::vector<uint32_t>& triangles = mesh.Triangles(subMesh);
        indices_.insert(indices_.end(), triangles.begin(), triangles.end());
    }
    glm::vec3 min(0.0f);
    glm::vec3 max(0.0f);
    for (size_t i = 0; i < vertices_.size(); ++i) {
        const glm::vec3 v = vertices_[i];
        finite_ = finite_ && std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
        min = i == 0 ? v : glm::min(min, v);
        max = i == 0 ? v : glm::max(max, v);
    }
    bounds_ = Bounds::MinMax(min, max);
}

BakedMesh::~BakedMesh() = default;

std::string BakedMesh::Problem(bool convex) const {
    if (!finite_) return "the mesh has vertices that are not finite";
    if (convex && vertices_.empty()) return "the mesh has no vertices";
    if (!convex && indices_.empty()) return "the mesh has no triangles";
    return {};
}

std::unique_ptr<btCollisionShape> BakedMesh::MakeSurface(glm::vec3 scale) {
    if (!tree_) {
        triangles_ = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(indices_.size() / 3), reinterpret_cast<int*>(indices_.data()), static_cast<int>(3 * sizeof(uint32_t)),
            static_cast<int>(vertices_.size()), reinterpret_cast<btScalar*>(vertices_.data()), static_cast<int>(sizeof(glm::vec3)));
        tree_ = std::make_unique<btBvhTriangleMeshShape>(triangles_.get(), true);
    }
    return std::make_unique<ScaledSurface>(shared_from_this(), *tree_, ToBt(scale));
}

const BakedMesh* BakedMesh::OfSurface(const btCollisionShape& shape) {
    if (shape.getShapeType() != SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE || shape.getUserIndex() != ScaledSurface::kSurfaceMark) return nullptr;
    return &static_cast<const ScaledSurface&>(shape).Mesh();
}

// Bullet walks its tree in storage order along the whole segment; this walk takes the nearer child
// first and stops at the first hit, so a short hit costs a short walk. In the stackless layout a
// node's first child follows it and its second follows the first child's subtree.
bool BakedMesh::Raycast(glm::vec3 from, glm::vec3 to, RayHit& hit) const {
    if (!tree_) return false;
    btQuantizedBvh& tree = *tree_->getOptimizedBvh();
    const auto& nodes = tree.getQuantizedNodeArray();
    if (nodes.size() == 0) return false;
    // Bullet's unQuantize divides; the same map as a multiply, found from two corners.
    constexpr unsigned short kZero[3] = {0, 0, 0};
    constexpr unsigned short kOne[3] = {1, 1, 1};
    const glm::vec3 origin = ToGlm(tree.unQuantize(kZero));
    const glm::vec3 step = ToGlm(tree.unQuantize(kOne)) - origin;
    const glm::vec3 along = to - from;
    const glm::vec3 inverse(along.x != 0.0f ? 1.0f / along.x : 1e30f, along.y != 0.0f ? 1.0f / along.y : 1e30f,
                            along.z != 0.0f ? 1.0f / along.z : 1e30f);
    const auto enters = [&](int index, float& entry) {
        const btQuantizedBvhNode& node = nodes[index];
        const glm::vec3 min = origin + step * glm::vec3(node.m_quantizedAabbMin[0], node.m_quantizedAabbMin[1], node.m_quantizedAabbMin[2]);
        const glm::vec3 max = origin + step * glm::vec3(node.m_quantizedAabbMax[0], node.m_quantizedAabbMax[1], node.m_quantizedAabbMax[2]);
        return EntersBox(from, inverse, min, max, hit.fraction, entry);
    };
    struct Pending {
        int index;
        float entry;
    };
    Pending stack[kWalkDepth];
    int depth = 0;
    float entry = 0.0f;
    if (enters(0, entry)) stack[depth++] = {0, entry};
    bool found = false;
    while (depth > 0) {
        const auto [index, reached] = stack[--depth];
        if (reached > hit.fraction) continue;
        const btQuantizedBvhNode& node = nodes[index];
        if (node.isLeafNode()) {
            found = HitsTriangle(node.getTriangleIndex(), from, along, hit) || found;
            continue;
        }
        const int first = index + 1;
        const int second = first + (nodes[first].isLeafNode() ? 1 : nodes[first].getEscapeIndex());
        float firstEntry = 0.0f;
        float secondEntry = 0.0f;
        const bool intoFirst = enters(first, firstEntry);
        const bool intoSecond = enters(second, secondEntry);
        if (depth + 2 > kWalkDepth) return found;  // only a broken tree is this deep
        // The farther child goes on the stack first, so the nearer is walked first.
        if (intoFirst && intoSecond && firstEntry > secondEntry) {
            stack[depth++] = {first, firstEntry};
            stack[depth++] = {second, secondEntry};
        } else {
            if (intoSecond) stack[depth++] = {second, secondEntry};
            if (intoFirst) stack[depth++] = {first, firstEntry};
        }
    }
    return found;
}

// Möller and Trumbore's test, "Fast, Minimum Storage Ray/Triangle Intersection"; a face is met from
// its front only: where (v1 - v0) x (v2 - v0) points, as Bullet's own ray test has it.
bool BakedMesh::HitsTriangle(int triangle, glm::vec3 from, glm::vec3 along, RayHit& hit) const {
    const auto first = static_cast<size_t>(triangle) * 3;
    const glm::vec3 v0 = vertices_[indices_[first]];
    const glm::vec3 edge1 = vertices_[indices_[first + 1]] - v0;
    const glm::vec3 edge2 = vertices_[indices_[first + 2]] - v0;
    const glm::vec3 p = glm::cross(along, edge2);
    const float det = glm::dot(edge1, p);
    if (!(det > 0.0f)) return false;
    const float inverse = 1.0f / det;
    const glm::vec3 s = from - v0;
    const float u = glm::dot(s, p) * inverse;
    if (u < 0.0f || u > 1.0f) return false;
    const glm::vec3 q = glm::cross(s, edge1);
    const float v = glm::dot(along, q) * inverse;
    if (v < 0.0f || u + v > 1.0f) return false;
    const float t = glm::dot(edge2, q) * inverse;
    if (!(t >= 0.0f && t < hit.fraction)) return false;
    hit.fraction = t;
    hit.triangle = triangle;
    hit.normal = glm::normalize(glm::cross(edge1, edge2));
    return true;
}

std::unique_ptr<btCollisionShape> BakedMesh::MakeHull(glm::vec3 scale) const {
    auto hull = std::make_unique<btConvexHullShape>(reinterpret_cast<const btScalar*>(vertices_.data()), static_cast<int>(vertices_.size()),
                                                    static_cast<int>(sizeof(glm::vec3)));
    hull->setLocalScaling(ToBt(scale));
    hull->setMargin(kHullMargin);
    hull->optimizeConvexHull();
    return hull;
}

}  // namespace platform
