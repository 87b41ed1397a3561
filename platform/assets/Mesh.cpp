#include "platform/assets/Mesh.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

namespace platform {
namespace {

template <class T>
void ClearIfLengthDiffers(std::vector<T>& buffer, size_t count) {
    if (buffer.size() != count) buffer.clear();
}

}  // namespace

void Mesh::Clear() {
    vertices_.clear();
    floatColors_.clear();
    box_.valid = false;
    normals_.clear();
    colors_.clear();
    for (auto& channel : uvs_) channel.clear();
    for (auto& subMesh : subMeshes_) {
        subMesh.triangles.clear();
        subMesh.indexLimit = 0;
    }
}

uint32_t Mesh::IndexLimit() const {
    uint32_t limit = 0;
    for (const auto& subMesh : subMeshes_) limit = std::max(limit, subMesh.indexLimit);
    return limit;
}

const std::vector<glm::vec2>& Mesh::Uvs(int channel) const {
    if (channel < 0 || channel >= UvChannelCount) {
        throw std::invalid_argument("Mesh: UV channel " + std::to_string(channel) + " is not 0..3");
    }
    return uvs_[channel];
}

void Mesh::SetVertices(std::span<const glm::vec3> vertices) {
    if (IndexLimit() > vertices.size()) {
        throw std::invalid_argument("Mesh: " + std::to_string(vertices.size()) +
                                    " vertices are too few for the triangles; replace the triangles first");
    }
    vertices_.assign(vertices.begin(), vertices.end());
    box_.valid = false;
    ClearIfLengthDiffers(floatColors_, vertices_.size());
    ClearIfLengthDiffers(normals_, vertices_.size());
    ClearIfLengthDiffers(colors_, vertices_.size());
    for (auto& channel : uvs_) ClearIfLengthDiffers(channel, vertices_.size());
}

void Mesh::CheckPerVertex(size_t count, const char* what) const {
    if (count != 0 && count != vertices_.size()) {
        throw std::invalid_argument(std::string("Mesh: ") + what + " count " + std::to_string(count) + " differs from the vertex count " +
                                    std::to_string(vertices_.size()));
    }
}

void Mesh::SetNormals(std::span<const glm::vec3> normals) {
    CheckPerVertex(normals.size(), "normal");
    normals_.assign(normals.begin(), normals.end());
}

void Mesh::SetColors32(std::span<const Color32> colors) {
    CheckPerVertex(colors.size(), "colour");
    colors_.assign(colors.begin(), colors.end());
    floatColors_.clear();
}

void Mesh::SetColors(std::span<const Color> colors) {
    CheckPerVertex(colors.size(), "colour");
    floatColors_.assign(colors.begin(), colors.end());
    colors_.clear();
}

bool Mesh::VertexBox(glm::vec3& min, glm::vec3& max) const {
    if (vertices_.empty()) return false;
    if (!box_.valid) {
        box_.min = glm::vec3(std::numeric_limits<float>::max());
        box_.max = glm::vec3(std::numeric_limits<float>::lowest());
        for (const glm::vec3& vertex : vertices_) {
            box_.min = glm::min(box_.min, vertex);
            box_.max = glm::max(box_.max, vertex);
        }
        box_.valid = true;
    }
    min = box_.min;
    max = box_.max;
    return true;
}

void Mesh::SetUvs(int channel, std::span<const glm::vec2> uvs) {
    Uvs(channel);  // checks the channel
    CheckPerVertex(uvs.size(), "UV");
    uvs_[channel].assign(uvs.begin(), uvs.end());
}

void Mesh::SetSubMeshCount(int count) {
    if (count < 1) throw std::invalid_argument("Mesh: a mesh has at least one sub-mesh, not " + std::to_string(count));
    subMeshes_.resize(static_cast<size_t>(count));
}

void Mesh::CheckSubMesh(int subMesh) const {
    if (subMesh < 0 || subMesh >= SubMeshCount()) {
        throw std::invalid_argument("Mesh: sub-mesh " + std::to_string(subMesh) + " does not exist (count " +
                                    std::to_string(SubMeshCount()) + ")");
    }
}

void Mesh::SetTriangles(std::span<const uint32_t> triangles, int subMesh) {
    CheckSubMesh(subMesh);
    if (triangles.size() % 3 != 0) {
        throw std::invalid_argument("Mesh: " + std::to_string(triangles.size()) + " indices are not whole triangles");
    }
    uint32_t limit = 0;
    for (uint32_t index : triangles) limit = std::max(limit, index + 1);
    if (limit > vertices_.size()) {
        throw std::invalid_argument("Mesh: index " + std::to_string(limit - 1) + " is past the " + std::to_string(vertices_.size()) +
                                    " vertices");
    }
    subMeshes_[subMesh].triangles.assign(triangles.begin(), triangles.end());
    subMeshes_[subMesh].indexLimit = limit;
}

const std::vector<uint32_t>& Mesh::Triangles(int subMesh) const {
    CheckSubMesh(subMesh);
    return subMeshes_[subMesh].triangles;
}

size_t Mesh::IndexCount() const {
    size_t count = 0;
    for (const auto& subMesh : subMeshes_) count += subMesh.triangles.size();
    return count;
}

}  // namespace platform
