#pragma once

#include <memory>

namespace platform {
class Sprite;
class Texture2D;
}  // namespace platform

namespace games::coloringbook {

// A sprite over the whole texture with its pivot at the centre; null for no texture.
std::shared_ptr<platform::Sprite> WholeSprite(std::shared_ptr<platform::Texture2D> texture);

}  // namespace games::coloringbook
