/*
 * Forwards texture, sprite, clip and text lookups by address to the shared recipe content, adding
 * kOwner to each so that the request carries the coloring book's name. Nothing is cached or
 * checked here, so results pass through unchanged.
 */
#include "games/coloringbook/ColoringBookContent.h"

#include "gamesframework/utilities/RecipeContent.h"

namespace games::coloringbook {

std::shared_ptr<platform::Texture2D> ColoringBookContent::Texture(const std::string& address) {
    return gamesframework::RecipeContent::Texture(address, kOwner);
}

std::shared_ptr<platform::Sprite> ColoringBookContent::Sprite(const std::string& address) {
    return gamesframework::RecipeContent::Sprite(address, kOwner);
}

std::shared_ptr<platform::AudioClip> ColoringBookContent::Clip(const std::string& address) {
    return gamesframework::RecipeContent::Clip(address, kOwner);
}

std::shared_ptr<platform::TextAsset> ColoringBookContent::Text(const std::string& address) {
    return gamesframework::RecipeContent::Text(address, kOwner);
}

}  // namespace games::coloringbook
