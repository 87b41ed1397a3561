/*
 * Copies a mesh's geometry once and makes Bullet collision shapes from the copy. Surfaces share
 * one tree, built by the first MakeSurface, and differ only in their scale; each hull is built
 * anew. Callers should ask Problem first, because the Make methods do not check the data
 * themselves. Raycast uses a second tree that is built together with the first.
 */
#include "platform/physics/BakedMesh.h"

#include <cmath>
#include <utility>

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <glm/common.hpp>

#include "platform/assets/Mesh.h"
#include "platform/physics/BulletMath.h"

namespace platform {
namespace {

// The hull's rounding; Bullet adds it around the hull.
constexpr float kHullMargin = 0.01f;

// A scaled view of a shared tree that keeps the tree's mesh alive.
class ScaledSurface : public btScaledBvhTriangleMeshShape {
public:
    // The base class keeps only a plain pointer to the tree, so the shared_ptr is what holds the
    // tree and the arrays under it in memory.
    ScaledSurface(std::shared_ptr<BakedMesh> mesh, btBvhTriangleMeshShape& tree, const btVector3& scale)
        : btScaledBvhTriangleMeshShape(&tree, scale), mesh_(std::move(mesh)) {
        setUserIndex(kSurfaceMark);
    }

    // OfSurface recognises the class by this user index, so other code must not change it on a
    // surface.
    static constexpr int kSurfaceMark = 0x5eface;
    const BakedMesh& Mesh() const { return *mesh_; }

private:
    std::shared_ptr<BakedMesh> mesh_;
};

}  // namespace

BakedMesh::BakedMesh(const Mesh& mesh) : vertices_(mesh.Vertices()) {
    for (int subMesh = 0; subMesh < mesh.SubMeshCount(); ++subMesh) {
        const std::vector<uint32_t>& triangles = mesh.Triangles(subMesh);
        // Indices are joined unchanged, as all submeshes use the one vertex array. If submesh 0
        // has 4 triangles, submesh 1 starts at triangle 4.
        indices_.insert(indices_.end(), triangles.begin(), triangles.end());
    }
    glm::vec3 min(0.0f);
    glm::vec3 max(0.0f);
    for (size_t i = 0; i < vertices_.size(); ++i) {
        const glm::vec3 v = vertices_[i];
        finite_ = finite_ && std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
        // Starts from the first vertex, not the origin: x values from 5 to 7 would otherwise give
        // bounds from 0 to 7. A mesh without vertices keeps zero bounds.
        min = i == 0 ? v : glm::min(min, v);
        max = i == 0 ? v : glm::max(max, v);
    }
    bounds_ = Bounds::MinMax(min, max);
}

BakedMesh::~BakedMesh() = default;

// A hull needs only vertices, while a surface needs triangles within the ray tree's limit.
std::string BakedMesh::Problem(bool convex) const {
    if (!finite_) return "the mesh has vertices that are not finite";
    if (convex && vertices_.empty()) return "the mesh has no vertices";
    if (!convex && indices_.empty()) return "the mesh has no triangles";
    if (!convex && indices_.size() / 3 > TriangleTree::kMaxTriangles) return "the mesh has more triangles than a surface can hold";
    return {};
}

std::unique_ptr<btCollisionShape> BakedMesh::MakeSurface(glm::vec3 scale) {
    // Nothing here locks, so the first calls for one mesh must not run at the same time.
    if (!tree_) {
        // Bullet reads both vectors in place, so they must not be resized from here on. The
        // strides are 12 bytes per triangle and per vertex, which needs btScalar to be float.
        triangles_ = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(indices_.size() / 3), reinterpret_cast<int*>(indices_.data()), static_cast<int>(3 * sizeof(uint32_t)),
            static_cast<int>(vertices_.size()), reinterpret_cast<btScalar*>(vertices_.data()), static_cast<int>(sizeof(glm::vec3)));
        tree_ = std::make_unique<btBvhTriangleMeshShape>(triangles_.get(), true);
        rays_ = std::make_unique<TriangleTree>(vertices_, indices_);
    }
    // shared_from_this needs a BakedMesh owned by a shared_ptr; otherwise it throws
    // std::bad_weak_ptr.
    return std::make_unique<ScaledSurface>(shared_from_this(), *tree_, ToBt(scale));
}

const BakedMesh* BakedMesh::OfSurface(const btCollisionShape& shape) {
    // The cast below is valid only after both tests: the type alone would also match scaled meshes
    // made elsewhere.
    if (shape.getShapeType() != SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE || shape.getUserIndex() != ScaledSurface::kSurfaceMark) return nullptr;
    return &static_cast<const ScaledSurface&>(shape).Mesh();
}

// Reports no hit until a first MakeSurface has built the ray tree.
bool BakedMesh::Raycast(glm::vec3 from, glm::vec3 to, RayHit& hit) const { return rays_ && rays_->Raycast(from, to, hit); }

std::unique_ptr<btCollisionShape> BakedMesh::MakeHull(glm::vec3 scale) const {
    // Bullet copies the points into the hull, so unlike a surface it needs no link back to this
    // mesh.
    auto hull = std::make_unique<btConvexHullShape>(reinterpret_cast<const btScalar*>(vertices_.data()), static_cast<int>(vertices_.size()),
                                                    static_cast<int>(sizeof(glm::vec3)));
    hull->setLocalScaling(ToBt(scale));
    hull->setMargin(kHullMargin);
    // Reduces the stored points to the hull's own vertices, so that later collision queries have
    // fewer to go through.
    hull->optimizeConvexHull();
    return hull;
}

}  // namespace platform
