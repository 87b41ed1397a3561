#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace platform {

// Where a ray meets a surface: the fraction of its length, the triangle and the face's unit normal.
struct TriangleHit {
    float fraction = 1.0f;
    int triangle = -1;
    glm::vec3 normal{0.0f};
};

// A flat bounding-volume tree over a triangle surface, for rays: each node holds the boxes of up to
// four children side by side, so one walk step tests all four from two cache lines, and a leaf
// holds a few triangles copied in walking order. Built once, by binned surface-area splits.
class TriangleTree {
public:
    // At most this many triangles; a larger surface has no tree.
    static constexpr size_t kMaxTriangles = (size_t{1} << 27) - 1;

    TriangleTree(const std::vector<glm::vec3>& vertices, const std::vector<uint32_t>& indices);

    // The nearest front face that the segment from `from` to `to` meets before `hit.fraction` of
    // its length; a front is where (v1 - v0) x (v2 - v0) points, as Bullet's own ray test has it.
    bool Raycast(glm::vec3 from, glm::vec3 to, TriangleHit& hit) const;

private:
    static constexpr int kWidth = 4;
    struct Triangle {
        glm::vec3 v0;
        glm::vec3 edge1;
        glm::vec3 edge2;
        int32_t index;
    };
    // A child: an inner node's index, or (with kLeaf) a run of triangles: its first, and its length
    // less one in the bits above kRunShift.
    using Ref = uint32_t;
    static constexpr Ref kLeaf = 1u << 31;
    static constexpr int kRunShift = 27;
    // The children's boxes by side (min x, y, z, then max x, y, z), a child to a lane; an unused
    // lane's box is turned inside out, so no segment enters it.
    // Four floats that the compiler keeps in one vector register (GCC's and Clang's vector types).
    using Lanes = float __attribute__((vector_size(4 * sizeof(float))));
    struct alignas(64) Node {
        Lanes bounds[6];
        Ref child[kWidth];
    };
    class Builder;

    void Prefetch(Ref ref) const;
    static bool HitsTriangle(const Triangle& triangle, glm::vec3 from, glm::vec3 along, TriangleHit& hit);

    std::vector<Node> nodes_;
    std::vector<Triangle> triangles_;
    glm::vec3 rootMin_{0.0f};
    glm::vec3 rootMax_{0.0f};
    Ref root_ = 0;
};

}  // namespace platform
