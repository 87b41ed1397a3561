/*
 * Checks the buffer rules of a mesh: what Clear keeps, which input throws, and what a new vertex
 * count does to the other per-vertex data. The tests start from the same small quad, whose
 * triangles sit in its last sub-mesh. Bad input must throw std::invalid_argument and leave the
 * mesh as it was.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/assets/Mesh.h"

namespace platform {
namespace {

// One quad: four vertices, two triangles.
Mesh Quad(int subMeshes) {
    // The sub-mesh count comes first so that index subMeshes - 1 exists, and the vertices come
    // before the colours and triangles that are checked against them. With a count of 3,
    // sub-meshes 0 and 1 stay empty.
    Mesh mesh;
    const std::vector<glm::vec3> vertices{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
    const std::vector<Color32> colors(4, Color32{200, 200, 200, 0});
    const std::vector<uint32_t> triangles{0, 1, 2, 2, 3, 0};
    mesh.SetSubMeshCount(subMeshes);
    mesh.SetVertices(vertices);
    mesh.SetColors32(colors);
    mesh.SetTriangles(triangles, subMeshes - 1);
    return mesh;
}

TEST(MeshTest, ClearKeepsSubMeshesAndCapacity) {
    Mesh mesh = Quad(3);
    // The raw address is compared after the refill: three vertices fit in the storage of the
    // earlier four, so it must not move.
    const auto* vertices = mesh.Vertices().data();
    const size_t capacity = mesh.Triangles(2).capacity();

    mesh.Clear();

    EXPECT_EQ(mesh.SubMeshCount(), 3);
    EXPECT_EQ(mesh.VertexCount(), 0u);
    EXPECT_EQ(mesh.IndexCount(), 0u);
    EXPECT_EQ(mesh.Triangles(2).capacity(), capacity);
    const std::vector<glm::vec3> again{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    mesh.SetVertices(again);
    EXPECT_EQ(mesh.Vertices().data(), vertices);  // no new allocation
}

TEST(MeshTest, BadInputIsRefusedAndChangesNothing) {
    Mesh mesh = Quad(2);
    // Four vertices allow indices 0 to 3, so 4 is the first bad one.
    const std::vector<uint32_t> pastTheEnd{0, 1, 4};
    const std::vector<uint32_t> notWhole{0, 1};
    const std::vector<glm::vec2> shortUvs(3);
    const std::vector<glm::vec3> tooFew(2);

    EXPECT_THROW(mesh.SetTriangles(pastTheEnd, 0), std::invalid_argument);
    EXPECT_THROW(mesh.SetTriangles(notWhole, 0), std::invalid_argument);
    EXPECT_THROW(mesh.SetTriangles(notWhole, 2), std::invalid_argument);
    EXPECT_THROW(mesh.SetUvs(1, shortUvs), std::invalid_argument);
    EXPECT_THROW(mesh.SetUvs(4, shortUvs), std::invalid_argument);
    EXPECT_THROW(mesh.SetVertices(tooFew), std::invalid_argument);  // sub-mesh 1 points at vertex 3
    EXPECT_THROW(mesh.SetSubMeshCount(0), std::invalid_argument);

    // Read after all the failed calls, so a partial write by one of them would show here.
    EXPECT_EQ(mesh.VertexCount(), 4u);
    EXPECT_EQ(mesh.Triangles(1).size(), 6u);
    EXPECT_TRUE(mesh.Triangles(0).empty());
    EXPECT_TRUE(mesh.Uvs(1).empty());
}

TEST(MeshTest, NewVertexCountDropsMismatchedPerVertexBuffers) {
    Mesh mesh = Quad(1);
    mesh.SetTriangles({}, 0);
    const std::vector<glm::vec3> five(5);
    mesh.SetVertices(five);
    // Four colours no longer match five vertices, so they are dropped rather than padded.
    EXPECT_TRUE(mesh.Colors32().empty());
    const std::vector<glm::vec2> uvs(5, glm::vec2(0.5f));
    mesh.SetUvs(3, uvs);
    EXPECT_EQ(mesh.Uvs(3).size(), 5u);
}

}  // namespace
}  // namespace platform
