/*
 * Builds a sprite from a texture and a rectangle of it, checking everything before the object is
 * made. The sprite shares ownership of the texture, which therefore lives at least as long.
 */
#include "platform/assets/Sprite.h"

#include <cmath>
#include <stdexcept>

namespace platform {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, glm::vec2 pivot, float pixelsPerUnit) {
    if (!texture) throw std::invalid_argument("Sprite.Create: the texture is missing");
    // Written as a negated comparison so that NaN is refused as well.
    if (!(pixelsPerUnit > 0.0f) || !std::isfinite(pixelsPerUnit)) {
        throw std::invalid_argument("Sprite.Create: pixelsPerUnit must be above 0");
    }
    const Rect whole(0.0f, 0.0f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
    // Both sides must be 0 to mean the whole texture; a rectangle of 0x10 is refused below.
    if (rect.width == 0.0f && rect.height == 0.0f) rect = whole;
    if (!(rect.width > 0.0f && rect.height > 0.0f && rect.x >= 0.0f && rect.y >= 0.0f && rect.x + rect.width <= whole.width &&
          rect.y + rect.height <= whole.height)) {
        throw std::invalid_argument("Sprite.Create: the rectangle lies outside the texture '" + texture->Name() + "'");
    }
    // The name is read before the pointer is moved away on the next line.
    auto sprite = std::make_shared<Sprite>(texture->Name());
    sprite->texture_ = std::move(texture);
    sprite->rect_ = rect;
    sprite->pivot_ = pivot;
    sprite->pixelsPerUnit_ = pixelsPerUnit;
    return sprite;
}

}  // namespace platform
