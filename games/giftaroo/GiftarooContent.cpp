/*
 * Fetches pictures and sounds through RecipeContent, each under the owner name kOwner, and adds a
 * way to size a sprite in world units.
 */
#include "games/giftaroo/GiftarooContent.h"

#include <algorithm>
#include <utility>

#include "gamesframework/utilities/RecipeContent.h"
#include "platform/assets/Sprite.h"
#include "platform/assets/Texture2D.h"

namespace games::giftaroo {

std::shared_ptr<platform::Texture2D> GiftarooContent::Texture(const std::string& address) {
    return gamesframework::RecipeContent::Texture(address, kOwner);
}

std::shared_ptr<platform::AudioClip> GiftarooContent::Clip(const std::string& address) {
    return gamesframework::RecipeContent::Clip(address, kOwner);
}

std::shared_ptr<platform::Sprite> GiftarooContent::SpriteOfSide(const std::string& address, float side) {
    std::shared_ptr<platform::Texture2D> texture = Texture(address);
    if (!texture) return nullptr;
    // Divided by side this gives the pixels per unit: a 512 by 256 texture with side 2 gets 256,
    // so it is 2 by 1 units. It is read first because the next line moves the texture away.
    const auto largest = static_cast<float>(std::max(texture->Width(), texture->Height()));
    return platform::Sprite::Create(std::move(texture), {}, {0.5f, 0.5f}, largest / side);
}

std::shared_ptr<platform::Sprite> GiftarooContent::Sprite(const std::string& address) {
    return gamesframework::RecipeContent::Sprite(address, kOwner);
}

}  // namespace games::giftaroo
