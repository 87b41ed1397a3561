#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/assets/AssetType.h"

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
    // A data asset read into T by its registered reader.
    template <class T>
    static std::shared_ptr<const T> Data(const std::string& address, std::string_view owner) {
        return Typed<const T>(address, owner, "data");
    }

private:
    template <class T>
    static std::shared_ptr<T> Typed(const std::string& address, std::string_view owner, const char* what) {
        return std::static_pointer_cast<T>(Load(address, platform::AssetType::Of<std::remove_const_t<T>>(), owner, what));
    }
    static std::shared_ptr<platform::Asset> Load(const std::string& address, const platform::AssetType& type, std::string_view owner,
                                                 const char* what);
};

}  // namespace gamesframework
