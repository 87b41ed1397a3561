#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace platform {
class AudioClip;
class Sprite;
class TextAsset;
class Texture2D;
}  // namespace platform

namespace gamesframework {

// The fixed pictures and sounds a scene recipe reads synchronously from the engine's content by
// address. A missing or unreadable address gives null and one engine-log warning naming it and
// `owner` (who asked), so a scene still builds without it.
class RecipeContent {
public:
    RecipeContent() = delete;

    static std::shared_ptr<platform::Texture2D> Texture(const std::string& address, std::string_view owner);
    static std::shared_ptr<platform::AudioClip> Clip(const std::string& address, std::string_view owner);
    static std::shared_ptr<platform::TextAsset> Text(const std::string& address, std::string_view owner);
    // The whole texture of the address, pivot at its centre; null when the texture is missing.
    static std::shared_ptr<platform::Sprite> Sprite(const std::string& address, std::string_view owner);
};

}  // namespace gamesframework
