#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "platform/assets/Asset.h"
#include "platform/assets/Texture2D.h"
#include "platform/math/Rect.h"

namespace platform {

// A picture shown by images and sprite renderers: a rectangle of a texture (in texture pixels, from
// the bottom-left), a pivot (fractions of the rectangle) and a scale (pixels per world unit). A sprite
// made by name alone has no texture.
class Sprite : public Asset {
public:
    explicit Sprite(std::string name) : Asset(std::move(name)) {}

    // The whole texture when rect is empty. Throws std::invalid_argument for a missing texture, a
    // rectangle outside it, or pixelsPerUnit not above 0.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect = {}, glm::vec2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f);

    const std::shared_ptr<Texture2D>& Texture() const { return texture_; }
    const Rect& TextureRect() const { return rect_; }
    glm::vec2 Pivot() const { return pivot_; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    // Size in world units: the rectangle's pixels over pixelsPerUnit.
    glm::vec2 BoundsSize() const { return rect_.Size() / pixelsPerUnit_; }

private:
    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    glm::vec2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100.0f;
};

}  // namespace platform
