#pragma once

#include <memory>
#include <string>

namespace platform {
class AudioClip;
class Sprite;
class Texture2D;
}  // namespace platform

namespace games::memory {

// The memory game's scene pictures and sounds, read synchronously from the engine's content by
// address while a recipe builds. A missing or unreadable address gives null and one engine-log
// warning naming it, so a scene still builds without that picture or clip.
class MemoryContent {
public:
    static constexpr const char* kOwner = "Memory";

    static std::shared_ptr<platform::Texture2D> Texture(const std::string& address);
    static std::shared_ptr<platform::AudioClip> Clip(const std::string& address);
    // The whole texture of the address, pivot at its centre; null when the texture is missing.
    static std::shared_ptr<platform::Sprite> Sprite(const std::string& address);
};

}  // namespace games::memory
