/*
 * Forwards each request for a texture, clip or sprite to gamesframework::RecipeContent, passing
 * kOwner along so that the shared loader is told which game is asking.
 */
#include "games/memory/MemoryContent.h"

#include "gamesframework/utilities/RecipeContent.h"

namespace games::memory {

std::shared_ptr<platform::Texture2D> MemoryContent::Texture(const std::string& address) {
    return gamesframework::RecipeContent::Texture(address, kOwner);
}

std::shared_ptr<platform::AudioClip> MemoryContent::Clip(const std::string& address) {
    return gamesframework::RecipeContent::Clip(address, kOwner);
}

std::shared_ptr<platform::Sprite> MemoryContent::Sprite(const std::string& address) {
    return gamesframework::RecipeContent::Sprite(address, kOwner);
}

}  // namespace games::memory
