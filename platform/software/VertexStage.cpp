/*
 * Turns quads and pixel rectangles into clip-space vertices, and makes the indices that join them
 * into triangles. AppendPixelRect goes through AppendQuad, and QuadIndices relies on four vertices
 * per quad, in order around its edge.
 */
#include "platform/software/VertexStage.h"

namespace platform::software {

void AppendQuad(const std::array<glm::vec3, 4>& corners, const std::array<glm::vec2, 4>& uvs, glm::vec4 color, const glm::mat4& toClip,
                std::vector<RasterVertex>& out) {
    for (size_t i = 0; i < 4; ++i) out.push_back({toClip * glm::vec4(corners[i], 1.0f), uvs[i], color});
}

void AppendPixelRect(const Rect& pixels, const Rect& uv, glm::vec4 color, const glm::mat4& pixelsToClip, std::vector<RasterVertex>& out) {
    const glm::vec2 min = pixels.Min();
    const glm::vec2 max = pixels.Max();
    const glm::vec2 uvMin = uv.Min();
    const glm::vec2 uvMax = uv.Max();
    AppendQuad({glm::vec3(min.x, min.y, 0.0f), glm::vec3(min.x, max.y, 0.0f), glm::vec3(max.x, max.y, 0.0f), glm::vec3(max.x, min.y, 0.0f)},
               {glm::vec2(uvMin.x, uvMin.y), glm::vec2(uvMin.x, uvMax.y), glm::vec2(uvMax.x, uvMax.y), glm::vec2(uvMax.x, uvMin.y)}, color,
               pixelsToClip, out);
}

glm::mat4 PixelsToClip(int width, int height) {
    // At width 800, x = 0, 400 and 800 become -1, 0 and 1, and w stays 1. Both sizes must be above
    // 0, as they are divisors.
    glm::mat4 matrix(1.0f);
    matrix[0][0] = 2.0f / static_cast<float>(width);
    matrix[1][1] = 2.0f / static_cast<float>(height);
    matrix[2][2] = 0.0f;  // every pixel-space draw lies on z = 0, the middle of the depth range
    matrix[3][0] = -1.0f;
    matrix[3][1] = -1.0f;
    return matrix;
}

std::span<const uint32_t> QuadIndices(size_t quads, std::vector<uint32_t>& storage) {
    // Adds only the quads not there yet: quad 1 gives 4 5 6, 6 7 4. Growing may move the storage,
    // so a span from an earlier call may no longer be valid.
    for (size_t quad = storage.size() / 6; quad < quads; ++quad) {
        const auto base = static_cast<uint32_t>(quad * 4);
        storage.insert(storage.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
    }
    return std::span<const uint32_t>(storage.data(), quads * 6);
}

}  // namespace platform::software
