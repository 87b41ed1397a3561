#pragma once

#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "platform/assets/Mesh.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/rendering/Bounds.h"

namespace platform {

// Linear blend skinning on the CPU, as plain functions: the renderer decides when, these do the work.

// The skin matrix of each bind pose: bone i's world matrix times bind pose i, carried into the space
// that `worldToOutput` maps the world to. A missing bone gets the identity, so its vertices keep
// their bind positions. One matrix per bind pose; bones past the bind poses are not used.
void ComputeSkinMatrices(std::span<const Ref<Transform>> bones, std::span<const glm::mat4> bindposes, const glm::mat4& worldToOutput,
                         std::vector<glm::mat4>& skinMatrices);

// Each vertex of `source` moved by the blend of its bones' skin matrices, by their weights; its
// normal through the blend's linear part, made unit length again (exact for rotations and uniform
// scales). `normals` stays empty when the source has none. The buffers grow only when the source has
// grown. Returns the box around the moved vertices. The source has a bone weight per vertex and
// `skinMatrices` a matrix per bind pose.
Bounds SkinVertices(const Mesh& source, std::span<const glm::mat4> skinMatrices, std::vector<glm::vec3>& positions,
                    std::vector<glm::vec3>& normals);

}  // namespace platform
