#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/physics/TriangleTree.h"
#include "platform/rendering/Bounds.h"

class btBvhTriangleMeshShape;
class btCollisionShape;
class btTriangleIndexVertexArray;
class btVector3;

namespace platform {

class Mesh;

// A mesh's vertices and triangles copied for collision, with the bounding-volume tree over its
// triangles built when first asked for. Shapes made of it keep it alive.
class BakedMesh : public std::enable_shared_from_this<BakedMesh> {
public:
    explicit BakedMesh(const Mesh& mesh);
    ~BakedMesh();
    BakedMesh(const BakedMesh&) = delete;
    BakedMesh& operator=(const BakedMesh&) = delete;

    // Empty when the copy can make a shape; otherwise why not.
    std::string Problem(bool convex) const;
    const Bounds& LocalBounds() const { return bounds_; }
    // The triangle surface scaled by `scale`.
    std::unique_ptr<btCollisionShape> MakeSurface(glm::vec3 scale);
    // The convex hull of the vertices scaled by `scale`.
    std::unique_ptr<btCollisionShape> MakeHull(glm::vec3 scale) const;

    // The nearest front face that the segment from `from` to `to` (in the mesh's own units) meets
    // before `fraction` of its length: its triangle, the new fraction and its unit normal.
    using RayHit = TriangleHit;
    bool Raycast(glm::vec3 from, glm::vec3 to, RayHit& hit) const;
    // The mesh a surface shape made by MakeSurface was made of; null for other shapes.
    static const BakedMesh* OfSurface(const btCollisionShape& shape);

private:
    std::vector<glm::vec3> vertices_;
    std::vector<uint32_t> indices_;
    Bounds bounds_;
    bool finite_ = true;
    std::unique_ptr<btTriangleIndexVertexArray> triangles_;
    std::unique_ptr<btBvhTriangleMeshShape> tree_;
    std::unique_ptr<TriangleTree> rays_;
};

}  // namespace platform
