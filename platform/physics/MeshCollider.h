#pragma once

#include <memory>

#include "platform/physics/Collider.h"

namespace platform {

class Mesh;
class BakedMesh;

// A collider of a mesh's triangles, placed by its object's transform (the scale included). The
// mesh's vertices and triangles (every sub-mesh) are taken when the mesh is set, so a mesh changed
// afterwards is seen once it is set again. Static and kinematic, it is the surface of the triangles;
// a ray meets their front faces only (clockwise as seen from the ray; a mirroring scale keeps
// them, as drawing does). Convex, or carried by a
// dynamic body, it is the convex hull of the vertices. A mesh without triangles (or a convex one
// without vertices) or with coordinates that are not finite makes no shape (logged).
class MeshCollider : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;

    bool Convex() const { return convex_; }
    void SetConvex(bool convex);
    const std::shared_ptr<const Mesh>& SharedMesh() const { return sharedMesh_; }
    void SetSharedMesh(std::shared_ptr<const Mesh> mesh);

protected:
    ShapeParameters Parameters() const override;
    Bounds LocalBounds() const override { return localBounds_; }
    std::unique_ptr<btCollisionShape> MakeShape(glm::vec3 scale, bool convexShape) const override;
    bool ReadsPublicFields() const override { return false; }

private:
    std::shared_ptr<const Mesh> sharedMesh_;
    std::shared_ptr<BakedMesh> baked_;  // of the mesh as it was set
    Bounds localBounds_;
    bool convex_ = false;
    uint64_t revision_ = 0;
};

}  // namespace platform
