/*
 * Fetches the game's sounds, texts and pictures by address, always under the owner kOwner.
 * WorldPicture builds its own sprite from the texture, scaled to a wanted size.
 */
#include "games/pipoloop/PipoloopContent.h"

#include <algorithm>

#include "gamesframework/utilities/RecipeContent.h"
#include "platform/assets/Sprite.h"
#include "platform/assets/Texture2D.h"

namespace games::pipoloop {

std::shared_ptr<platform::AudioClip> PipoloopContent::Clip(const std::string& address) {
    return gamesframework::RecipeContent::Clip(address, kOwner);
}

std::shared_ptr<platform::TextAsset> PipoloopContent::Text(const std::string& address) {
    return gamesframework::RecipeContent::Text(address, kOwner);
}

std::shared_ptr<platform::Sprite> PipoloopContent::Picture(const std::string& address) {
    return gamesframework::RecipeContent::Sprite(address, kOwner);
}

std::shared_ptr<platform::Sprite> PipoloopContent::WorldPicture(const std::string& address, float side) {
    std::shared_ptr<platform::Texture2D> picture = gamesframework::RecipeContent::Texture(address, kOwner);
    if (!picture) return nullptr;
    // The longer side sets the scale: 512 by 256 pixels with side 2 gives 256 pixels per unit. It
    // is read before the texture is moved away, and side must not be zero.
    const float pixels = static_cast<float>(std::max(picture->Width(), picture->Height()));
    return platform::Sprite::Create(std::move(picture), {}, {0.5f, 0.5f}, pixels / side);
}

}  // namespace games::pipoloop
