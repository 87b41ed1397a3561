/*
 * Skins a mesh in two passes that the caller runs in order: bones and bind poses become one matrix
 * each, then those matrices move the vertices and normals. Results go into the caller's vectors,
 * which are resized to fit, so they can be reused from frame to frame.
 */
#include "platform/rendering/MeshSkinning.h"

#include <cassert>
#include <limits>

namespace platform {
namespace {

// The weighted sum of the vertex's skin matrices; most vertices of a character follow one bone.
glm::mat4 BlendedMatrix(const BoneWeight& weight, std::span<const glm::mat4> skinMatrices) {
    // Slot 0 is taken without a zero test, which gives the sum its starting value; the later slots
    // are skipped at weight 0, before their bone index is used.
    glm::mat4 blend = skinMatrices[static_cast<size_t>(weight.boneIndices[0])] * weight.weights[0];
    for (int slot = 1; slot < BoneWeight::MaxBones; ++slot) {
        if (weight.weights[slot] == 0.0f) continue;
        blend += skinMatrices[static_cast<size_t>(weight.boneIndices[slot])] * weight.weights[slot];
    }
    return blend;
}

glm::vec3 UnitOrZero(glm::vec3 v) {
    const float length = glm::length(v);
    // A zero normal stays zero, where dividing by its length would give NaN.
    return length > 0.0f ? v / length : glm::vec3(0.0f);
}

}  // namespace

void ComputeSkinMatrices(std::span<const Ref<Transform>> bones, std::span<const glm::mat4> bindposes, const glm::mat4& worldToOutput,
                         std::vector<glm::mat4>& skinMatrices) {
    skinMatrices.resize(bindposes.size());
    for (size_t i = 0; i < bindposes.size(); ++i) {
        const Transform* bone = i < bones.size() ? bones[i].Get() : nullptr;
        // Applied right to left: the bind pose first, then the bone's placement in the world, then
        // the output space.
        skinMatrices[i] = bone ? worldToOutput * bone->LocalToWorldMatrix() * bindposes[i] : glm::mat4(1.0f);
    }
}

Bounds SkinVertices(const Mesh& source, std::span<const glm::mat4> skinMatrices, std::vector<glm::vec3>& positions,
                    std::vector<glm::vec3>& normals) {
    const std::vector<glm::vec3>& vertices = source.Vertices();
    const std::vector<glm::vec3>& sourceNormals = source.Normals();
    const std::vector<BoneWeight>& weights = source.BoneWeights();
    assert(weights.size() == vertices.size() && skinMatrices.size() == source.Bindposes().size());
    positions.resize(vertices.size());
    normals.resize(sourceNormals.size());

    // The box starts inside out, so the first vertex sets both corners; with no vertices it would
    // stay that way, hence the empty Bounds at the end.
    glm::vec3 min(std::numeric_limits<float>::max());
    glm::vec3 max(std::numeric_limits<float>::lowest());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const glm::mat4 blend = BlendedMatrix(weights[i], skinMatrices);
        const glm::vec3 position(blend * glm::vec4(vertices[i], 1.0f));
        positions[i] = position;
        min = glm::min(min, position);
        max = glm::max(max, position);
        // The 3x3 part leaves out the translation, which must not bend a direction.
        if (!normals.empty()) normals[i] = UnitOrZero(glm::mat3(blend) * sourceNormals[i]);
    }
    return vertices.empty() ? Bounds{} : Bounds::MinMax(min, max);
}

}  // namespace platform
