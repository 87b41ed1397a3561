/*
 * Bakes the mesh when it is set and builds Bullet shapes from that bake on request. The setters
 * change what Parameters reports and then call ValuesChanged; MakeShape chooses between hull and
 * surface.
 */
#include "platform/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "platform/assets/Mesh.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BakedMesh.h"
#include "platform/util/EngineLog.h"

namespace platform {

MeshCollider::MeshCollider() = default;

MeshCollider::~MeshCollider() = default;

void MeshCollider::SetSharedMesh(std::shared_ptr<const Mesh> mesh) {
    sharedMesh_ = std::move(mesh);
    baked_ = sharedMesh_ ? std::make_shared<BakedMesh>(*sharedMesh_) : nullptr;
    localBounds_ = baked_ ? baked_->LocalBounds() : Bounds{};
    // Setting the same mesh again leaves the convex flag as it was, so this count is what makes
    // the parameters differ.
    ++revision_;
    ValuesChanged();
}

void MeshCollider::SetConvex(bool convex) {
    if (convex == convex_) return;
    convex_ = convex;
    ValuesChanged();
}

Collider::ShapeParameters MeshCollider::Parameters() const {
    ShapeParameters parameters;
    parameters.convex = convex_;
    parameters.revision = revision_;
    return parameters;
}

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(glm::vec3 scale, bool convexShape) const {
    if (!baked_) return nullptr;  // no mesh yet: nothing to say
    // Problem is asked about the kind actually built: vertices without triangles can still make a
    // hull, but no surface.
    const bool hull = convex_ || convexShape;
    const std::string problem = baked_->Problem(hull);
    if (!problem.empty()) {
        EngineLog::Warning("MeshCollider on '" + GetGameObject().Name() + "': " + problem + "; the collider takes no part in physics");
        return nullptr;
    }
    return hull ? baked_->MakeHull(scale) : baked_->MakeSurface(scale);
}

}  // namespace platform
