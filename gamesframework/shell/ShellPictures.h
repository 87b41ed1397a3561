#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace platform {
class Sprite;
class Texture2D;
}  // namespace platform

namespace gamesframework {

// The shell's own pictures, read by address from the embedded content while its recipes build.
class ShellPictures {
public:
    ShellPictures() = delete;

    static constexpr const char* kBackButton = "Shell/BackButton";
    static constexpr const char* kLoadingBackground = "Shell/LoadingBackground";
    static constexpr const char* kLoadingStatic = "Shell/LoadingStatic";
    static constexpr const char* kLoadingRotating = "Shell/LoadingRotating";

    // The texture of the address; null, with one warning saying that `user` keeps its plain colour,
    // when the content has no such texture or it cannot be read.
    static std::shared_ptr<platform::Texture2D> Texture(const std::string& address, std::string_view user);
    // The whole texture of the address as a sprite; null as for Texture.
    static std::shared_ptr<platform::Sprite> Sprite(const std::string& address, std::string_view user);
};

}  // namespace gamesframework
