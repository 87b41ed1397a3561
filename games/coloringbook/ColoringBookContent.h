#pragma once

#include <memory>
#include <string>

namespace platform {
class AudioClip;
class Sprite;
class TextAsset;
class Texture2D;
}  // namespace platform

namespace games::coloringbook {

// The coloring book's fixed pictures, sounds and palette, read from the embedded content by address
// while a recipe builds; a missing address gives null and one warning naming it.
class ColoringBookContent {
public:
    static constexpr const char* kOwner = "ColoringBook";

    static std::shared_ptr<platform::Texture2D> Texture(const std::string& address);
    static std::shared_ptr<platform::Sprite> Sprite(const std::string& address);
    static std::shared_ptr<platform::AudioClip> Clip(const std::string& address);
    static std::shared_ptr<platform::TextAsset> Text(const std::string& address);
};

}  // namespace games::coloringbook
