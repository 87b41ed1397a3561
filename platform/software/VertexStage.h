#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/math/Rect.h"
#include "platform/rendering/shading/RasterVertex.h"

namespace platform::software {

// The vertex stage of quads and pixel rectangles (meshes go through MeshVertices on the workers).

// Appends four corners through `toClip` with their uvs, all in one colour.
void AppendQuad(const std::array<glm::vec3, 4>& corners, const std::array<glm::vec2, 4>& uvs, glm::vec4 color, const glm::mat4& toClip,
                std::vector<RasterVertex>& out);
// Appends a rectangle of target pixels (corners bottom-left, top-left, top-right, bottom-right).
void AppendPixelRect(const Rect& pixels, const Rect& uv, glm::vec4 color, const glm::mat4& pixelsToClip, std::vector<RasterVertex>& out);
// Pixels of a width x height target (from its bottom-left) to clip space.
glm::mat4 PixelsToClip(int width, int height);
// The triangles (0 1 2, 2 3 0) of `quads` quads of four vertices each; `storage` grows to the most asked.
std::span<const uint32_t> QuadIndices(size_t quads, std::vector<uint32_t>& storage);

}  // namespace platform::software
