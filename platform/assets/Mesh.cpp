/*
 * Keeps a mesh's buffers consistent with each other while they are replaced one at a time. The
 * vertex count is the anchor: triangles and per-vertex buffers are checked against it, so vertices
 * are set first. A change of vertices drops buffers that no longer fit, but is refused while
 * triangles still reach past the new count. Skinning adds a second dependency, bind poses before
 * bone weights, because the weights are checked against the bind-pose count. Each setter validates
 * its whole input before it writes, so a refused call changes nothing.
 */
#include "platform/assets/Mesh.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "platform/util/EngineLog.h"

namespace platform {
namespace {

// Keeps a buffer whose length still fits, so replacing 4 vertices by 4 others preserves their
// colours and UVs; with 5, those buffers are emptied.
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
    boneWeights_.clear();
    // The sub-meshes stay, but their limits must go to 0 with their triangles. A limit left behind
    // would make SetVertices refuse a smaller mesh afterwards.
    for (auto& subMesh : subMeshes_) {
        subMesh.triangles.clear();
        subMesh.indexLimit = 0;
    }
}

// Uses the limit stored with each sub-mesh, so SetVertices need not rescan the index lists. The
// result is 0 when there are no triangles, which lets any vertex count through.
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
    // With a highest index of 4 the limit is 5, so 4 vertices throw and 5 pass. This comes before
    // the assignment so that the old vertices survive a refusal.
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
    ClearIfLengthDiffers(boneWeights_, vertices_.size());
}

// A count of 0 passes whatever the vertex count is, as that is how a caller removes a buffer.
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

// The box is computed on the first call after a vertex change and reused until SetVertices or
// Clear marks it invalid. Code that writes vertices_ elsewhere must reset the flag too, or callers
// get the old box. Without vertices the outputs are left untouched.
bool Mesh::VertexBox(glm::vec3& min, glm::vec3& max) const {
    if (vertices_.empty()) return false;
    if (!box_.valid) {
        // The box starts inside out, so the first vertex sets both corners. It needs lowest()
        // because min() of a float is the smallest positive value, which would be wrong for
        // all-negative coordinates.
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

// Shrinking also drops the index limits of the removed sub-meshes, which may allow fewer vertices
// in the next SetVertices. Surviving sub-meshes keep their triangles.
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
    // The limit is one past the highest index, so an empty list gives 0 and is accepted even
    // without vertices. Indices 0, 1, 2 give 3 and need at least 3 vertices.
    uint32_t limit = 0;
    for (uint32_t index : triangles) limit = std::max(limit, index + 1);
    if (limit > vertices_.size()) {
        throw std::invalid_argument("Mesh: index " + std::to_string(limit - 1) + " is past the " + std::to_string(vertices_.size()) +
                                    " vertices");
    }
    subMeshes_[subMesh].triangles.assign(triangles.begin(), triangles.end());
    // Must be stored together with the triangles, since SetVertices trusts this number instead of
    // the list.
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

// Skinning.

namespace {

bool FiniteMatrix(const glm::mat4& matrix) {
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            if (!std::isfinite(matrix[column][row])) return false;
        }
    }
    return true;
}

// Why the weight cannot be used with that many bones; null when it can.
const char* WeightFault(const BoneWeight& weight, size_t boneCount) {
    float total = 0.0f;
    for (int slot = 0; slot < BoneWeight::MaxBones; ++slot) {
        const int32_t bone = weight.boneIndices[slot];
        // Slots of weight 0 are checked too, so an unused slot still needs an index in range, such
        // as the default 0. Without bind poses no weight can pass.
        if (bone < 0 || static_cast<size_t>(bone) >= boneCount) return "a bone index outside the bind poses";
        const float share = weight.weights[slot];
        if (!std::isfinite(share) || share < 0.0f) return "a weight that is negative or not a finite number";
        total += share;
    }
    // Four finite shares can still add up to infinity, and four zeros to 0; dividing by either
    // would ruin the weights.
    if (!(total > 0.0f) || !std::isfinite(total)) return "weights that sum to 0 or past the float range";
    return nullptr;
}

// Expects a weight that WeightFault accepted, so the total is finite and above 0. Shares 2, 1, 1,
// 0 become 0.5, 0.25, 0.25, 0.
BoneWeight Normalized(BoneWeight weight) {
    const float total = weight.weights[0] + weight.weights[1] + weight.weights[2] + weight.weights[3];
    for (float& share : weight.weights) share /= total;
    return weight;
}

}  // namespace

void Mesh::SetBindposes(std::span<const glm::mat4> bindposes) {
    if (!std::all_of(bindposes.begin(), bindposes.end(), FiniteMatrix)) {
        EngineLog::Error("Mesh.SetBindposes: a bind pose is not finite; the bind poses are refused");
        return;
    }
    int32_t bonesUsed = 0;
    for (const BoneWeight& weight : boneWeights_) {
        // Counts the indices of zero-weight slots as well, matching WeightFault, so that stored
        // weights stay valid against the new poses. Without weights the count is 0 and an empty
        // list of poses is accepted.
        for (int32_t bone : weight.boneIndices) bonesUsed = std::max(bonesUsed, bone + 1);
    }
    if (bindposes.size() < static_cast<size_t>(bonesUsed)) {
        EngineLog::Error("Mesh.SetBindposes: " + std::to_string(bindposes.size()) +
                         " bind poses are too few for the bone weights, which use " + std::to_string(bonesUsed) +
                         " bones; replace the weights first");
        return;
    }
    bindposes_.assign(bindposes.begin(), bindposes.end());
}

void Mesh::SetBoneWeights(std::span<const BoneWeight> weights) {
    if (!weights.empty() && weights.size() != vertices_.size()) {
        EngineLog::Error("Mesh.SetBoneWeights: " + std::to_string(weights.size()) + " bone weights for " +
                         std::to_string(vertices_.size()) + " vertices; the weights are refused");
        return;
    }
    // All vertices are checked before the first one is stored, so a fault in the last vertex
    // cannot leave a half-replaced buffer. An empty span skips the loop and removes the weights.
    for (size_t vertex = 0; vertex < weights.size(); ++vertex) {
        if (const char* fault = WeightFault(weights[vertex], bindposes_.size())) {
            EngineLog::Error("Mesh.SetBoneWeights: vertex " + std::to_string(vertex) + " has " + fault + " (" +
                             std::to_string(bindposes_.size()) + " bind poses); the weights are refused");
            return;
        }
    }
    boneWeights_.resize(weights.size());
    std::transform(weights.begin(), weights.end(), boneWeights_.begin(), Normalized);
}

}  // namespace platform
