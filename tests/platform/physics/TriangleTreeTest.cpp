/*
 * Checks the ray test of a triangle tree against Bullet's on the same geometry. Surface builds the
 * triangle list, which goes both to the tree and, by pointer, to a Bullet mesh shape, and
 * NearestFront collects Bullet's answer. Pseudo-random segments then run through both, and hit or
 * miss, fraction and normal have to agree. A second test asks a tree that has no triangles.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <glm/geometric.hpp>

#include "platform/physics/TriangleTree.h"

namespace platform::testing {
namespace {

// Block columns of varied heights (tops and the steps between them, fronts out), a slope of
// slanted triangles over them, and one triangle standing on a single point.
struct Surface {
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> indices;

    Surface() {
        for (int x = 0; x < 12; ++x) {
            for (int z = 0; z < 12; ++z) {
                const float h = Height(x, z);
                const auto fx = static_cast<float>(x);
                const auto fz = static_cast<float>(z);
                Quad({fx, h, fz}, {fx, h, fz + 1}, {fx + 1, h, fz + 1}, {fx + 1, h, fz});
                // A wall is built only where the neighbour toward +x is lower, one unit quad at a
                // time: Height(6, 2) is 4 and Height(7, 2) is 1, so quads start at y = 1, 2 and 3.
                // A higher neighbour adds nothing here.
                for (float y = Height(x + 1, z); y < h; ++y)
                    Quad({fx + 1, y, fz}, {fx + 1, y + 1, fz}, {fx + 1, y + 1, fz + 1}, {fx + 1, y, fz + 1});
                for (float y = Height(x, z + 1); y < h; ++y)
                    Quad({fx + 1, y, fz + 1}, {fx + 1, y + 1, fz + 1}, {fx, y + 1, fz + 1}, {fx, y, fz + 1});
            }
        }
        for (int i = 0; i < 8; ++i) {
            const auto fi = static_cast<float>(i);
            Triangle({fi, 9.0f + 0.3f * fi, 2.0f}, {fi + 0.5f, 9.5f, 6.0f}, {fi + 1.5f, 8.0f + 0.1f * fi, 3.0f});
        }
        // Zero area, so it has no normal; the tree has to be built with it among the others.
        Triangle({3, 7, 3}, {3, 7, 3}, {3, 7, 3});
    }

    // Zero past the far edges makes the outermost columns get walls down to y = 0.
    static float Height(int x, int z) { return x >= 12 || z >= 12 ? 0.0f : static_cast<float>((x * 7 + z * 3) % 5 + (x / 4)); }
    void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    void Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
        for (const glm::vec3& v : {a, b, c}) {
            // Corners are not shared between triangles, so the indices simply count up and
            // triangle n starts at index 3n.
            indices.push_back(static_cast<uint32_t>(vertices.size()));
            vertices.push_back(v);
        }
    }
};

// Bullet's own nearest front-face hit of the segment.
class NearestFront : public btTriangleRaycastCallback {
public:
    NearestFront(const btVector3& from, const btVector3& to) : btTriangleRaycastCallback(from, to, kF_FilterBackfaces) {}

    // Bullet reports only hits nearer than m_hitFraction and takes the returned fraction as the
    // new limit, so the last hit stored is the nearest.
    btScalar reportHit(const btVector3& normal, btScalar fraction, int /*part*/, int triangle) override {
        hit.fraction = fraction;
        hit.triangle = triangle;
        hit.normal = glm::normalize(glm::vec3(normal.x(), normal.y(), normal.z()));
        return fraction;
    }

    TriangleHit hit;
};

TEST(TriangleTreeTest, RaysMeetTheNearestFrontFaceWhereBulletsOwnRayTestDoes) {
    Surface surface;
    const TriangleTree tree(surface.vertices, surface.indices);
    // Bullet keeps these pointers and copies nothing, so surface has to outlive the shape and stay
    // unchanged.
    btTriangleIndexVertexArray triangles(static_cast<int>(surface.indices.size() / 3), reinterpret_cast<int*>(surface.indices.data()),
                                         static_cast<int>(3 * sizeof(uint32_t)), static_cast<int>(surface.vertices.size()),
                                         reinterpret_cast<btScalar*>(surface.vertices.data()), static_cast<int>(sizeof(glm::vec3)));
    btBvhTriangleMeshShape bullet(&triangles, true);

    uint32_t seed = 7;
    const auto next = [&seed] {
        // Unsigned overflow wraps, which the generator relies on. The top 24 bits fit a float
        // exactly, so the result lies in [0, 1); the first draw is about 0.239.
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < 3000; ++i) {
        // From anywhere around and over the surface toward anywhere, some rays straight down or
        // along an axis, some too short to reach.
        const glm::vec3 from(-2.0f + 16.0f * next(), -1.0f + 14.0f * next(), -2.0f + 16.0f * next());
        glm::vec3 to(-2.0f + 16.0f * next(), -1.0f + 12.0f * next(), -2.0f + 16.0f * next());
        if (i % 7 == 0) to = glm::vec3(from.x, -1.0f, from.z);
        if (i % 11 == 0) to = glm::vec3(from.x, from.y, 14.0f);
        // The cases stack, later lines winning: ray 0 is aimed down, then along z, then cut to a
        // tenth, and its limit is 0.5.
        if (i % 13 == 0) to = from + (to - from) * 0.1f;
        const float limit = i % 5 == 0 ? 0.5f : 1.0f;

        NearestFront expected(btVector3(from.x, from.y, from.z), btVector3(to.x, to.y, to.z));
        expected.m_hitFraction = limit;
        bullet.performRaycast(&expected, btVector3(from.x, from.y, from.z), btVector3(to.x, to.y, to.z));
        TriangleHit found;
        // The fraction goes in as the farthest one accepted and comes back as that of the hit,
        // like m_hitFraction above.
        found.fraction = limit;
        const bool hit = tree.Raycast(from, to, found);

        SCOPED_TRACE(::testing::Message() << "ray " << i);
        ASSERT_EQ(hit, expected.hit.triangle >= 0);
        if (!hit) continue;
        EXPECT_NEAR(found.fraction, expected.hit.fraction, 1e-4f);
        EXPECT_NEAR(glm::dot(found.normal, expected.hit.normal), 1.0f, 1e-4f);
    }
}

TEST(TriangleTreeTest, AnEmptySurfaceIsNeverMet) {
    const TriangleTree tree({}, {});
    TriangleHit hit;
    EXPECT_FALSE(tree.Raycast({0, 1, 0}, {0, -1, 0}, hit));
}

}  // namespace
}  // namespace platform::testing
