#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "platform/assets/BoneWeight.h"
#include "platform/math/Color.h"
#include "platform/math/Color32.h"

namespace platform {

// Geometry for rendering and collision: per-vertex positions, normals, colours and up to four
// texture-coordinate channels, and sub-meshes as triangle index lists. Plain data, owned by value.
// Clear() keeps the sub-mesh count and every buffer's capacity, so a mesh rebuilt in place stops
// allocating once it has grown.
// The setters check their input and, when it is bad, throw std::invalid_argument leaving the mesh as it was.
class Mesh {
public:
    static constexpr int UvChannelCount = 4;

    // Empties the vertices, the per-vertex buffers and every sub-mesh; the sub-mesh count and all
    // capacity are kept.
    void Clear();

    // A hint that the mesh is rebuilt often (kept for the render backend).
    void MarkDynamic() { dynamic_ = true; }
    bool IsDynamic() const { return dynamic_; }

    const std::vector<glm::vec3>& Vertices() const { return vertices_; }
    const std::vector<glm::vec3>& Normals() const { return normals_; }
    const std::vector<Color32>& Colors32() const { return colors_; }
    // Channel 0..3.
    const std::vector<glm::vec2>& Uvs(int channel) const;
    size_t VertexCount() const { return vertices_.size(); }

    // Replaces the vertices; per-vertex buffers of another length are emptied. Refused while a
    // triangle index would point past the new vertices (clear or replace the triangles first).
    void SetVertices(std::span<const glm::vec3> vertices);
    // Each per-vertex buffer is empty or as long as the vertices.
    void SetNormals(std::span<const glm::vec3> normals);
    void SetColors32(std::span<const Color32> colors);
    void SetUvs(int channel, std::span<const glm::vec2> uvs);

    // Colours as floats (wider than bytes: a light level, a weight). A mesh keeps its colours one way:
    // setting these empties Colors32, and setting those empties these.
    const std::vector<Color>& Colors() const { return floatColors_; }
    void SetColors(std::span<const Color> colors);
    // The box around the vertices, kept until they change; false without vertices.
    bool VertexBox(glm::vec3& min, glm::vec3& max) const;

    int SubMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    // At least 1; new sub-meshes are empty, dropped ones are gone.
    void SetSubMeshCount(int count);
    // Three indices per triangle, each below the vertex count.
    void SetTriangles(std::span<const uint32_t> triangles, int subMesh);
    const std::vector<uint32_t>& Triangles(int subMesh) const;
    // All sub-meshes' indices counted together.
    size_t IndexCount() const;

    // Skinning: a bind pose per bone (from the mesh's space into the bone's, as the bone stood when the
    // mesh was bound to it) and the bone weights of each vertex. Unlike the setters above, these refuse
    // bad input with one log line and leave the mesh as it was, so it still draws, unskinned when it
    // has no weights. SetVertices with another vertex count empties the weights; Clear() keeps the
    // bind poses.
    const std::vector<glm::mat4>& Bindposes() const { return bindposes_; }
    // Finite matrices, at least as many as the weights' highest bone index needs.
    void SetBindposes(std::span<const glm::mat4> bindposes);
    const std::vector<BoneWeight>& BoneWeights() const { return boneWeights_; }
    // Empty, or one per vertex whose bone indices are below the bind-pose count and whose weights are
    // finite, not negative and not all 0; they are stored scaled to sum to 1.
    void SetBoneWeights(std::span<const BoneWeight> weights);

private:
    void CheckPerVertex(size_t count, const char* what) const;
    void CheckSubMesh(int subMesh) const;

    std::vector<glm::vec3> vertices_;
    std::vector<glm::vec3> normals_;
    std::vector<Color32> colors_;
    std::array<std::vector<glm::vec2>, UvChannelCount> uvs_;
    struct SubMesh {
        std::vector<uint32_t> triangles;
        uint32_t indexLimit = 0;  // one past its highest index
    };
    uint32_t IndexLimit() const;

    std::vector<SubMesh> subMeshes_ = std::vector<SubMesh>(1);
    bool dynamic_ = false;

    std::vector<glm::mat4> bindposes_;
    std::vector<BoneWeight> boneWeights_;

    // Float colours and the cached vertex box.
    std::vector<Color> floatColors_;
    struct CachedBox {
        bool valid = false;
        glm::vec3 min{0.0f};
        glm::vec3 max{0.0f};
    };
    mutable CachedBox box_;
};

}  // namespace platform
