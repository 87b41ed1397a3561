#pragma once

#include <array>
#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/assets/Sprite.h"
#include "platform/math/Color.h"
#include "platform/rendering/Renderer.h"

namespace platform {

// Draws a sprite as a quad in the object's xy plane: the sprite's rectangle over pixelsPerUnit in
// size, its pivot at the object's origin, tinted by `color`, through the first material (the
// built-in "Sprites/Default" when there is none). Flipping mirrors the quad about the pivot.
class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    Color color{1.0f};
    bool flipX = false;
    bool flipY = false;

    // The quad's corners in local units (bottom-left, top-left, top-right, bottom-right before any
    // flip) and their texture coordinates; false when there is no sprite with a texture.
    bool Quad(std::array<glm::vec3, 4>& positions, std::array<glm::vec2, 4>& uvs) const;

    bool LocalBounds(Bounds& bounds) const override;
    Kind GeometryKind() const override { return Kind::Sprite; }
};

}  // namespace platform
