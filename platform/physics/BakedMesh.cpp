#include "platform/physics/BakedMesh.h"

#include <cmath>

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include "platform/assets/Mesh.h"
#include "platform/physics/BulletMath.h"

namespace platform {
namespace {

// The hull's rounding; Bullet adds it around the hull.
constexpr float kHullMargin = 0.01f;

// A scaled view of a shared tree that keeps the tree's mesh alive.
class ScaledSurface : public btScaledBvhTriangleMeshShape {
public:
    ScaledSurface(std::shared_ptr<BakedMesh> mesh, btBvhTriangleMeshShape& tree, const btVector3& scale)
        : btScaledBvhTriangleMeshShape(&tree, scale), mesh_(std::move(mesh)) {}

private:
    std::shared_ptr<BakedMesh> mesh_;
};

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

std::unique_ptr<btCollisionShape> BakedMesh::MakeHull(glm::vec3 scale) const {
    auto hull = std::make_unique<btConvexHullShape>(reinterpret_cast<const btScalar*>(vertices_.data()), static_cast<int>(vertices_.size()),
                                                    static_cast<int>(sizeof(glm::vec3)));
    hull->setLocalScaling(ToBt(scale));
    hull->setMargin(kHullMargin);
    hull->optimizeConvexHull();
    return hull;
}

}  // namespace platform
