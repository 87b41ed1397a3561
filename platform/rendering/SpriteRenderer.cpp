/*
 * Turns a sprite's size, pivot and flips into a quad, and takes the bounds from the same corners.
 */
#include "platform/rendering/SpriteRenderer.h"

namespace platform {

bool SpriteRenderer::Quad(std::array<glm::vec3, 4>& positions, std::array<glm::vec2, 4>& uvs) const {
    if (!sprite || !sprite->Texture()) return false;
    const Rect& rect = sprite->TextureRect();
    const glm::vec2 size = sprite->BoundsSize();
    // With pivot (0, 0) and size (2, 1) the corners span x from 0 to 2. flipX then puts them at 0
    // and -2, while the texture coordinates stay with their corners, so the picture is mirrored.
    const glm::vec2 min = -sprite->Pivot() * size;
    const glm::vec2 max = min + size;
    const glm::vec2 flip(flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f);
    positions = {glm::vec3(glm::vec2(min.x, min.y) * flip, 0.0f), glm::vec3(glm::vec2(min.x, max.y) * flip, 0.0f),
                 glm::vec3(glm::vec2(max.x, max.y) * flip, 0.0f), glm::vec3(glm::vec2(max.x, min.y) * flip, 0.0f)};
    const glm::vec2 texture(static_cast<float>(sprite->Texture()->Width()), static_cast<float>(sprite->Texture()->Height()));
    const glm::vec2 uvMin = rect.Min() / texture;
    const glm::vec2 uvMax = rect.Max() / texture;
    uvs = {glm::vec2(uvMin.x, uvMin.y), glm::vec2(uvMin.x, uvMax.y), glm::vec2(uvMax.x, uvMax.y), glm::vec2(uvMax.x, uvMin.y)};
    return true;
}

bool SpriteRenderer::LocalBounds(Bounds& bounds) const {
    std::array<glm::vec3, 4> positions;
    std::array<glm::vec2, 4> uvs;
    if (!Quad(positions, uvs)) return false;
    // Corners 0 and 2 are diagonal; a flip can make either the smaller.
    bounds = Bounds::MinMax(glm::min(positions[0], positions[2]), glm::max(positions[0], positions[2]));
    return true;
}

}  // namespace platform
