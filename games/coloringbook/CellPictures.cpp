/*
 * Wraps a texture in a sprite; the rectangle is measured first because the pointer is moved into
 * the sprite and is empty afterwards.
 */
#include "games/coloringbook/CellPictures.h"

#include "platform/assets/Sprite.h"
#include "platform/assets/Texture2D.h"

namespace games::coloringbook {

std::shared_ptr<platform::Sprite> WholeSprite(std::shared_ptr<platform::Texture2D> texture) {
    if (!texture) return nullptr;
    const platform::Rect whole(0.0f, 0.0f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
    return platform::Sprite::Create(std::move(texture), whole, {0.5f, 0.5f});
}

}  // namespace games::coloringbook
